// What the result grid and the search page do beyond the search itself: the menu, Enter and the
// double click, the OEM tab, the brand picker, the search log page, discount captions and the
// company profiles.
#include "DemoSirket.h"
#include "session/TBildirim.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TAramaSorgulamaSayfasi.h"
#include "catalogue/TKolonAyar.h"
#include "catalogue/TOemFiyatlarSayfasi.h"
#include "catalogue/TSirketProfili.h"
#include "catalogue/TStok.h"
#include "catalogue/TTedarikciListesi.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Query.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A fixed result: A has a picture, an equivalent in stock and complements; B has none of them.
TRecordSet ornekSonuc()
{
    // The columns and values match what the double-click table expects. Row A has IMG "1", muadil
    // 1 with group MA, and tamamlayici 1. Row B has zeros and an empty group, so none of its
    // special columns should do anything.
    TRecordSet::Builder b({QStringLiteral("IMG"), QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"),
                           QStringLiteral("muadil"), QStringLiteral("muadil_kod"), QStringLiteral("tamamlayici"),
                           QStringLiteral("LISTE_FIAT")});
    b.addRow({QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Ürün A"), 1, QStringLiteral("MA"), 1, 10.5});
    b.addRow({QStringLiteral("0"), QStringLiteral("B"), QStringLiteral("Ürün B"), 0, QString(), 0, 20.0});
    return b.finish();
}

// Each test works on its own copy of the demo company in a temporary directory. The page is set up
// under the "Pirendo" key, and every hook is replaced by a recorder. Tests then compare m_cagrilar
// with strings such as "sepet:A".
class AramaIslemleri : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString f = m_dir.filePath(QStringLiteral("arama.db"));
        // ASSERT stops SetUp here if the copy fails, so no connection is opened on a missing file.
        ASSERT_TRUE(demoSirketKopyala(f));
        m_db = CompanyDb::openEmbedded(f);
        // The customer with the lowest CARI_KOD becomes the test user's customer code.
        m_user.CariKodu = deger(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1"));
        m_sayfa.kur(*m_db, m_user, QStringLiteral("Pirendo"));
        // Every hook writes what it was asked.
        m_sayfa.sepeteEkle = [this](const QString &k) { m_cagrilar << QStringLiteral("sepet:") + k; };
        m_sayfa.resimAc = [this](const QString &k, const QString &a) { m_cagrilar << QStringLiteral("resim:%1/%2").arg(k, a); };
        m_sayfa.muadilSiralama = [this](const QString &k, const TDurumSutunlari &) { m_cagrilar << QStringLiteral("muadil:") + k; };
        m_sayfa.tamamlayicilar = [this](const QString &k) { m_cagrilar << QStringLiteral("tamamlayici:") + k; };
    }
    QString deger(const QString &sql) { return openQuery(*m_db, sql).cell(0, 0).toString(); }
    // Each search that the page logs adds one TB_ARAMA row. Tests compare this count before and
    // after an action to tell whether a search ran.
    qint64 logSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).toLongLong(); }
    // This reads the restriction text of the newest log row, the one with the highest ID.
    QString sonKisit() { return deger(QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")); }
    // True when the key was consumed (an ignored key goes on to the parents).
    bool enter(QWidget *w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        return e.isAccepted();
    }

    // Members are destroyed in reverse order. So the page goes before the connection it was given,
    // and the connection closes before the temporary directory removes the database file.
    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> m_db;
    TProgramUser m_user;
    TAramaSayfasi m_sayfa;
    TKayitliEtkilesim m_etkilesim;
    QStringList m_cagrilar;
};

TEST_F(AramaIslemleri, MenuSirasiKisayollarVeGizliOgeler)
{
    struct Oge
    {
        const char *metin;
        QKeySequence kisayol;
        bool gorunur;
    };
    // The actions are compared by position, so both the order and the count of this table matter.
    const Oge beklenen[] = {
        {"Takip Listesine Ekle", {}, true},
        {"Alan Ayarları", {}, true},
        {"Resim Göster", QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {"Muadillerini Göster", QKeySequence(Qt::CTRL | Qt::Key_D), true},
        {"Tamamlayıcı Ürünleri Göster", {}, false},
        {"Excel'e Aktar", {}, false},
        {"Cari Bazda Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_W), true},
        {"Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_Q), false},
        {"Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {"Stok Bazında Sipariş Bakiyelerini Göster", {}, false},
        {"Cari Bazında Sipariş Bakiyelerini Göster", {}, false},
    };
    const QList<QAction *> ogeler = m_sayfa.mnuArama->actions();
    // The size check is fatal so that beklenen[i] cannot be read past its end in the loop.
    ASSERT_EQ(ogeler.size(), int(std::size(beklenen)));
    for (int i = 0; i < ogeler.size(); ++i) {
        SCOPED_TRACE(beklenen[i].metin);
        EXPECT_EQ(ogeler[i]->text(), QString::fromUtf8(beklenen[i].metin));
        EXPECT_EQ(ogeler[i]->shortcut(), beklenen[i].kisayol);
        EXPECT_EQ(ogeler[i]->isVisible(), beklenen[i].gorunur);
    }
    // Without their hook the items of other features cannot be chosen.
    TAramaSayfasi bos;
    bos.menuGuncelle();
    for (QAction *a : {bos.actTakipListesi, bos.actResimGoster, bos.actCariStokHareket})
        EXPECT_FALSE(a->isEnabled()) << qPrintable(a->text());
    EXPECT_TRUE(bos.actStokKoduKopyala->isEnabled());
    EXPECT_TRUE(bos.actMuadilGoster->isEnabled());
    m_sayfa.menuGuncelle();
    // SetUp gives m_sayfa a picture hook but no follow-list hook, so after menuGuncelle only the
    // picture item becomes enabled.
    EXPECT_TRUE(m_sayfa.actResimGoster->isEnabled());
    EXPECT_FALSE(m_sayfa.actTakipListesi->isEnabled());
}

TEST_F(AramaIslemleri, CiftTiklamaSutunaGoreYonlenir)
{
    m_sayfa.grdAramaModel->setRecordSet(ornekSonuc());
    struct Durum
    {
        int satir;
        const char *alan;
        const char *beklenen; // empty: nothing happens
    };
    // Row 0 is A and row 1 is B. On A, the picture, equivalent and complement columns call their
    // own hooks, and the equivalent hook gets the group MA, not the stock code. On B those columns
    // do nothing. Any other column, such as stok_adi or LISTE_FIAT, sends the row to the basket.
    const Durum durumlar[] = {
        {0, "IMG", "resim:A/Ürün A"},   {1, "IMG", ""},
        {0, "muadil", "muadil:MA"},     {1, "muadil", ""},
        {0, "tamamlayici", "tamamlayici:A"}, {1, "tamamlayici", ""},
        {0, "stok_adi", "sepet:A"},     {1, "LISTE_FIAT", "sepet:B"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(d.satir).arg(QString::fromLatin1(d.alan)).toStdString());
        m_cagrilar.clear();
        // visibleColumnOf gives -1 for a hidden or missing field. The fatal check keeps the test
        // from building an index with -1.
        const int sutun = m_sayfa.grdAramaModel->visibleColumnOf(QString::fromLatin1(d.alan));
        ASSERT_GE(sutun, 0);
        Q_EMIT m_sayfa.grdArama->doubleClicked(m_sayfa.grdAramaModel->index(d.satir, sutun));
        EXPECT_EQ(m_cagrilar, *d.beklenen ? QStringList{QString::fromUtf8(d.beklenen)} : QStringList{});
    }
}

TEST_F(AramaIslemleri, EnterGecerliSatiriSepeteGonderirBosSonuctaHicbirSeyYapmaz)
{
    // Closed result, then an open but empty one: Enter passes through, nothing is called.
    EXPECT_FALSE(enter(m_sayfa.grdArama));
    TRecordSet::Builder bos({QStringLiteral("stok_kodu")});
    m_sayfa.grdAramaModel->setRecordSet(bos.finish());
    EXPECT_FALSE(enter(m_sayfa.grdArama));
    Q_EMIT m_sayfa.grdArama->doubleClicked(QModelIndex());
    EXPECT_TRUE(m_cagrilar.isEmpty());

    m_sayfa.grdAramaModel->setRecordSet(ornekSonuc());
    // Row 1 is B. Its Enter goes to the basket hook once, and the OEM grid's Enter adds a second
    // "sepet:B".
    m_sayfa.grdArama->setCurrentIndex(m_sayfa.grdAramaModel->index(1, 1));
    EXPECT_TRUE(enter(m_sayfa.grdArama)); // consumed
    // The OEM list acts on the result list's current row, not on its own.
    EXPECT_TRUE(enter(m_sayfa.grdOem));
    EXPECT_EQ(m_cagrilar, (QStringList{"sepet:B", "sepet:B"}));

    // The grid takes Enter from "Bul" while it has the focus.
    QFocusEvent giris(QEvent::FocusIn);
    // While the grid has focus, Bul stops being the default button, so Enter reaches the grid.
    // Focus leaving the grid makes Bul the default again.
    QCoreApplication::sendEvent(m_sayfa.grdArama, &giris);
    EXPECT_FALSE(m_sayfa.btnBul->isDefault());
    QFocusEvent cikis(QEvent::FocusOut);
    QCoreApplication::sendEvent(m_sayfa.grdArama, &cikis);
    EXPECT_TRUE(m_sayfa.btnBul->isDefault());
}

TEST_F(AramaIslemleri, MuadilleriGosterGrubuAraraGecmiseYazmaz)
{
    m_sayfa.edtHizliArama->setText(QStringLiteral("FİLTRE"));
    m_sayfa.bul();
    // The history entry at index 3 is kept so the test can show that the equivalents search leaves
    // it untouched.
    const TAramaGecmisi::Kayit once = m_sayfa.gecmis().kayit(3);
    // A row with muadil 1 must exist, or the test stops. A row with muadil 2 is optional, and its
    // branch is skipped when the demo data has none.
    int satir = -1, stoksuz = -1; // first rows with muadil 1 and 2
    for (int r = 0; r < m_sayfa.grdAramaModel->rowCount(); ++r) {
        const int m = m_sayfa.grdAramaModel->alan(r, QStringLiteral("muadil")).toInt();
        if (m == 1 && satir < 0)
            satir = r;
        if (m == 2 && stoksuz < 0)
            stoksuz = r;
    }
    ASSERT_GE(satir, 0) << "demo company has no item with an equivalent in stock";
    const qint64 log = logSayisi();
    if (stoksuz >= 0) {
        // An equivalent that is not in stock is not searched this way.
        m_sayfa.grdArama->setCurrentIndex(m_sayfa.grdAramaModel->index(stoksuz, 0));
        m_sayfa.muadilleriGoster();
        EXPECT_EQ(logSayisi(), log);
    }
    m_sayfa.grdArama->setCurrentIndex(m_sayfa.grdAramaModel->index(satir, 0));
    const QString grup = m_sayfa.satirAlani(satir, QStringLiteral("muadil_kod"));
    // The search is expected to fill the grid with the whole group and to log one search with the
    // group in brackets. It also empties the equivalents and quick-search boxes.
    m_sayfa.actMuadilGoster->trigger();
    ASSERT_GT(m_sayfa.grdAramaModel->rowCount(), 1);
    for (int r = 0; r < m_sayfa.grdAramaModel->rowCount(); ++r)
        EXPECT_EQ(m_sayfa.satirAlani(r, QStringLiteral("muadil_kod")), grup);
    EXPECT_EQ(logSayisi(), log + 1);
    EXPECT_EQ(sonKisit(), QStringLiteral("[Muadil]->{%1} ").arg(grup));
    EXPECT_TRUE(m_sayfa.edtMuadil->text().isEmpty());
    EXPECT_TRUE(m_sayfa.edtHizliArama->text().isEmpty());
    EXPECT_EQ(m_sayfa.gecmis().kayit(3), once);
}

TEST_F(AramaIslemleri, OemSekmesiKatlanmisKoduSorar)
{
    // The OEM numbers are asked with the folded code; the boxes show the code as it is.
    const QString kod = QStringLiteral("ŞAFT-İĞ1");
    // TurkceHarfCevir gives the folded form of the code. If folding changed nothing, the test
    // could not tell which key the page queried, hence the fatal check.
    const QString katli = TurkceHarfCevir(kod);
    ASSERT_NE(katli, kod);
    // Two OEM numbers are stored under the folded code and a 'YANLIŞ' row under the code as
    // written. Getting exactly two rows shows that only the folded key is queried.
    executeSql(*m_db, QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, SIRA, OEM_KODU) VALUES "
                                     "(:K, 1, 'OEM 111'), (:K, 2, 'OEM 222'), (:T, 1, 'YANLIŞ')"),
               {{QStringLiteral("K"), katli}, {QStringLiteral("T"), kod}});
    TRecordSet::Builder b({QStringLiteral("stok_kodu"), QStringLiteral("stok_adi")});
    b.addRow({kod, QStringLiteral("Şaft Çubuğu")});
    m_sayfa.grdAramaModel->setRecordSet(b.finish());
    ASSERT_TRUE(m_sayfa.altSayfaGoster(QStringLiteral("OEM Numaraları")));
    EXPECT_EQ(m_sayfa.edtOemStokKodu->text(), kod);
    EXPECT_EQ(m_sayfa.edtOemStokAdi->text(), QStringLiteral("Şaft Çubuğu"));
    EXPECT_EQ(m_sayfa.grdOemModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Oem Numaraları"));
    ASSERT_EQ(m_sayfa.grdOemModel->rowCount(), 2);
    EXPECT_EQ(m_sayfa.grdOemModel->data(m_sayfa.grdOemModel->index(1, 0)).toString(), QStringLiteral("OEM 222"));

    // Without a result the boxes and the list are emptied.
    m_sayfa.temizle();
    m_sayfa.oemNumaralariGoster();
    EXPECT_TRUE(m_sayfa.edtOemStokKodu->text().isEmpty());
    EXPECT_TRUE(m_sayfa.edtOemStokAdi->text().isEmpty());
    EXPECT_EQ(m_sayfa.grdOemModel->rowCount(), 0);
}

TEST(TedarikciListesi, HarfIlkMarkayaGiderTiklamaSecer)
{
    const QStringList markalar{"Bosch", "Febi", "Filtron", "İnci", "Mann", "Şahin"};
    TfrmTedarikciListesi f(markalar);
    f.show();
    const struct
    {
        Qt::Key tus;
        const char *metin;
        int odak;
    } tuslar[] = {{Qt::Key_F, "f", 1}, {Qt::Key_I, "i", 3}, {Qt::Key_X, "x", 3}, {Qt::Key_M, "M", 4},
                  {Qt::Key_unknown, "ş", 5}, {Qt::Key_B, "b", 0}};
    for (const auto &t : tuslar) {
        QKeyEvent e(QEvent::KeyRelease, t.tus, Qt::NoModifier, QString::fromUtf8(t.metin));
        QCoreApplication::sendEvent(&f, &e);
        EXPECT_EQ(f.odakKart(), t.odak) << t.metin;
    }
    // Clicking card 2 accepts the dialog with that card's brand.
    QTest::mouseClick(f.kartlar()[2], Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.secilen(), QStringLiteral("Filtron"));
}

TEST_F(AramaIslemleri, TedarikciListesiMarkalariVeKapanistaArama)
{
    const QStringList markalar = TfrmTedarikciListesi::markalar(*m_db);
    ASSERT_GT(markalar.size(), 1);
    EXPECT_FALSE(markalar.contains(QString()));
    // The list holds one entry per distinct non-empty brand, so its size must equal the database
    // count.
    EXPECT_EQ(markalar.size(), deger(QStringLiteral("SELECT COUNT(DISTINCT MARKA) FROM TB_STOKSABIT WHERE MARKA <> ''")).toInt());
    m_sayfa.listeleriYukle();

    // Cancelled with no brand: nothing runs.
    auto kapat = [](bool kartla, int kart = 0) {
        QTimer::singleShot(0, [kartla, kart] {
            auto *d = qobject_cast<TfrmTedarikciListesi *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Tedarikçi Listesi"));
            QTest::mouseClick(kartla ? d->kartlar()[kart] : d->btnIptal, Qt::LeftButton);
        });
    };
    const qint64 log = logSayisi();
    // The label reacts to a left-button release. The point (2, 2) lies inside it.
    QMouseEvent tik(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    kapat(false);
    QCoreApplication::sendEvent(m_sayfa.lblTedarikci, &tik);
    EXPECT_EQ(logSayisi(), log);

    // A card writes the brand and the search runs with it.
    kapat(true, 1);
    QCoreApplication::sendEvent(m_sayfa.lblTedarikci, &tik);
    EXPECT_EQ(m_sayfa.cmbMarka->currentText(), markalar[1]);
    EXPECT_EQ(logSayisi(), log + 1);
    // The chosen brand is written into the brand box before the search, and the log shows it as
    // the supplier restriction.
    EXPECT_EQ(sonKisit(), QStringLiteral("[Tedarikçi]->{%1} ").arg(markalar[1]));

    // Cancelled while a brand stands in the box: the search runs all the same.
    kapat(false);
    QCoreApplication::sendEvent(m_sayfa.lblTedarikci, &tik);
    EXPECT_EQ(logSayisi(), log + 2);
}

TEST_F(AramaIslemleri, TedarikciListesiSunucununHarmanlamasiylaKatlanir)
{
    // The server compares brands without case and trailing spaces: one card for all three.
    executeSql(*m_db, "UPDATE TB_STOKSABIT SET MARKA = 'ZZTEST' WHERE ID = 1");
    executeSql(*m_db, "UPDATE TB_STOKSABIT SET MARKA = 'zztest ' WHERE ID = 2");
    executeSql(*m_db, "UPDATE TB_STOKSABIT SET MARKA = 'ZzTest  ' WHERE ID = 3");
    const QStringList markalar = TfrmTedarikciListesi::markalar(*m_db);
    // Rows 1 to 3 get ZZTEST, "zztest " and "ZzTest  ". A case-insensitive filter for zztest
    // finding exactly one entry shows that they were folded into one.
    EXPECT_EQ(markalar.filter(QStringLiteral("zztest"), Qt::CaseInsensitive).size(), 1) << markalar.join(',').toStdString();
}

TEST_F(AramaIslemleri, AramaSorgulamaYalnizMusterileriTarihAraligindaListeler)
{
    const QString musteri = m_user.CariKodu;
    const QString plasiyer = deger(QStringLiteral("SELECT PLSKODU FROM TB_PLASIYER WHERE PLSKODU <> '' LIMIT 1"));
    ASSERT_FALSE(plasiyer.isEmpty());
    // The log table is emptied first so that the row counts below come only from the four rows
    // inserted here.
    executeSql(*m_db, QStringLiteral("DELETE FROM TB_ARAMA"));
    const int yil = QDate::currentDate().year();
    const struct
    {
        QString kullid;
        QString zaman;
        const char *kisit;
    } satirlar[] = {
        {musteri, QStringLiteral("%1-03-05 14:20:00").arg(yil), "[Hızlı Arama]->{FREN} "},
        {plasiyer, QStringLiteral("%1-03-05 14:21:00").arg(yil), "[Hızlı Arama]->{DİSK} "},
        {musteri, QStringLiteral("%1-12-31 23:59:00").arg(yil - 1), "[Hızlı Arama]->{ESKİ} "},
        {musteri, QStringLiteral("%1-12-31 23:59:00").arg(yil), "[Yeni]->{x} "},
    };
    for (const auto &s : satirlar)
        executeSql(*m_db, QStringLiteral("INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE) "
                                         "VALUES (:Z, :K, 1, :S, 4, 0)"),
                   {{QStringLiteral("Z"), s.zaman}, {QStringLiteral("K"), s.kullid},
                    {QStringLiteral("S"), QString::fromUtf8(s.kisit)}});

    TAramaSorgulamaSayfasi p;
    // By default the range covers the whole current year, 1 January to 31 December.
    EXPECT_EQ(p.dtBaslangic->date(), QDate(yil, 1, 1));
    EXPECT_EQ(p.dtBitis->date(), QDate(yil, 12, 31));
    p.kur(*m_db);
    p.getir();
    TGridModel &m = *p.grdAramaSorguModel;
    // Of the four rows, the representative's search and last year's search are left out. The
    // search at 23:59 on 31 December is kept, so the end date covers the whole day, and two rows
    // remain.
    ASSERT_EQ(m.rowCount(), 2);
    QStringList basliklar;
    for (int c = 0; c < m.columnCount(); ++c)
        basliklar << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(basliklar, (QStringList{"Cari Kodu", "Cari İsim", "Arama Zamanı", "Arama Kısıtı", "Sonuç"}));
    QStringList kisitlar;
    for (int r = 0; r < m.rowCount(); ++r) {
        EXPECT_EQ(m.data(m.index(r, 0)).toString(), musteri);
        EXPECT_FALSE(m.data(m.index(r, 1)).toString().isEmpty()); // the customer's name
        kisitlar << m.data(m.index(r, 3)).toString();
    }
    kisitlar.sort();
    EXPECT_EQ(kisitlar, (QStringList{"[Hızlı Arama]->{FREN} ", "[Yeni]->{x} "}));
    EXPECT_EQ(p.lblKayitSayisi->text(), QStringLiteral("Kayıt Sayısı: 2"));

    // One day: only that day's search.
    p.dtBaslangic->setDate(QDate(yil, 3, 5));
    p.dtBitis->setDate(QDate(yil, 3, 5));
    p.getir();
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(p.mnuAramaSorgu->actions().value(0)->text(), QStringLiteral("Excel'e Aktar"));
}

TEST_F(AramaIslemleri, IskontoBasliklariGrideVePaneleYazilir)
{
    // The third name is empty. The expected captions show it replaced by "İSK 3", its position
    // counted from 1.
    m_sayfa.iskontoAdlariniAyarla({"Bayi", "Ek", "", "Kampanya", "Peşin", "Hacim", "Özel"});
    auto baslik = [this](const QString &alan) {
        for (const TGridColumn &c : m_sayfa.grdAramaModel->columns())
            if (c.field == alan)
                return c.caption;
        return QString();
    };
    const QStringList beklenen{"Bayi", "Ek", "İSK 3", "Kampanya", "Peşin", "Hacim", "Özel"};
    // The company's equivalents setting rebuilds the columns; the names stay.
    m_sayfa.grdAramaModel->setMuadilVarYok(true);
    auto *form = qobject_cast<QFormLayout *>(m_sayfa.pnlIskonto->layout());
    // The seven value labels of the panel are paired by position with the discount fields. Each
    // one's form label must carry the same caption as the grid column.
    const QList<QLabel *> degerler = m_sayfa.pnlIskonto->findChildren<QLabel *>(QStringLiteral("lblOran"));
    ASSERT_EQ(degerler.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(baslik(TAramaGridModel::iskontoAlanlari()[i]), beklenen[i]);
        EXPECT_EQ(qobject_cast<QLabel *>(form->labelForField(degerler[i]))->text(), beklenen[i]);
    }
}

TEST(AramaLejanti, MuadilGirisleriSirketAyarinaGore)
{
    // One equivalents entry, or two (in stock / not in stock) with their own hints.
    TAramaSayfasi s;
    QWidget *muadil = s.lejantOgesi(QStringLiteral("Muadili var"));
    ASSERT_NE(muadil, nullptr);
    auto *bir = muadil->findChild<QWidget *>(QStringLiteral("lejantMuadil1"));
    auto *iki = muadil->findChild<QWidget *>(QStringLiteral("lejantMuadil2"));
    ASSERT_TRUE(bir && iki);
    for (QWidget *w : {bir, iki})
        EXPECT_EQ(w->findChildren<QLabel *>().last()->text(), QStringLiteral("Muadili var"));
    const struct
    {
        bool muadilVarYok;
        const char *ipucu1;
        bool ikinciGorunur;
    } durumlar[] = {{false, "Muadili var", false}, {true, "Muadili var Stokta mevcut", true}, {false, "Muadili var", false}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.muadilVarYok);
        s.grdAramaModel->setMuadilVarYok(d.muadilVarYok);
        EXPECT_EQ(bir->toolTip(), QString::fromUtf8(d.ipucu1));
        EXPECT_FALSE(bir->isHidden());
        EXPECT_EQ(!iki->isHidden(), d.ikinciGorunur);
        if (d.ikinciGorunur)
            EXPECT_EQ(iki->toolTip(), QStringLiteral("Muadili var Stokta mevcut değil"));
    }
    EXPECT_EQ(s.findChild<QLabel *>(QStringLiteral("pnlKampanyaliUrunler"))->text(), QStringLiteral("Kampanyalı ürünler"));
}

TEST_F(AramaIslemleri, DovizKurlariAyarlarOkununcaBirKezYazilir)
{
    // The settings file does not exist, so ayar starts from its defaults, with the panel switched
    // off.
    TProperties ayar(m_dir.filePath(QStringLiteral("yok.ini")));
    m_sayfa.ayarlar = &ayar;
    ASSERT_NE(m_sayfa.pnlDoviz, nullptr);
    EXPECT_TRUE(m_sayfa.pnlDoviz->isHidden());
    // Switched off: the panel stays hidden.
    Q_EMIT TBildirim::ornek().aramaGridiHazirlansin();
    EXPECT_TRUE(m_sayfa.pnlDoviz->isHidden());
    ayar.DovizVisible = true;
    Q_EMIT TBildirim::ornek().aramaGridiHazirlansin();
    EXPECT_FALSE(m_sayfa.pnlDoviz->isHidden());
    EXPECT_EQ(m_sayfa.pnlDoviz->title(), QStringLiteral("Döviz Kurları"));
    EXPECT_EQ(m_sayfa.pnlDoviz->euroKutusu()->text(),
              Bicim::formatFloat(QStringLiteral("##.0000"), DovizKuruGetir(*m_db, ayar.EuroID)));
    EXPECT_EQ(m_sayfa.pnlDoviz->dolarKutusu()->text(),
              Bicim::formatFloat(QStringLiteral("##.0000"), DovizKuruGetir(*m_db, ayar.DolarID)));
    // The formatted-rate checks cannot notice if the two boxes were swapped. This check also fails
    // if they show one rate, and it relies on the demo company having different euro and dollar
    // rates.
    EXPECT_NE(m_sayfa.pnlDoviz->euroKutusu()->text(), m_sayfa.pnlDoviz->dolarKutusu()->text());
}

TEST_F(AramaIslemleri, BulEylemiVeHizliAramaCiftTiklama)
{
    // actBul runs the search as the button does.
    const qint64 once = logSayisi();
    m_sayfa.edtHizliArama->setText(QStringLiteral("FREN BALATA"));
    m_sayfa.actBul->trigger();
    EXPECT_EQ(m_sayfa.actBul->text(), QStringLiteral("Bul"));
    // The action and the button each log exactly one search.
    EXPECT_EQ(logSayisi(), once + 1);
    QTest::mouseClick(m_sayfa.btnBul, Qt::LeftButton);
    EXPECT_EQ(logSayisi(), once + 2);

    // A double click on a word selects the whole text.
    m_sayfa.edtHizliArama->deselect();
    // The click lands at x = 8, inside the first word, yet the whole text must be selected and not
    // only "FREN".
    QTest::mouseDClick(m_sayfa.edtHizliArama, Qt::LeftButton, {}, QPoint(8, m_sayfa.edtHizliArama->height() / 2));
    EXPECT_EQ(m_sayfa.edtHizliArama->selectedText(), QStringLiteral("FREN BALATA"));
}

TEST(OemFiyatlar, AltiSutunVeAramaKutulari)
{
    TOemFiyatlarSayfasi p;
    QStringList basliklar, alanlar;
    for (int c = 0; c < p.grdOemFiyatModel->columnCount(); ++c) {
        basliklar << p.grdOemFiyatModel->headerData(c, Qt::Horizontal).toString();
        alanlar << p.grdOemFiyatModel->columnAt(c).field;
    }
    EXPECT_EQ(basliklar, (QStringList{"Araç", "Oem Kodu", "Ürün Adı", "Fiyatı", "Birim", "Güncelleme Tarihi"}));
    EXPECT_EQ(alanlar, (QStringList{"oem", "oem_kodu", "oem_adi", "oem_fiat", "OEM_BIRIM", "OEM_TARIH"}));
    EXPECT_EQ(p.btnBul->text(), QStringLiteral("Bul"));
    EXPECT_NE(p.edtOemSorgulama, nullptr);
    EXPECT_NE(p.cmbArac, nullptr);
}

// ---- company profiles ----

struct ProfilDurumu
{
    const char *sirket;
    int tip;        // KullaniciTipi
    bool temsilci;
    std::function<void(TAramaSayfasi &)> denetle;
};

// Returns a pointer into the model's column list, or nullptr when no column has the field.
const TGridColumn *sutun(const TAramaSayfasi &s, const QString &alan)
{
    for (const TGridColumn &c : s.grdAramaModel->columns())
        if (c.field == alan)
            return &c;
    return nullptr;
}
// A column counts as shown only when visibleColumnOf finds it, which means a result of 0 or more.
bool gorunur(const TAramaSayfasi &s, const QString &alan) { return s.grdAramaModel->visibleColumnOf(alan) >= 0; }

TEST(SirketProfili, HerProfilinGorunenEtkisi)
{
    // These suffixes turn stok_durum into stok_durum, stok_durum1 and stok_durum2 for Selvik's
    // three stock locations.
    const QString ek[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const ProfilDurumu durumlar[] = {
        {"Pirendo", 2, true, [](TAramaSayfasi &s) {
             EXPECT_TRUE(s.actStokHareket->isVisible());
             // No stokHareket hook is set on these pages, so the action must be visible but
             // disabled.
             EXPECT_EQ(s.actStokHareket->isEnabled(), bool(s.stokHareket));
             EXPECT_EQ(sutun(s, "stok_durum")->caption, QStringLiteral("MERKEZ"));
             EXPECT_EQ(sutun(s, "stok_bakiye")->caption, QStringLiteral("MERKEZ"));
             EXPECT_EQ(sutun(s, "stok_durum1")->caption, QStringLiteral("ŞUBE"));
             EXPECT_TRUE(gorunur(s, "stok_durum1"));
             EXPECT_TRUE(gorunur(s, "stok_bakiye1"));
             EXPECT_EQ(sutun(s, "raf_kodu")->caption, QStringLiteral("M.Raf Kodu"));
             EXPECT_EQ(s.grdAramaModel->columns().last().field, QStringLiteral("ACIKLAMA"));
             EXPECT_EQ(s.grdAramaModel->columns().last().caption, QStringLiteral("Ş.Raf Kodu"));
             EXPECT_EQ(s.grdAramaModel->columns().last().alignment, Qt::AlignRight | Qt::AlignVCenter);
             EXPECT_TRUE(gorunur(s, "ACIKLAMA"));
         }},
        {"Pirendo", 0, false, [](TAramaSayfasi &s) {
             EXPECT_FALSE(s.actStokHareket->isVisible());
             EXPECT_FALSE(s.actStokHareket->isEnabled());
             EXPECT_TRUE(gorunur(s, "stok_durum1"));
             // For a customer the branch status stays visible but the branch balance is hidden.
             EXPECT_FALSE(gorunur(s, "stok_bakiye1")); // the branch balance is for representatives
         }},
        {"Ostrem", 0, false, [](TAramaSayfasi &s) {
             EXPECT_TRUE(gorunur(s, "br2_payda"));
             EXPECT_TRUE(s.cmbAlt2->isHidden());
             EXPECT_FALSE(s.chkLDYedek->isHidden());
             EXPECT_EQ(s.chkLDYedek->text(), QStringLiteral("Motor"));
             const TGridColumn *c = sutun(s, "ACIKLAMA");
             EXPECT_TRUE(gorunur(s, "ACIKLAMA"));
             // The description column is shown with an empty caption, 30 wide, centred and bold.
             EXPECT_EQ(c->caption, QString());
             EXPECT_EQ(s.grdAramaModel->headerData(s.grdAramaModel->visibleColumnOf("ACIKLAMA"), Qt::Horizontal),
                       QString());
             EXPECT_EQ(c->width, 30);
             EXPECT_EQ(c->alignment, Qt::AlignCenter);
             EXPECT_TRUE(s.grdAramaModel->kalinAlanlar.contains("ACIKLAMA"));
         }},
        {"Torvak", 0, false, [](TAramaSayfasi &s) {
             // The picture column must be the twelfth visible column, index 11.
             EXPECT_EQ(s.grdAramaModel->visibleColumnOf("IMG"), 11);
             EXPECT_FALSE(s.grdAramaModel->selvikFiyatIpucu);
         }},
        {"Selvik", 0, false, [ek](TAramaSayfasi &s) {
             const QStringList yerler{"İZMİR", "GÜMRÜK", "DANİMARKA"};
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(sutun(s, "stok_durum" + ek[i])->caption, yerler[i]);
                 EXPECT_TRUE(gorunur(s, "stok_durum" + ek[i]));
             }
             EXPECT_NE(sutun(s, "KMP_FIAT"), nullptr);
             EXPECT_EQ(sutun(s, "KMP_FIAT")->caption, QStringLiteral("KAMPANYA FIYATI"));
             EXPECT_NE(sutun(s, "KDVLILISTEFIAT"), nullptr);
             // Selvik shows the list price with VAT in place of LISTE_FIAT, so the plain
             // list-price column is absent.
             EXPECT_EQ(sutun(s, "LISTE_FIAT"), nullptr);
             EXPECT_EQ(sutun(s, "stok_kodu")->caption, QStringLiteral("ÜRETİCİ NO"));
             EXPECT_EQ(sutun(s, "uretici_kodu")->caption, QStringLiteral("OEM NO"));
             EXPECT_EQ(sutun(s, "Marka")->caption, QStringLiteral("MARKA"));
             EXPECT_TRUE(s.grdAramaModel->buyukSimgeler());
             EXPECT_TRUE(s.grdAramaModel->selvikFiyatIpucu);
             EXPECT_TRUE(s.cmbDurum->isHidden());
             EXPECT_EQ(s.chkYeni->text(), QStringLiteral("Gümrükteki Ürünler"));
             for (const char *l : {"Kritik Miktar", "Tedarik Sürecinde", "Sipariş İle", "Arayınız..", "Muadili var",
                                   "Tamamlayıcısı var"})
                 EXPECT_TRUE(s.lejantOgesi(QString::fromUtf8(l))->isHidden()) << l;
             EXPECT_FALSE(s.lejantOgesi("Stok Var")->isHidden());
         }},
        {"Dorvin", 0, false, [](TAramaSayfasi &s) {
             EXPECT_TRUE(s.cmbAna->isHidden());
             EXPECT_TRUE(s.cmbAlt1->isHidden());
             EXPECT_FALSE(s.edtOrjinalKodu->isHidden());
             EXPECT_FALSE(s.edtGrupKodu->isHidden());
             EXPECT_EQ(s.kriterEtiketi(s.edtGrupKodu)->text(), QStringLiteral("Grup Kodu"));
             EXPECT_FALSE(s.kriterEtiketi(s.edtGrupKodu)->isHidden());
         }},
        {"velkaro", 1, true, [](TAramaSayfasi &s) {
             for (QWidget *w : {(QWidget *)s.cmbAracMarka, (QWidget *)s.cmbModel, (QWidget *)s.cmbAna,
                                (QWidget *)s.cmbDurum})
                 EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
             EXPECT_EQ(s.kriterEtiketi(s.edtOrjinalKodu)->text(), QStringLiteral("Orjinal Kodu"));
             EXPECT_EQ(s.kriterEtiketi(s.edtGrupKodu)->text(), QStringLiteral("Ürün Adı"));
             EXPECT_FALSE(s.edtGrupKodu->isHidden());
             EXPECT_TRUE(gorunur(s, "GIRISMIK"));
             EXPECT_TRUE(gorunur(s, "CIKISMIK"));
             EXPECT_TRUE(s.grdArama->styleSheet().contains("gridline-color"));
         }},
        {"velkaro", 0, false, [](TAramaSayfasi &s) {
             // Entry and exit quantities are shown only in the representative case above.
             EXPECT_FALSE(gorunur(s, "GIRISMIK"));
         }},
        {"Nexlo", 0, false, [](TAramaSayfasi &s) {
             for (QWidget *w : {(QWidget *)s.cmbAracMarka, (QWidget *)s.cmbModel, (QWidget *)s.cmbAna,
                                (QWidget *)s.cmbAlt1, (QWidget *)s.cmbDurum})
                 EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
             // isVisibleTo works on a page that was never shown. It tells whether the box would be
             // visible inside the criteria panel.
             EXPECT_FALSE(s.edtOrjinalKodu->isVisibleTo(s.pnlKriter));
         }},
    };
    for (const ProfilDurumu &d : durumlar) {
        SCOPED_TRACE(QStringLiteral("%1 tip %2").arg(QString::fromLatin1(d.sirket)).arg(d.tip).toStdString());
        // Each case gets a fresh user and page, so no profile's changes leak into the next case.
        TProgramUser u;
        u.KullaniciTipi = d.tip;
        u.Plasiyermi = d.temsilci ? QStringLiteral("E") : QStringLiteral("H");
        TAramaSayfasi s;
        TSirketProfili p = TSirketProfili::sec(QString::fromLatin1(d.sirket));
        EXPECT_EQ(p.ad, QString::fromLatin1(d.sirket));
        p.uygula(s, u);
        d.denetle(s);
    }
}

TEST(SirketProfili, BaskaPencerelerinBayraklariVeBilinmeyenAnahtar)
{
    struct Bayraklar
    {
        const char *sirket;
        bool gorunum, siparis, sepetSil, bugunGiren, buyuk;
        const char *kmp, *liste;
    };
    const Bayraklar tablo[] = {
        {"Pirendo", false, false, false, false, false, "", "LISTE_FIAT"},
        {"Torvak", true, false, false, false, false, "", "LISTE_FIAT"},
        {"Selvik", false, false, false, true, true, "KMP_FIAT", "KDVLILISTEFIAT"},
        {"Nexlo", true, true, true, false, false, "", "LISTE_FIAT"},
        {"pirendo", false, false, false, false, false, "", "LISTE_FIAT"}, // keys match exactly
    };
    for (const Bayraklar &b : tablo) {
        SCOPED_TRACE(b.sirket);
        const TSirketProfili p = TSirketProfili::sec(QString::fromLatin1(b.sirket));
        EXPECT_EQ(p.gorunumDegistirGorunur, b.gorunum);
        EXPECT_EQ(p.siparisIslemleriGorunur, b.siparis);
        EXPECT_EQ(p.sepetSilGizli, b.sepetSil);
        EXPECT_EQ(p.bugunGirenGizli, b.bugunGiren);
        EXPECT_EQ(p.buyukSimgeler, b.buyuk);
        EXPECT_EQ(p.kampanyaFiyatiAlani, QString::fromLatin1(b.kmp));
        EXPECT_EQ(p.listeFiyatiAlani, QString::fromLatin1(b.liste));
    }

    // An unknown key leaves the page as it was built.
    TProgramUser u;
    u.KullaniciTipi = 2;
    u.Plasiyermi = QStringLiteral("E");
    TAramaSayfasi varsayilan, s;
    const TSirketProfili p = TSirketProfili::sec(QStringLiteral("Bilinmeyen"));
    EXPECT_EQ(p.tur, TSirketProfili::Tur::Yok);
    p.uygula(s, u);
    ASSERT_EQ(s.grdAramaModel->columns().size(), varsayilan.grdAramaModel->columns().size());
    for (int i = 0; i < s.grdAramaModel->columns().size(); ++i) {
        const TGridColumn &a = s.grdAramaModel->columns()[i], &b = varsayilan.grdAramaModel->columns()[i];
        EXPECT_EQ(a.field, b.field);
        EXPECT_EQ(a.caption, b.caption);
        EXPECT_EQ(a.visible, b.visible);
    }
    EXPECT_FALSE(s.actStokHareket->isVisible());
    // Both pages are built the same way, so their criteria widgets can be compared position by
    // position.
    const QList<QWidget *> kriterler = s.pnlKriter->findChildren<QWidget *>();
    const QList<QWidget *> once = varsayilan.pnlKriter->findChildren<QWidget *>();
    ASSERT_EQ(kriterler.size(), once.size());
    for (int i = 0; i < kriterler.size(); ++i)
        EXPECT_EQ(kriterler[i]->isHidden(), once[i]->isHidden()) << qPrintable(kriterler[i]->objectName());
}

TEST_F(AramaIslemleri, SirketProfiliBildirimleUygulanirKolonAyariBaglamayiKorur)
{
    // The page applies its own key's profile when the start-up asks for it.
    TAramaSayfasi s;
    TProgramUser u = m_user;
    // Setting the key alone does not apply the profile. The notifier's signal makes the page apply
    // the Selvik profile.
    s.kur(*m_db, u, QStringLiteral("Selvik"));
    Q_EMIT TBildirim::ornek().sirketProfiliIstendi();
    EXPECT_EQ(s.profil().tur, TSirketProfili::Tur::Selvik);
    ASSERT_NE(sutun(s, "KMP_FIAT"), nullptr);
    // The user's switch of the campaign price still drives the re-bound column.
    TKolonAyarlari a;
    // The column setting named kl_kampanya_fiyati still shows and hides KMP_FIAT, the column that
    // the Selvik profile brings in.
    a.deger.insert(QStringLiteral("kl_kampanya_fiyati"), 1);
    kolonAyarlariniUygula(*s.grdAramaModel, a);
    EXPECT_TRUE(gorunur(s, "KMP_FIAT"));
    a.deger.insert(QStringLiteral("kl_kampanya_fiyati"), 0);
    kolonAyarlariniUygula(*s.grdAramaModel, a);
    EXPECT_FALSE(gorunur(s, "KMP_FIAT"));
}

TEST_F(AramaIslemleri, IsitmaArkaPlandaBitiyorAramaCalisir)
{
    // The warm-up runs in the background. aramaIsitmaBekle waits for it with a limit of 30000 and
    // must report that it finished before the search is run.
    m_sayfa.aramaIsit();
    EXPECT_TRUE(m_sayfa.aramaIsitmaBekle(30000));
    m_sayfa.edtHizliArama->setText(QStringLiteral("FİLTRE"));
    m_sayfa.bul();
    EXPECT_GT(m_sayfa.grdAramaModel->rowCount(), 0);
}

} // namespace
