// Banners, footer, scrolling text and the request form in the main window.
#include "app/AnaPencereOrtami.h"
#include "app/Reklamlar.h"
#include "app/SunucuIcerigi.h"
#include "app/TKayanYazi.h"
#include "app/TfrmIstekSikayet.h"
#include "app/TAltBant.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TRehber.h"
#include "server/Query.h"
#include "session/TBildirim.h"
#include "ModalPencere.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const TKullanici Bayi{"120.01.001", 1};
const TKullanici Temsilci{"P01", 0};

// BANNER_TEKRAR 3: load (1), advance (2), advance (3: fetched again, 1); 1 or less never fetches again.
TEST(ReklamListesi, CounterFetchesAgainAtRepeatValue)
{
    struct Durum
    {
        int tekrar;
        int tikSayisi;
        int getirme;
        int sayac;
        int konum;
    } durumlar[] = {
        {3, 1, 1, 1, 0}, {3, 2, 1, 2, 1}, {3, 3, 2, 1, 0}, {3, 5, 3, 1, 0},
        {1, 6, 1, 6, 2}, {0, 4, 1, 4, 0},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << "tekrar " << d.tekrar << ", tik " << d.tikSayisi);
        TReklamListesi l;
        int getirme = 0;
        l.getir = [&] {
            ++getirme;
            return QVector<TReklamSatiri>(3);
        };
        for (int i = 0; i < d.tikSayisi; ++i)
            l.tik(d.tekrar);
        EXPECT_EQ(getirme, d.getirme);
        EXPECT_EQ(l.sayac(), d.sayac);
        EXPECT_EQ(l.konum(), d.konum);
    }
}

TEST(ReklamListesi, ArrowsWrapForwardOnlyAndFailedFetchStaysUnloaded)
{
    TReklamListesi l;
    l.getir = [] { return QVector<TReklamSatiri>(2); };
    l.yukle();
    l.geri();
    EXPECT_EQ(l.konum(), 0); // no wrap backwards
    l.ileri();
    l.ileri();
    EXPECT_EQ(l.konum(), 0); // wraps forwards

    TReklamListesi bozuk;
    bozuk.getir = []() -> QVector<TReklamSatiri> { throw std::runtime_error("yok"); };
    EXPECT_THROW(bozuk.tik(3), std::runtime_error);
    EXPECT_FALSE(bozuk.yuklu());
    EXPECT_EQ(bozuk.gecerli(), nullptr);
}

TEST(ReklamListesi, DoubleClickTarget)
{
    struct Durum
    {
        const char *isLink, *arama, *marka, *link;
        TReklamTiklamasi::Tur tur;
    } durumlar[] = {
        {"A", "BALATA", "", "", TReklamTiklamasi::Arama},
        {"A", "", "AKSENTO", "", TReklamTiklamasi::Arama}, // brand only: empty text
        {"A", "", "", "https://x", TReklamTiklamasi::Yok},
        {"W", "BALATA", "", "", TReklamTiklamasi::Yok},    // a link row without its link
        {"W", "", "", "https://www.example.com/k", TReklamTiklamasi::Adres},
        {"W", "", "", "HTTP://www.example.com/k?a=1", TReklamTiklamasi::Adres},
        {"W", "", "", "www.example.com/k", TReklamTiklamasi::Adres}, // a web address without its scheme
        // Other schemes never reach the system's open handler.
        {"W", "", "", "file:///etc/passwd", TReklamTiklamasi::Yok},
        {"W", "", "", "javascript:alert(1)", TReklamTiklamasi::Yok},
        {"W", "", "", "C:\\Windows\\system32\\calc.exe", TReklamTiklamasi::Yok},
        {"W", "", "", "smb://sunucu/paylasim/a.exe", TReklamTiklamasi::Yok},
        {"W", "", "", "/usr/bin/xterm", TReklamTiklamasi::Yok},
        {"", "BALATA", "", "https://x", TReklamTiklamasi::Yok},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.isLink << "/" << d.arama << "/" << d.marka << "/" << d.link);
        TReklamSatiri s;
        s.isLink = QString::fromLatin1(d.isLink);
        s.aramaText = QString::fromLatin1(d.arama);
        s.marka = QString::fromLatin1(d.marka);
        s.link = QString::fromLatin1(d.link);
        EXPECT_EQ(reklamTiklamasi(s).tur, d.tur);
    }
    TReklamSatiri uzun;
    uzun.isLink = QStringLiteral("W");
    uzun.link = QStringLiteral("https://www.example.com/") + QString(400, QLatin1Char('a'));
    EXPECT_EQ(reklamTiklamasi(uzun).adres.size(), 300);
}

TEST(YuruyenYazi, EachTextOnceThenFetchedAgain)
{
    TYuruyenYaziListesi l;
    int getirme = 0;
    QVector<TYuruyenYaziListesi::Yazi> yazilar{{"bir", 5}, {"iki", 7}};
    l.getir = [&] {
        ++getirme;
        return yazilar;
    };
    QStringList gorulen;
    for (int i = 0; i < 5; ++i)
        gorulen << l.tik()->yazi;
    EXPECT_EQ(gorulen, QStringList({"bir", "iki", "bir", "iki", "bir"}));
    EXPECT_EQ(getirme, 3);
    yazilar.clear();
    EXPECT_EQ(l.tik()->yazi, "iki"); // the list on hand runs to its end first
    EXPECT_EQ(l.tik(), nullptr);
    EXPECT_EQ(l.tik(), nullptr); // an empty list is asked again at every tick
    EXPECT_EQ(getirme, 5);
}

class Reklamlar : public TAnaPencereOrtami
{
protected:
    void SetUp() override
    {
        TAnaPencereOrtami::SetUp();
        TRehber::setSecici([](TRehberListType, const QStringList &) { return QStringLiteral("120.01.001"); });
    }
    void TearDown() override
    {
        TAnaPencereOrtami::TearDown();
        TRehber::setSecici({});
    }
    qint64 sayi(const QString &sql)
    {
        auto c = CompanyDb::openEmbedded(sirket);
        return openQuery(*c, sql).asInteger(QStringLiteral("N"));
    }
    void sql(const QString &komut)
    {
        auto c = CompanyDb::openEmbedded(sirket);
        executeSql(*c, komut);
    }
    void ciftTikla(QWidget *w) { QTest::mouseDClick(w, Qt::LeftButton); }
};

// After login the banners and the footer show the server's first pictures; a search banner runs
// the search with its text or brand and empties the boxes, a link banner opens its page, and the
// timer runs again afterwards.
TEST_F(Reklamlar, BannersFromServerAndTheirDoubleClick)
{
    ASSERT_TRUE(baslat(Bayi));
    TSunucuIcerigi &ic = *frm->icerik();
    TAramaSayfasi *a = frm->tabArama;
    ASSERT_TRUE(ic.solBanner.yuklu());
    EXPECT_EQ(ic.solBanner.gecerli()->inckeyno, 1);
    EXPECT_EQ(ic.sagBanner.gecerli()->inckeyno, 11);
    EXPECT_EQ(ic.footer.gecerli()->inckeyno, 22); // the footer runs by descending key
    EXPECT_FALSE(a->imgBanner->pixmap().isNull());
    EXPECT_FALSE(frm->pnlFooter->imgFooter->pixmap().isNull());
    EXPECT_TRUE(a->ledHaber->text().isEmpty());

    // Left 1: "BALATA" without a brand.
    QSignalSpy arama(&TBildirim::ornek(), &TBildirim::reklamAramasiIstendi);
    ciftTikla(a->imgBanner);
    ASSERT_EQ(arama.count(), 1);
    EXPECT_EQ(a->gecmis().kayit(TAramaGecmisi::Boyut - 1).metin, "BALATA");
    EXPECT_TRUE(a->edtHizliArama->text().isEmpty());
    EXPECT_TRUE(a->cmbMarka->currentText().isEmpty());
    EXPECT_TRUE(frm->tmrBanner->isActive());

    // Forward: left 2 is a brand-only banner, right 12 text and brand.
    a->btnBannerIleri->click();
    EXPECT_EQ(ic.solBanner.gecerli()->inckeyno, 2);
    EXPECT_EQ(ic.sagBanner.gecerli()->inckeyno, 12);
    ciftTikla(a->imgBanner);
    EXPECT_EQ(a->gecmis().kayit(TAramaGecmisi::Boyut - 1).marka, "BORVENTA");
    EXPECT_TRUE(a->gecmis().kayit(TAramaGecmisi::Boyut - 1).metin.isEmpty());
    EXPECT_TRUE(a->cmbMarka->currentText().isEmpty());

    // Left 3 opens the catalogue page; the footer's link row likewise.
    a->btnBannerIleri->click();
    ciftTikla(a->imgBanner);
    frm->pnlFooter->btnFooterIleri->click();
    EXPECT_EQ(ic.footer.gecerli()->inckeyno, 21);
    ciftTikla(frm->pnlFooter->imgFooter);
    EXPECT_EQ(kayit.kayitlar.last().metin, "https://www.example.com/kargo");
    bool katalog = false;
    for (const auto &k : kayit.kayitlar)
        katalog |= k.tur == TKayitliEtkilesim::Tur::Adres && k.metin == "https://www.example.com/katalog";
    EXPECT_TRUE(katalog);
    EXPECT_TRUE(frm->tmrFooter->isActive());
    EXPECT_EQ(arama.count(), 2);
}

// The arrows act only when both banner lists are loaded.
TEST_F(Reklamlar, BannerArrowsNeedBothLists)
{
    sql("UPDATE TB_AYARLAR SET USTBANNER = 'H'");
    ASSERT_TRUE(baslat(Bayi));
    TSunucuIcerigi &ic = *frm->icerik();
    ic.solBanner.yukle();
    frm->tabArama->btnBannerIleri->click();
    EXPECT_EQ(ic.solBanner.konum(), 0);
    ic.sagBanner.yukle();
    frm->tabArama->btnBannerIleri->click();
    EXPECT_EQ(ic.solBanner.konum(), 1);
}

// The scrolling line: nothing in the first 30 seconds, then the texts for this dealer in order,
// each for its own seconds at the company's scroll delay.
TEST_F(Reklamlar, ScrollingTextForTheSession)
{
    struct Durum
    {
        TKullanici kim;
        QStringList yazilar;
    } durumlar[] = {
        {Bayi, {"Siparişleriniz saat", "Fren Haftası", "Sayın bayimiz, cari", "Siparişleriniz saat"}},
        {Temsilci, {"Siparişleriniz saat", "Plasiyerler:", "Siparişleriniz saat"}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.kim.kod);
        frm.reset();
        kullanici = TProgramUser();
        ASSERT_TRUE(baslat(d.kim));
        TKayanYazi *y = frm->icerik()->kayanYazi;
        EXPECT_EQ(frm->tmrYuruyenYazi->interval(), 30000);
        EXPECT_TRUE(y->metin().isEmpty());
        for (const QString &bas : d.yazilar) {
            frm->tmrYuruyenYaziTimer();
            EXPECT_TRUE(y->metin().startsWith(bas)) << y->metin().toStdString();
        }
        EXPECT_TRUE(y->calisiyor());
        EXPECT_EQ(y->gecikme(), frm->ayar().YaziHizi);
        EXPECT_EQ(frm->tmrYuruyenYazi->interval(), 20000);
        EXPECT_TRUE(frm->tmrYuruyenYazi->isActive());
        EXPECT_EQ(frm->tabArama->ledHaber->toolTip(), y->metin());
    }
}

// "İstek Öneri": an empty text is refused and the window stays; spaces are a message as typed;
// a representative writes for the working customer under the rep code.
TEST_F(Reklamlar, RequestForm)
{
    struct Durum
    {
        TKullanici kim;
        QString metin;
        const char *kayitId;
        bool yazildi;
    } durumlar[] = {
        {Bayi, "", "", false},
        {Bayi, "   ", "120.01.001", true},
        {Temsilci, "Katalogda görsel eksik.", "P01", true},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.metin.toStdString());
        frm.reset();
        kullanici = TProgramUser();
        kayit.kayitlar.clear();
        sql("DELETE FROM TB_ISTEKSIKAYET");
        ASSERT_TRUE(baslat(d.kim));
        bool kapandi = false;
        EXPECT_TRUE(pencereyle<TfrmIstekSikayet>(
            [&](TfrmIstekSikayet &f) {
                f.mmMesaj->setPlainText(d.metin);
                f.mmMesaj->moveCursor(QTextCursor::End);
                QTest::keyClick(f.mmMesaj, Qt::Key_Return);
                EXPECT_EQ(f.mmMesaj->toPlainText(), d.metin); // Enter adds no line
                f.btnGonder->click();
                kapandi = !f.isVisible();
            },
            [&] { frm->btnIstekSikayet->trigger(); }));
        EXPECT_EQ(kapandi, d.yazildi);
        EXPECT_EQ(kayit.mesajlar().contains("Mesaj Boş geçilemez"), !d.yazildi);
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) AS N FROM TB_ISTEKSIKAYET WHERE CARI_KOD = '120.01.001' AND "
                                      "KAYITID = '%1' AND MESSAGE = '%2'")
                           .arg(QString::fromLatin1(d.kayitId), d.metin)),
                  d.yazildi ? 1 : 0);
    }
}

} // namespace
