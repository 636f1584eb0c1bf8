// The product-information windows through their real widgets: pictures, stock movements, the
// complements window, the group maintenance, the word corrections and the catalogue view.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "catalogue/StokHareket.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TfrmGrupTanim.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/TfrmRobot.h"
#include "catalogue/TfrmStokHareket.h"
#include "catalogue/TfrmTamamlayici.h"
#include "catalogue/TKatalogSayfasi.h"
#include "catalogue/TResimDelegate.h"
#include "catalogue/TRehber.h"
#include "catalogue/UrunBilgisi.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"
#include "companydb/DemoVeriKatalog.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class UrunBilgisiTest : public ::testing::Test
{
protected:
    // Each test gets a fresh copy of the demo company, so tests can insert and delete rows without
    // affecting one another.
    void SetUp() override
    {
        const QString f = m_dir.filePath(QStringLiteral("u.db"));
        ASSERT_TRUE(demoSirketKopyala(f));
        m_db = CompanyDb::openEmbedded(f);
        // The customer with the lowest code becomes the user; movement tests insert rows for this
        // customer.
        m_user.CariKodu = deger(QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT"));
        // The search page is set up on this database and user before any test uses it.
        m_sayfa.kur(*m_db, m_user, QString());
    }
    // Returns the first cell as a string; counts therefore compare with text such as "0".
    QString deger(const QString &sql, TParams p = {}) { return openQuery(*m_db, sql, p).cell(0, 0).toString(); }
    void hareket(const QString &kod, const QString &cari, const QString &gc, const QString &htur, double mik,
                 const QString &yil)
    {
        // Inserts one movement with fixed values: net price 100, VAT 20 and SATISK 0.0001, which
        // the detail window shows as a sales discount of 0.0001 × 100000 = 10; the date is 5 May
        // of the given year.
        executeSql(*m_db,
                   QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, "
                                  "STHAR_GCMIK, STHAR_NF, STHAR_KDV, STHAR_CARIKOD, STHAR_SATISK) "
                                  "VALUES (:K, 'F9', '3', :G, :H, :T, :M, 100, 20, :C, 0.0001)"),
                   {{QStringLiteral("K"), kod}, {QStringLiteral("G"), gc}, {QStringLiteral("H"), htur},
                    {QStringLiteral("T"), yil + QStringLiteral("-05-05 00:00:00")}, {QStringLiteral("M"), mik},
                    {QStringLiteral("C"), cari}});
    }
    // Collects one column as strings in row order, so results can be compared as lists.
    static QStringList sutun(const TRecordSet &r, const QString &alan)
    {
        QStringList s;
        for (int i = 0; i < r.recordCount(); ++i)
            s << r.cell(i, r.fieldIndex(alan)).toString();
        return s;
    }

    // Declared first because m_ayarlar's initializer takes its path; members are destroyed in
    // reverse order, so the page goes before the database and the directory goes last.
    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> m_db;
    TProgramUser m_user;
    TProperties m_ayarlar{m_dir.filePath(QStringLiteral("Ayarlar.ini"))};
    TAramaSayfasi m_sayfa;
    // Collects the messages, questions and opened addresses the windows produce, and answers
    // questions with the values given to cevapla.
    TKayitliEtkilesim m_etkilesim;
};

// Customer-based movements: only the item's own (a "_" in the code is no wildcard), only the
// customer's, never type "N"; "C" rows count as out. Another year reads that year's source.
TEST_F(UrunBilgisiTest, CariBazdaStokHareketi)
{
    const QString yil = deger(QStringLiteral("SELECT MAX(YIL) FROM TB_STOKTABLO"));
    const QString onceki = QString::number(yil.toInt() - 1);
    const QString cari = m_user.CariKodu;
    hareket(QStringLiteral("Q_1"), cari, QStringLiteral("C"), QStringLiteral("H"), 4, yil);
    hareket(QStringLiteral("Q_1"), cari, QStringLiteral("G"), QStringLiteral("H"), 2, yil);
    hareket(QStringLiteral("Q_1"), cari, QStringLiteral("C"), QStringLiteral("N"), 9, yil);   // type N: never listed
    hareket(QStringLiteral("QX1"), cari, QStringLiteral("C"), QStringLiteral("H"), 7, yil);   // matched by "_" unescaped
    hareket(QStringLiteral("Q_1"), QStringLiteral("ZZZ"), QStringLiteral("C"), QStringLiteral("H"), 3, yil); // other customer
    hareket(QStringLiteral("Q_1"), cari, QStringLiteral("C"), QStringLiteral("H"), 1, onceki);

    // The last argument false keeps the default columns; the window opens on the newest year.
    TfrmCariStokHareket f(*m_db, QStringLiteral("Q_1"), QStringLiteral("Ürün"), cari, QStringLiteral("Müşteri"), false);
    ASSERT_GE(f.cmbYil->count(), 2);
    EXPECT_EQ(f.cmbYil->currentText(), yil);
    const TRecordSet &r = f.grdHareketModel->recordSet();
    // Of the six inserted rows only two remain: out 4 and in 2 of Q_1, for this customer in the
    // current year.
    EXPECT_EQ(sutun(r, QStringLiteral("STOK_KODU")), (QStringList{QStringLiteral("Q_1"), QStringLiteral("Q_1")}));
    for (int i = 0; i < r.recordCount(); ++i) {
        const bool cikis = r.cell(i, r.fieldIndex(QStringLiteral("STHAR_GCKOD"))).toString() == QLatin1String("C");
        // An out row ("C") shows 4 as out and 0 as in; the in row shows 2 as in and 0 as out.
        EXPECT_EQ(r.cell(i, r.fieldIndex(QStringLiteral("CLC_GIRIS_MIK"))).toDouble(), cikis ? 0 : 2);
        EXPECT_EQ(r.cell(i, r.fieldIndex(QStringLiteral("CLC_CIKIS_MIK"))).toDouble(), cikis ? 4 : 0);
    }
    // Details: sales discount 1 is the stored value times 100000.
    f.grdHareket->setCurrentIndex(f.grdHareketModel->index(0, 0));
    // pencereyle runs the second lambda, checks the modal window it opens with the first, and
    // returns whether such a window opened.
    bool acildi = pencereyle<TfrmStokHareketDetay>(
        [](TfrmStokHareketDetay &d) {
            EXPECT_EQ(d.kutu(QStringLiteral("Sat. İsk.1 "))->text(), QStringLiteral("10"));
            EXPECT_EQ(d.kutu(QStringLiteral("Net Fiyat"))->text(), QStringLiteral("100,00"));
        },
        [&] { f.detayGoster(); });
    EXPECT_TRUE(acildi);

    // Changing the year takes effect only after hareketleriGetir reloads; the earlier year holds
    // only the one row inserted for it.
    f.cmbYil->setCurrentIndex(f.cmbYil->findText(onceki));
    f.hareketleriGetir();
    EXPECT_EQ(f.grdHareketModel->rowCount(), 1);
    // The profile "Nexlo" hides the currency columns.
    TfrmCariStokHareket n(*m_db, QStringLiteral("Q_1"), QString(), cari, QString(), true);
    EXPECT_LT(n.grdHareketModel->visibleColumnOf(QStringLiteral("KDVLI")), 0);
}

TEST_F(UrunBilgisiTest, LikeSabitiYalnizKendisiniBulur)
{
    struct Durum
    {
        const char *kod, *desen;
    };
    // Each LIKE wildcard and the opening bracket are put inside brackets so that they match only
    // themselves.
    for (const Durum &d : {Durum{"A_B", "A[_]B"}, Durum{"10%", "10[%]"}, Durum{"[X]", "[[]X]"}, Durum{"PLAIN", "PLAIN"}})
        EXPECT_EQ(StokHareket::likeSabit(QString::fromLatin1(d.kod)), QString::fromLatin1(d.desen));
    // A year source that is not a plain table name is refused with an exception instead of being
    // put into the SQL.
    EXPECT_THROW(StokHareket::cariHareketSql(QStringLiteral("STHAR_2026 WHERE 1=1 --")), std::exception);
}

// All movements: colours by in/out, footers, a year change reruns the procedure with its source.
TEST_F(UrunBilgisiTest, TumStokHareketleri)
{
    const QString yil = deger(QStringLiteral("SELECT MAX(YIL) FROM TB_STOKTABLO"));
    // One in movement of 10 and one out movement of 4 for W1, in the current year.
    hareket(QStringLiteral("W1"), QString(), QStringLiteral("G"), QStringLiteral("A"), 10, yil);
    hareket(QStringLiteral("W1"), QStringLiteral("C1"), QStringLiteral("C"), QStringLiteral("H"), 4, yil);
    TfrmStokHareket f(*m_db, QStringLiteral("W1"), QStringLiteral("Ürün"), 0);
    ASSERT_EQ(f.grdHareketModel->rowCount(), 2);
    const TRecordSet &r = f.grdHareketModel->recordSet();
    for (int i = 0; i < 2; ++i) {
        const QString gc = r.cell(i, r.fieldIndex(QStringLiteral("STHAR_GCKOD"))).toString();
        // In rows are drawn red (255, 191, 191) and out rows green (193, 255, 193), in every cell
        // of the row.
        EXPECT_EQ(f.grdHareketModel->index(i, 0).data(Qt::BackgroundRole).value<QColor>(),
                  gc == QLatin1String("G") ? QColor(255, 191, 191) : QColor(193, 255, 193));
    }
    EXPECT_EQ(f.lblGiris->text(), QStringLiteral("Giriş: 10"));
    EXPECT_EQ(f.lblCikis->text(), QStringLiteral("Çıkış: 4"));
    // The balance is in minus out: 10 − 4 = 6.
    EXPECT_EQ(f.lblBakiye->text(), QStringLiteral("Bakiye: 6"));
    // Index 1 is another year, with no movements for W1.
    f.cmbYil->setCurrentIndex(1);
    f.hareketleriGetir();
    EXPECT_EQ(f.grdHareketModel->rowCount(), 0);
}

// Three files (BMP, lower-case .jpg, GIF) give three tabs, the last one empty; a file whose
// content is not its type is reported and its tab stays empty.
TEST_F(UrunBilgisiTest, ResimPenceresi)
{
    const auto ekle = [&](const QString &kod, const QString &dosya, const QByteArray &b) {
        executeSql(*m_db, QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES (:K, :D, :B)"),
                   {{QStringLiteral("K"), kod}, {QStringLiteral("D"), dosya}, {QStringLiteral("B"), b}});
    };
    // Pictures are stored as rows of TBLEVRAK under the item code; the file extension's case must
    // not matter.
    ekle(QStringLiteral("R1"), QStringLiteral("a.BMP"), CompanyDb::urunResmi(QStringLiteral("x"), "BMP"));
    ekle(QStringLiteral("R1"), QStringLiteral("b.jpg"), CompanyDb::urunResmi(QStringLiteral("x"), "JPG"));
    // Only a GIF header, with no picture data, gives a tab whose image stays null.
    ekle(QStringLiteral("R1"), QStringLiteral("c.gif"), QByteArray("GIF89a"));
    TfrmResim f(*m_db, QStringLiteral("R1"), QStringLiteral("Ürün R1"));
    ASSERT_EQ(f.pgcResim->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.pgcResim->tabText(i), QStringLiteral("Resim %1").arg(i + 1));
        auto *k = f.pgcResim->widget(i)->findChild<TResimKutusu *>(QStringLiteral("Image%1").arg(i + 1));
        ASSERT_TRUE(k);
        EXPECT_EQ(k->resim().isNull(), i == 2);
    }
    EXPECT_EQ(f.pgcResim->currentIndex(), 0);
    // The header-only GIF leaves its tab empty without any report.
    EXPECT_TRUE(m_etkilesim.kayitlar.isEmpty());

    ekle(QStringLiteral("R2"), QStringLiteral("bozuk.png"), QByteArray("bu bir resim değil"));
    TfrmResim b(*m_db, QStringLiteral("R2"), QString());
    // The file that is not a picture still gets a tab, and exactly one report is recorded.
    EXPECT_EQ(b.pgcResim->count(), 1);
    EXPECT_EQ(m_etkilesim.kayitlar.size(), 1);
    TfrmResim bos(*m_db, QStringLiteral("YOK"), QString());
    // A code with no rows gives no tabs.
    EXPECT_EQ(bos.pgcResim->count(), 0);
}

// "Resim Göster" opens only for a row whose IMG is "1".
TEST_F(UrunBilgisiTest, ResimGosterYalnizResimliSatirda)
{
    QStringList acilan;
    // The picture window is replaced by a recorder, so the test sees which codes would have been
    // opened.
    m_sayfa.resimAc = [&](const QString &k, const QString &) { acilan << k; };
    TRecordSet::Builder b({QStringLiteral("IMG"), QStringLiteral("stok_kodu"), QStringLiteral("stok_adi")});
    b.addRow({QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("a")});
    b.addRow({QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("b")});
    // Row A has IMG "0" and row B has IMG "1"; each is made current in turn before resimGoster is
    // called.
    m_sayfa.grdAramaModel->setRecordSet(b.finish());
    for (int r : {0, 1}) {
        m_sayfa.grdArama->setCurrentIndex(m_sayfa.grdAramaModel->index(r, 1));
        m_sayfa.resimGoster();
    }
    EXPECT_EQ(acilan, QStringList{QStringLiteral("B")});
}

// The complements of an item list exactly the group's members, through the window's double click
// and the search page; the criterion is emptied again.
TEST_F(UrunBilgisiTest, TamamlayicilarGrubunUyeleriniListeler)
{
    // Codes are quoted as N'...' strings, joined by commas and wrapped in brackets after a leading
    // space.
    EXPECT_EQ(tamamlayiciListesi({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral(" (N'A',N'B')"));
    // Codes go through the letter folding before quoting.
    EXPECT_EQ(tamamlayiciListesi({QStringLiteral("Ş'1")}), QStringLiteral(" (N'%1''1')").arg(TurkceHarfCevir(QStringLiteral("Ş"))));

    // The lowest complements group; it must have at least two members for the list comparison to
    // mean anything.
    const QString grup = deger(QStringLiteral("SELECT MIN(tamamlayici_id) FROM tb_tamamlayici_urundetay"));
    const TRecordSet u = openQuery(*m_db, QStringLiteral("SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :G ORDER BY stok_kodu"),
                                   {{QStringLiteral("G"), grup}});
    ASSERT_GE(u.recordCount(), 2);
    const QString kod = u.cell(0, 0).toString();
    // Hooks the product-information windows, such as the complements window, into the search page.
    UrunBilgisi::kancalariKur(m_sayfa, *m_db, m_user, m_ayarlar);
    // A quick-search text is set so the test can check that the complements search empties it.
    m_sayfa.edtHizliArama->setText(QStringLiteral("X"));
    ASSERT_TRUE(pencereyle<TfrmTamamlayici>(
        [&](TfrmTamamlayici &f) {
            // The group is found by its id in the complements window and double-clicked, which
            // starts the search on the page.
            const int r = f.grdTamamlayiciModel->recordSet().findFirst(QStringLiteral("tamamlayici_id"), grup.toLongLong());
            ASSERT_GE(r, 0);
            f.grdTamamlayici->setCurrentIndex(f.grdTamamlayiciModel->index(r, 0));
            f.grdTamamlayiciDblClick();
        },
        [&] { m_sayfa.tamamlayicilar(kod); }));
    QStringList bulunan = sutun(m_sayfa.sonuc(), QStringLiteral("stok_kodu"));
    bulunan.sort();
    // Sorted, because the search need not return the members in code order.
    EXPECT_EQ(bulunan, sutun(u, QStringLiteral("stok_kodu")));
    EXPECT_TRUE(m_sayfa.edtTamamlayici->text().isEmpty());
    EXPECT_TRUE(m_sayfa.edtHizliArama->text().isEmpty());
}

// Group maintenance: refusals without message, the delete question, a new complements member
// without a group, and a member whose name follows the stock card.
TEST_F(UrunBilgisiTest, GrupTanimKurallari)
{
    TfrmGrupTanim f(*m_db, TGrupTanimi::Muadil);
    // The window lives on the stack, so it must not delete itself when it closes.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    const int gruplar = f.grdGrupModel->rowCount();
    f.grupEkle();
    // Saving with an empty name is refused silently: the form stays in adding mode.
    f.grupKaydet(); // empty name
    EXPECT_EQ(f.grupDurumu(), TfrmGrupTanim::Ekleme);
    f.edtGrup->setText(QStringLiteral("AAA TEST GRUBU"));
    f.grupKaydet();
    EXPECT_EQ(f.grupDurumu(), TfrmGrupTanim::Gezinme);
    EXPECT_EQ(f.grdGrupModel->rowCount(), gruplar + 1);
    EXPECT_EQ(f.grdUyeModel->rowCount(), 0);
    const qint64 grup = f.seciliGrup();

    f.uyeEkle();
    f.edtStokKodu->setText(QStringLiteral("YOK-KOD"));
    // A code not found in the stock master is refused the same way.
    f.uyeKaydet(); // not in the stock master
    EXPECT_EQ(f.uyeDurumu(), TfrmGrupTanim::Ekleme);
    const QString kod = deger(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT"));
    f.edtStokKodu->setText(kod);
    f.uyeKaydet();
    ASSERT_EQ(f.grdUyeModel->rowCount(), 1);
    // Column 1 shows the name taken from the stock card, not anything typed.
    EXPECT_EQ(f.grdUyeModel->index(0, 1).data().toString(),
              deger(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = :K"), {{QStringLiteral("K"), kod}}));

    // The next question is answered No, so the group must stay selected and in place.
    m_etkilesim.cevapla({false});
    f.grupSil();
    EXPECT_EQ(m_etkilesim.sorular(), QStringList{QStringLiteral("Kayıt silinecek eminmisiniz....")});
    EXPECT_EQ(f.seciliGrup(), grup);
    m_etkilesim.cevapla({true});
    f.grupSil();
    EXPECT_EQ(f.grdGrupModel->rowCount(), gruplar);
    // Deleting the group removes its members too.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_muadil_urundetay WHERE muadil_id = :G"), {{QStringLiteral("G"), grup}}),
              QStringLiteral("0"));

    // The group lookup moves to the group by the start of its name.
    TRehber::setSecici([](TRehberListType, const QStringList &) { return QStringLiteral("aaa test"); });
    f.edtGrup->setText(QStringLiteral("AAA TEST 2"));
    f.grupEkle();
    f.edtGrup->setText(QStringLiteral("AAA TEST 2"));
    f.grupKaydet();
    f.grdGrup->setCurrentIndex(f.grdGrupModel->index(f.grdGrupModel->rowCount() - 1, 0));
    f.grupRehber();
    EXPECT_TRUE(f.grdGrupModel->index(f.grdGrup->currentIndex().row(), 0).data().toString().startsWith(QStringLiteral("AAA TEST")));
    // The default lookup is restored so later code does not get the replacement.
    TRehber::setSecici({});

    // With no complements groups left, adding a member has no group to belong to.
    executeSql(*m_db, QStringLiteral("DELETE FROM tb_tamamlayici_urundetay"));
    executeSql(*m_db, QStringLiteral("DELETE FROM tb_tamamlayici_urun"));
    TfrmGrupTanim t(*m_db, TGrupTanimi::Tamamlayici);
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    t.uyeEkle();
    // The add is refused with a message and the form stays in browsing mode.
    EXPECT_EQ(t.uyeDurumu(), TfrmGrupTanim::Gezinme);
    EXPECT_EQ(m_etkilesim.mesajlar().last(), QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."));
}

// Word corrections: the stored form, an existing word opened instead of duplicated, refusals and
// button states, and a saved correction found by the next search of the embedded engine.
TEST_F(UrunBilgisiTest, RobotKelimeKayitlari)
{
    // Words are stored folded to ASCII and upper case, for example "çöğüş" becomes "COGUS".
    EXPECT_EQ(robotKelimesi(QStringLiteral("ŞANZIMAN")), QStringLiteral("SANZIMAN"));
    EXPECT_EQ(robotKelimesi(QStringLiteral("çöğüş")), QStringLiteral("COGUS"));

    TfrmRobot f(*m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    const int satir = f.grdRobotModel->rowCount();
    // The form opens ready to add: save is enabled and add is disabled.
    EXPECT_EQ(f.durum(), TBaseForm::Ekleme);
    EXPECT_TRUE(f.btnKaydet->isEnabled());
    EXPECT_FALSE(f.btnKayitEkle->isEnabled());

    // An existing word becomes the edited record.
    f.edtDogru->setText(QStringLiteral("ŞANZIMAN"));
    // Leaving the field looks the word up; an existing word is loaded for editing instead of
    // becoming a duplicate.
    f.edtDogruExit();
    EXPECT_EQ(f.durum(), TBaseForm::Gezinme);
    EXPECT_EQ(f.edtYanlis->text(), QStringLiteral("SANSIMAN,SANZUMAN"));
    EXPECT_TRUE(f.btnKayitSil->isEnabled());
    EXPECT_FALSE(f.btnKaydet->isEnabled());

    // A new word: saving with empty wrong spellings is refused and stays in editing.
    const QString kod = deger(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT"));
    const QString ad = deger(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = :K"), {{QStringLiteral("K"), kod}});
    // The first word of a real item name, so a correction of it can later find that item.
    const QString kelime = ad.section(QLatin1Char(' '), 0, 0);
    ASSERT_GE(kelime.size(), 4);
    f.edtDogru->setText(kelime);
    f.edtDogruExit();
    EXPECT_EQ(f.durum(), TBaseForm::Ekleme);
    // Saving with the wrong-spellings field empty is refused and adds no row.
    f.kaydet();
    EXPECT_EQ(f.durum(), TBaseForm::Ekleme);
    EXPECT_EQ(f.grdRobotModel->rowCount(), satir);

    // Replacing the first two letters and appending "ZQ" gives a spelling that matches no item, so
    // the first search below returns nothing.
    const QString yanlis = QStringLiteral("QQ") + robotKelimesi(kelime).mid(2) + QStringLiteral("ZQ");
    // The misspelled word typed into the search page's quick search.
    const auto ara = [&](const QString &metin) {
        // Each search starts from a cleared page so that no earlier criterion remains.
        m_sayfa.temizle();
        m_sayfa.edtHizliArama->setText(metin);
        m_sayfa.bul();
        return m_sayfa.sonuc();
    };
    EXPECT_TRUE(ara(yanlis).isEmpty());
    f.edtYanlis->setText(yanlis);
    f.kaydet();
    EXPECT_EQ(f.grdRobotModel->rowCount(), satir + 1);
    EXPECT_TRUE(f.edtDogru->text().isEmpty());
    EXPECT_EQ(f.durum(), TBaseForm::Gezinme);
    EXPECT_FALSE(f.btnKayitSil->isEnabled());
    // After saving, the same misspelled search finds the item, because the embedded search engine
    // applies the stored correction.
    EXPECT_GE(ara(yanlis).findFirst(QStringLiteral("stok_kodu"), kod), 0);

    // Typing the same word again opens it; a delete answered No keeps it.
    f.edtDogru->setText(kelime.toLower());
    f.edtDogruExit();
    EXPECT_EQ(f.edtYanlis->text(), yanlis);
    m_etkilesim.cevapla({false});
    f.btnKayitSil->click();
    EXPECT_EQ(m_etkilesim.sorular().last(), QStringLiteral("Kayıt Silinecek eminmisiniz"));
    EXPECT_EQ(f.grdRobotModel->rowCount(), satir + 1);
}

// The view switch: catalogue view searches with ap_ListeNew and draws the pictures (decoded off
// the UI thread); switching back returns to ap_Liste; each switch searches.
TEST_F(UrunBilgisiTest, GorunumDegistir)
{
    QStringList prosedurler;
    // Records the procedure name of each command sent, so the test can check which searches ran.
    TQuery::setKomutIzleyici([&](const TGonderilenKomut &k) {
        if (!k.prosedur.isEmpty())
            prosedurler << k.prosedur;
    });
    // Searching for the first three characters of an item that has a picture gives the catalogue
    // view a picture to decode.
    m_sayfa.edtHizliArama->setText(deger(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE IMG = 1")).left(3));
    // The button's text names the view it switches to, so after switching to the catalogue view it
    // reads "Liste Görünüm".
    m_sayfa.btnGorunumClick();
    EXPECT_EQ(m_sayfa.btnGorunum->text(), QStringLiteral("Liste Görünüm"));
    EXPECT_EQ(m_sayfa.prosedur, QStringLiteral("ap_ListeNew"));
    ASSERT_GT(m_sayfa.sonuc().recordCount(), 0);
    const int sutun = m_sayfa.grdAramaModel->visibleColumnOf(QStringLiteral("STOK_IMG"));
    ASSERT_GE(sutun, 0);
    TResimDelegate *d = m_sayfa.resimDelegate();
    ASSERT_TRUE(d);
    m_sayfa.resize(1280, 720);
    // The page is shown and repainted so that the delegate is asked for the visible picture and
    // starts decoding it.
    m_sayfa.show();
    QCoreApplication::processEvents();
    m_sayfa.grdArama->scrollTo(m_sayfa.grdAramaModel->index(0, sutun));
    m_sayfa.grdArama->viewport()->repaint();
    // Waits for the decoding in the background to finish, with a limit of 5000; the decoded image
    // is then ready for the cell.
    ASSERT_TRUE(d->bekle(5000));
    const QModelIndex i = m_sayfa.grdAramaModel->index(0, sutun);
    EXPECT_FALSE(d->hazirResim(i).isNull());

    m_sayfa.btnGorunumClick();
    EXPECT_EQ(m_sayfa.btnGorunum->text(), QStringLiteral("Katalog Görünüm"));
    EXPECT_EQ(m_sayfa.prosedur, QStringLiteral("ap_Liste"));
    EXPECT_GE(m_sayfa.grdAramaModel->visibleColumnOf(QStringLiteral("IMG")), 0);
    TQuery::setKomutIzleyici({});
    // Exactly two search calls, one for each switch and in order; the filter ignores case and
    // keeps both names.
    EXPECT_EQ(prosedurler.filter(QStringLiteral("ap_Liste"), Qt::CaseInsensitive),
              (QStringList{QStringLiteral("ap_ListeNew"), QStringLiteral("ap_Liste")}));
}

TEST_F(UrunBilgisiTest, KatalogSayfasi)
{
    TKatalogSayfasi s;
    s.kur(*m_db);
    s.listeYukle();
    // The demo company holds at least three catalogue addresses, shown in a single column with its
    // own header.
    ASSERT_GE(s.grdKatalogModel->rowCount(), 3);
    EXPECT_EQ(s.grdKatalogModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Katalog Adresleri"));
    EXPECT_EQ(s.grdKatalogModel->columnCount(), 1);
    s.grdKatalog->setCurrentIndex(s.grdKatalogModel->index(0, 0));
    // A double-click opens the selected address; the interaction recorder captures it instead of
    // opening it.
    s.grdKatalogDblClick();
    ASSERT_EQ(m_etkilesim.adresler().size(), 1);
    EXPECT_TRUE(m_etkilesim.adresler().first().startsWith(QStringLiteral("https://")));
}

} // namespace
