// The search page on a copy of the demo company: criteria rule, result grid, log and history.
#include "DemoSirket.h"
#include "session/TProgramUser.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaKurallari.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/YazarkenArama.h"
#include "common/KayitliEtkilesim.h"
#include "server/Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AramaSayfasi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database file sits inside m_dir, so it goes away when the fixture's temporary
        // directory is destroyed.
        const QString f = m_dir.filePath(QStringLiteral("arama.db"));
        // ASSERT_TRUE inside SetUp ends the setup at once if the copy fails, and the test body is
        // then not run.
        ASSERT_TRUE(demoSirketKopyala(f));
        m_db = CompanyDb::openEmbedded(f);
        // The user takes the lowest CARI_KOD, and MetinAramasiGrideDolarVeBirKayitYazar expects
        // this value back in the log's KULLID column.
        m_user.CariKodu = openQuery(*m_db, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1"))
                              .cell(0, 0)
                              .toString();
        // Terminal number 3 is read back from TERMINALNO in the log row.
        m_user.TerninalNo = 3;
        // The user fields are filled before kur is called; the profile string given here is the
        // same one the tests later pass to grupParametreleri.
        m_sayfa.kur(*m_db, m_user, QStringLiteral("Pirendo"));
        // A fixed clock for active minutes, so every log row's AKTIFSURE is exactly 7.
        m_sayfa.aktifDakika = [] { return 7; };
        // Some text that finds rows: the first item's code.
        m_kod = openQuery(*m_db, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY ID LIMIT 1"))
                    .cell(0, 0)
                    .toString();
    }
    // Counts every row in TB_ARAMA; tests take the count before and after a step to tell whether
    // that step wrote a search log.
    qint64 logSayisi() { return openQuery(*m_db, QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).cell(0, 0).toLongLong(); }
    // setText does not emit textEdited, so the text reaches bul() exactly as given, with no
    // upper-casing; MetinBuyukHarfVeKirpilmadanGider emits textEdited by hand when it needs the
    // typing path.
    void ara(const QString &metin)
    {
        m_sayfa.edtHizliArama->setText(metin);
        m_sayfa.bul();
    }

    // This is declared first so it is destroyed last, after the page and the connection that use
    // the file inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> m_db;
    TProgramUser m_user;
    // The page is declared after m_db, so it is destroyed before the connection it was set up on.
    TAramaSayfasi m_sayfa;
    TKayitliEtkilesim m_etkilesim;
    QString m_kod;
};

// With no criterion set, bul() only shows the rule message: nothing is queried or logged and
// nothing enters the history.
TEST_F(AramaSayfasi, KriterYokkenHicbirSeyCalismazVeKaydedilmez)
{
    const qint64 once = logSayisi();
    m_sayfa.bul();
    EXPECT_EQ(m_etkilesim.mesajlar(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
    // The message is shown with type 1.
    EXPECT_EQ(m_etkilesim.son()->mesajTuru, 1);
    EXPECT_EQ(logSayisi(), once);
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0);
    // The search button stays enabled after the rejected search, so the next search can run.
    EXPECT_TRUE(m_sayfa.btnBul->isEnabled());
    // History slot 3 holds the newest entry; an empty Kayit there means nothing was added.
    EXPECT_EQ(m_sayfa.gecmis().kayit(3), TAramaGecmisi::Kayit{});
}

TEST_F(AramaSayfasi, MetinAramasiGrideDolarVeBirKayitYazar)
{
    const qint64 once = logSayisi();
    ara(m_kod);
    // The row count is taken first, because the log's SONUC must equal it.
    const int satir = m_sayfa.grdAramaModel->rowCount();
    EXPECT_GT(satir, 0);
    EXPECT_TRUE(m_etkilesim.mesajlar().isEmpty());
    ASSERT_EQ(logSayisi(), once + 1);
    const TRecordSet log = openQuery(*m_db, QStringLiteral("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE "
                                                           "FROM TB_ARAMA ORDER BY ID DESC LIMIT 1"));
    EXPECT_EQ(log.cell(0, 0).toString(), m_user.CariKodu);
    EXPECT_EQ(log.cell(0, 1).toInt(), 3);
    // KISIT1 writes each criterion as "[caption]->{value} ", with a trailing space after each one.
    EXPECT_EQ(log.cell(0, 2).toString(), QStringLiteral("[Hızlı Arama]->{") + m_kod + QStringLiteral("} "));
    EXPECT_EQ(log.cell(0, 3).toInt(), satir);
    // The 7 comes from the aktifDakika stub in SetUp.
    EXPECT_EQ(log.cell(0, 4).toDouble(), 7.0);
    EXPECT_TRUE(m_sayfa.btnBul->isEnabled());
}

TEST_F(AramaSayfasi, BulunamayanAramaMesajVerirVeSifirlaKaydedilir)
{
    // The page is on screen: the search shows its message there.
    m_sayfa.show();
    int gizlemeler = 0;
    // Counts the hides of the wait window; after three searches, one of which throws, the count
    // must be 3.
    m_sayfa.beklemePenceresiGizle = [&gizlemeler] { ++gizlemeler; };
    // The campaign box adds " Kampanyalı " to the not-found message and "[Kampanya]->{x} " to
    // KISIT1.
    m_sayfa.chkKmp->setChecked(true);
    ara(QStringLiteral("QQZZXXQQ"));
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0);
    EXPECT_EQ(m_etkilesim.mesajlar(),
              QStringList{QStringLiteral(" Kampanyalı  QQZZXXQQ aramalı  ürün bulunamadı.. ")});
    // Column 1 is KISIT1; SONUC is selected but not checked here.
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT SONUC, KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 1),
              QStringLiteral("[Hızlı Arama]->{QQZZXXQQ} [Kampanya]->{x} "));
    EXPECT_EQ(gizlemeler, 1);

    // A page that is no longer on screen says nothing; the search is still logged.
    m_sayfa.hide();
    m_etkilesim.temizle();
    const qint64 once = logSayisi();
    ara(QStringLiteral("QQZZXXQQ"));
    EXPECT_TRUE(m_etkilesim.mesajlar().isEmpty());
    EXPECT_EQ(logSayisi(), once + 1);

    // A failing search still hides the wait window and gives the button back.
    executeSql(*m_db, QStringLiteral("DROP TABLE TB_ARAMA"));
    EXPECT_ANY_THROW(ara(QStringLiteral("QQZZXXQQ")));
    EXPECT_EQ(gizlemeler, 3);
    EXPECT_TRUE(m_sayfa.btnBul->isEnabled());
}

TEST_F(AramaSayfasi, BesAramadanSonDorduKalirGeriAdimlarDoner)
{
    // The history keeps four entries, so five searches push A1 out: slot 0 is the oldest (A2) and
    // slot 3 the newest (A5).
    for (const char *m : {"A1", "A2", "A3", "A4", "A5"})
        ara(QString::fromLatin1(m));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_sayfa.gecmis().kayit(i).metin, QStringLiteral("A%1").arg(i + 2));
    QStringList adimlar;
    for (int i = 0; i < 5; ++i) {
        // Each step goes back one entry from the newest and puts its text in the box; after the
        // oldest (A2) it wraps around to A5.
        m_sayfa.oncekiArama();
        adimlar << m_sayfa.edtHizliArama->text();
    }
    EXPECT_EQ(adimlar, (QStringList{"A5", "A4", "A3", "A2", "A5"}));
}

TEST_F(AramaSayfasi, MetinBuyukHarfVeKirpilmadanGider)
{
    // Typing turns the text to upper case; the search sends it as it stands, spaces included.
    m_sayfa.edtHizliArama->setText(QString());
    // textEdited is emitted by hand as if the user had typed; the page's handler turns "fren "
    // into "FREN " and keeps the trailing space.
    m_sayfa.edtHizliArama->textEdited(QStringLiteral("fren "));
    EXPECT_EQ(m_sayfa.edtHizliArama->text(), QStringLiteral("FREN "));
    m_sayfa.bul();
    // The history and the log both keep the trailing space, so the text is not trimmed.
    EXPECT_EQ(m_sayfa.gecmis().kayit(3).metin, QStringLiteral("FREN "));
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 0),
              QStringLiteral("[Hızlı Arama]->{FREN } "));
}

TEST_F(AramaSayfasi, YalnizStoktaOlmayanBulanAramaKaydaIsaretlenir)
{
    // Purchasing reads these from the log: rows found, none of them in stock in any state column.
    auto sonKisit = [this] {
        return openQuery(*m_db, QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 0).toString();
    };
    // Every item gets, in all three state columns, values that the page counts as not in stock.
    executeSql(*m_db, QStringLiteral("UPDATE TB_STOKSABIT SET STOK_DURUM = '5YOK', STOK_DURUM1 = '3YOL', "
                                     "STOK_DURUM2 = '4SU'"));
    // Every row found is then out of stock, so the log row gains "[Stokta Yok]->{x} ".
    ara(m_kod);
    ASSERT_GT(m_sayfa.grdAramaModel->rowCount(), 0);
    EXPECT_EQ(sonKisit(), QStringLiteral("[Hızlı Arama]->{") + m_kod + QStringLiteral("} [Stokta Yok]->{x} "));

    // One row with stock in a branch column is enough; a search that found nothing is no such mark.
    executeSql(*m_db, QStringLiteral("UPDATE TB_STOKSABIT SET STOK_DURUM1 = '2KRT' WHERE STOK_KODU = :K"),
               {{QStringLiteral("K"), m_kod}});
    ara(m_kod);
    EXPECT_EQ(sonKisit(), QStringLiteral("[Hızlı Arama]->{") + m_kod + QStringLiteral("} "));
    // A search that finds no rows has no row in stock either, yet it still gets no mark.
    ara(QStringLiteral("QQZZXXQQ"));
    EXPECT_EQ(sonKisit(), QStringLiteral("[Hızlı Arama]->{QQZZXXQQ} "));
}

TEST_F(AramaSayfasi, YazarkenSonuclarDuraklamadaGelirOturaninKaydiTutulur)
{
    // Short delays keep the test fast: the typed search runs after a 20 ms pause, and its result
    // is logged after 200 ms.
    m_sayfa.yazarkenGecikme = 20;
    m_sayfa.yazarkenKayitGecikme = 200;
    const qint64 once = logSayisi();

    // Off: typing alone searches nothing.
    m_sayfa.setYazarkenAra(false);
    // keyClicks sends real key events; with typing-search off, nothing runs even after 150 ms,
    // well past the 20 ms pause.
    QTest::keyClicks(m_sayfa.edtHizliArama, m_kod.left(4).toLower());
    QTest::qWait(150);
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0);

    // On: one letter waits for the second; then the rows come, the typing stays in the box, no
    // message; the search is logged once its result has stood, as typed (upper case).
    m_sayfa.setYazarkenAra(true);
    m_sayfa.edtHizliArama->clear();
    // A single character does not start a search, even after the pause has passed.
    QTest::keyClicks(m_sayfa.edtHizliArama, m_kod.left(1).toLower());
    QTest::qWait(150);
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0);
    QTest::keyClicks(m_sayfa.edtHizliArama, m_kod.mid(1).toLower());
    // QTRY keeps processing events while it waits, so the pause timer fires and the worker's
    // answer reaches the grid.
    QTRY_VERIFY_WITH_TIMEOUT(m_sayfa.grdAramaModel->rowCount() > 0, 5000);
    EXPECT_EQ(m_sayfa.satirAlani(0, QStringLiteral("stok_kodu")), m_kod);
    // The grid does not take the focus, so the user can go on typing in the box.
    EXPECT_FALSE(m_sayfa.grdArama->hasFocus());
    EXPECT_TRUE(m_etkilesim.mesajlar().isEmpty());
    // Right after the rows arrive nothing is logged yet; the row comes only after
    // yazarkenKayitGecikme has passed.
    EXPECT_EQ(logSayisi(), once);
    QTRY_COMPARE_WITH_TIMEOUT(logSayisi(), once + 1, 5000);
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 0),
              QStringLiteral("[Hızlı Arama]->{") + m_kod + QStringLiteral("} "));
    // The letters were typed in lower case but are stored upper-cased, so they equal m_kod.
    EXPECT_EQ(m_sayfa.gecmis().kayit(3).metin, m_kod);

    // Nothing found: a note beside the result tabs instead of a message; the box emptied clears.
    QTest::keyClicks(m_sayfa.edtHizliArama, QStringLiteral("QQZZ"));
    // The not-found note uses lblKayitSiniri, the same label as the row-cap note. isVisibleTo is
    // used because the page itself is not shown.
    QTRY_VERIFY_WITH_TIMEOUT(m_sayfa.lblKayitSiniri->isVisibleTo(&m_sayfa), 5000);
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0);
    EXPECT_TRUE(m_sayfa.lblKayitSiniri->text().contains(QStringLiteral("ürün bulunamadı")));
    EXPECT_TRUE(m_etkilesim.mesajlar().isEmpty());
    // Selecting all and pressing Backspace is a user edit that empties the box, and that hides the
    // note.
    m_sayfa.edtHizliArama->selectAll();
    QTest::keyClick(m_sayfa.edtHizliArama, Qt::Key_Backspace);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sayfa.lblKayitSiniri->isVisibleTo(&m_sayfa), 5000);
}

TEST_F(AramaSayfasi, EnterAramasiYazarkenGelecekSonucuGecersizKilar)
{
    // A typed search is on its way when Enter searches something else: Enter's result stays.
    m_sayfa.edtHizliArama->setText(QStringLiteral("QQZZXXQQ"));
    // Starts a typed search for a non-matching text without the pause; ara then runs a direct
    // search for the code.
    m_sayfa.yazarkenBul();
    ara(m_kod);
    const int satir = m_sayfa.grdAramaModel->rowCount();
    ASSERT_GT(satir, 0);
    // bekle waits for the worker to finish, so the stale answer for QQZZXXQQ has been produced by
    // now.
    ASSERT_TRUE(m_sayfa.yazarken()->bekle(5000));
    // Gives any answer still in the event queue time to arrive, before checking that Enter's rows
    // were not replaced.
    QTest::qWait(50);
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), satir);
    EXPECT_EQ(m_sayfa.satirAlani(0, QStringLiteral("stok_kodu")), m_kod);

    // Down arrow while a typed search waits for its pause: searched at once, as Enter does.
    m_sayfa.yazarkenGecikme = 60000;
    m_sayfa.edtHizliArama->clear();
    const qint64 once = logSayisi();
    QTest::keyClicks(m_sayfa.edtHizliArama, QStringLiteral("QQZZXXQQ"));
    // The Down key runs the search at once: the grid is empty because nothing matches, and the log
    // row is already written.
    QTest::keyClick(m_sayfa.edtHizliArama, Qt::Key_Down);
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0);
    EXPECT_EQ(logSayisi(), once + 1);
}

TEST_F(AramaSayfasi, YazarkenAramadaGecilenIstekCalismazCevabiAtilir)
{
    // The first request holds the worker; the second is overtaken while it waits, the first while
    // it runs: only the third answers, and the second never ran.
    TYazarkenArama y;
    const QString dosya = m_db->settings().databaseFile;
    // The worker opens its own connection to the same database file through this binder; the
    // second half of the test shows it opens one again after a failure.
    y.setBaglayici([dosya] { return CompanyDb::openExisting(dosya); });
    QList<quint64> cevaplar;
    // Records the request number of each answer that arrives.
    QObject::connect(&y, &TYazarkenArama::bulundu, [&](quint64 no, const TRecordSet &) { cevaplar << no; });
    // basladi signals that the first request is running in the worker; birinci holds that request
    // there until it is released.
    QSemaphore basladi, birinci;
    auto sorgu = [](const QString &metin) {
        return [metin](TConnection &c) {
            return openQuery(c, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE STOK_KODU = :K"),
                             {{QStringLiteral("K"), metin}});
        };
    };
    // The first request blocks inside the worker, so the next two requests are queued while it
    // runs.
    y.iste([&basladi, &birinci, ilk = sorgu(m_kod)](TConnection &c) {
        basladi.release();
        birinci.acquire();
        return ilk(c);
    });
    ASSERT_TRUE(basladi.tryAcquire(1, 5000));
    // This request is overtaken by the third one while it is still waiting, so it never runs.
    y.iste(sorgu(m_kod));
    // iste returns the request's number; only this number may appear among the answers.
    const quint64 ucuncu = y.iste(sorgu(m_kod));
    birinci.release();
    ASSERT_TRUE(y.bekle(5000));
    QTRY_COMPARE_WITH_TIMEOUT(cevaplar, QList<quint64>{ucuncu}, 5000);
    // calisan counts the requests that actually ran: the first and the third, so 2.
    EXPECT_EQ(y.calisan(), 2);

    // A failing search answers with its reason; the next one opens the connection again.
    QList<QString> hatalar;
    QObject::connect(&y, &TYazarkenArama::hata, [&](quint64, const QString &m) { hatalar << m; });
    // The bad column makes the query fail; hata carries the database error text, which names the
    // column.
    y.iste([](TConnection &c) { return openQuery(c, QStringLiteral("SELECT YOK_BOYLE_KOLON FROM TB_STOKSABIT")); });
    QTRY_COMPARE_WITH_TIMEOUT(hatalar.size(), 1, 5000);
    EXPECT_TRUE(hatalar.front().contains(QStringLiteral("YOK_BOYLE_KOLON"))) << hatalar.front().toStdString();
    // The request after the failure succeeds, and its number is the second answer received.
    const quint64 son = y.iste(sorgu(m_kod));
    QTRY_COMPARE_WITH_TIMEOUT(cevaplar.size(), 2, 5000);
    EXPECT_EQ(cevaplar.back(), son);
}

TEST_F(AramaSayfasi, MuadilAramasiKaydedilirAmaGecmiseGirmez)
{
    const qint64 once = logSayisi();
    // A search through edtMuadil writes a log row, but history slot 3 stays empty.
    m_sayfa.edtMuadil->setText(QStringLiteral("X"));
    m_sayfa.bul();
    EXPECT_EQ(logSayisi(), once + 1);
    EXPECT_EQ(m_sayfa.gecmis().kayit(3), TAramaGecmisi::Kayit{});
}

TEST_F(AramaSayfasi, ListelerYuklenirIlkDurumSayilir)
{
    // Fills the combo boxes from the database; the first item of cmbMarka is an empty text, and no
    // item starts selected.
    m_sayfa.listeleriYukle();
    ASSERT_GT(m_sayfa.cmbMarka->count(), 1);
    EXPECT_EQ(m_sayfa.cmbMarka->itemText(0), QString());
    EXPECT_EQ(m_sayfa.cmbMarka->currentIndex(), -1);
    ASSERT_GT(m_sayfa.cmbAna->count(), 1);
    // With nothing selected, the page has no criterion.
    EXPECT_FALSE(AramaKurallari::kriterVar(m_sayfa.kriter()));
    // Selecting the empty first entry of cmbDurum already counts as a criterion (any state), and
    // its stokDurum becomes a single space.
    m_sayfa.cmbDurum->setCurrentIndex(0);
    const TAramaKriteri k = m_sayfa.kriter();
    EXPECT_TRUE(AramaKurallari::kriterVar(k));
    EXPECT_EQ(AramaKurallari::grupParametreleri(k, QStringLiteral("Pirendo")).stokDurum, QStringLiteral(" "));
    m_sayfa.cmbAna->setCurrentIndex(0);
    // Index 0 of cmbAna gives an empty anaGrup; index 1 gives that item's data with a trailing %.
    EXPECT_EQ(AramaKurallari::grupParametreleri(m_sayfa.kriter(), QStringLiteral("Pirendo")).anaGrup, QString());
    m_sayfa.cmbAna->setCurrentIndex(1);
    EXPECT_EQ(AramaKurallari::grupParametreleri(m_sayfa.kriter(), QStringLiteral("Pirendo")).anaGrup,
              m_sayfa.cmbAna->itemData(1).toString() + QStringLiteral("%"));
    // temizle resets every criterion, so the page again has none.
    m_sayfa.temizle();
    EXPECT_FALSE(AramaKurallari::kriterVar(m_sayfa.kriter()));
}

// Enter in any criterion runs the search, as in the quick-search box; an open list keeps Enter.
TEST_F(AramaSayfasi, EnterHerKriterdenAramayiBaslatir)
{
    m_sayfa.show();
    m_sayfa.listeleriYukle();
    m_sayfa.chkKmp->setChecked(true);
    m_sayfa.edtHizliArama->setText(m_kod);
    // Each criterion widget must write exactly one log row for Return and one for keypad Enter.
    const std::initializer_list<QWidget *> kriterler = {
        m_sayfa.cmbMarka, m_sayfa.cmbAracMarka, m_sayfa.cmbModel,   m_sayfa.cmbAna,         m_sayfa.cmbAlt1,
        m_sayfa.cmbAlt2,  m_sayfa.cmbDurum,     m_sayfa.chkKmp,     m_sayfa.chkYeni,        m_sayfa.chkLDYedek,
        m_sayfa.edtOrjinalKodu, m_sayfa.edtGrupKodu};
    for (QWidget *w : kriterler) {
        const qint64 once = logSayisi();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(logSayisi(), once + 1) << w->objectName().toStdString();
        const qint64 sonra = logSayisi();
        QTest::keyClick(w, Qt::Key_Enter);
        EXPECT_EQ(logSayisi(), sonra + 1) << w->objectName().toStdString();
    }
    // Shift+Enter or another key searches nothing.
    const qint64 once = logSayisi();
    // Return with Shift held, or a plain letter key, must not start a search.
    QTest::keyClick(m_sayfa.cmbMarka, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(m_sayfa.chkYeni, Qt::Key_A);
    EXPECT_EQ(logSayisi(), once);
}

// Punctuation alone is no text: alone it is the no-criterion rule, beside a criterion it drops out.
TEST_F(AramaSayfasi, YalnizNoktalamaMetinSayilmaz)
{
    // Texts made only of %, _, -, ' and spaces count as no text at all: the rule message, no rows
    // and no log row.
    for (const char *m : {"%", "_", "-", "'", " %_-' ", "%%%"}) {
        m_etkilesim.temizle();
        const qint64 once = logSayisi();
        ara(QString::fromLatin1(m));
        EXPECT_EQ(m_etkilesim.mesajlar(), QStringList{AramaKurallari::KriterYok}) << m;
        EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), 0) << m;
        EXPECT_EQ(logSayisi(), once) << m;
    }
    m_sayfa.chkKmp->setChecked(true);
    // With the campaign box checked, an empty text gives the baseline set of campaign rows.
    ara(QString());
    const int kampanyalar = m_sayfa.grdAramaModel->rowCount();
    // "%" is dropped from the search, so the rows are the same and the log shows only the
    // campaign.
    ara(QStringLiteral("%"));
    EXPECT_EQ(m_sayfa.grdAramaModel->rowCount(), kampanyalar);
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 0),
              QStringLiteral("[Kampanya]->{x} "));
    // A text with a letter or digit in it is a text.
    ara(QStringLiteral("%") + m_kod + QStringLiteral("%"));
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 0),
              QStringLiteral("[Hızlı Arama]->{%") + m_kod + QStringLiteral("%} [Kampanya]->{x} "));
}

// A match larger than the row cap says so beside the result tabs; the log keeps the real count.
TEST(AramaSiniri, IlkBinKayitToplamiyleGosterilirVeLogaGercekSayiYazilir)
{
    QTemporaryDir dir;
    auto db = CompanyDb::openEmbedded(dir.filePath(QStringLiteral("buyuk.db")));
    // 1500 seeded items are more than EnFazlaSatir, which the label text shows as 1.000.
    CompanyDb::seed(*db, 1500);
    TKayitliEtkilesim etkilesim;
    TProgramUser user;
    user.CariKodu = openQuery(*db, QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT")).cell(0, 0).toString();
    user.TerninalNo = 1;
    TAramaSayfasi sayfa;
    // The profile string here is empty.
    sayfa.kur(*db, user, QString());
    sayfa.show();
    const qint64 hepsi = openQuery(*db, QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")).cell(0, 0).toLongLong();
    ASSERT_GT(hepsi, AramaKurallari::EnFazlaSatir);

    sayfa.cmbDurum->setCurrentIndex(0); // any state: every item
    sayfa.bul();
    // The grid holds exactly the cap; the label gives the full total in locale format, and the
    // log's SONUC is the real total, not the rows shown.
    EXPECT_EQ(sayfa.grdAramaModel->rowCount(), AramaKurallari::EnFazlaSatir);
    EXPECT_TRUE(sayfa.lblKayitSiniri->isVisible());
    EXPECT_EQ(sayfa.lblKayitSiniri->text(),
              QStringLiteral("İlk 1.000 kayıt gösteriliyor (toplam %1)").arg(QLocale().toString(hepsi)));
    auto sonLog = [&db] {
        return openQuery(*db, QStringLiteral("SELECT SONUC FROM TB_ARAMA ORDER BY ID DESC LIMIT 1")).cell(0, 0).toLongLong();
    };
    EXPECT_EQ(sonLog(), hepsi);

    // Under the cap nothing is said and the log has the rows.
    sayfa.edtHizliArama->setText(sayfa.grdAramaModel->alan(0, QStringLiteral("stok_kodu")).toString());
    sayfa.bul();
    EXPECT_LT(sayfa.grdAramaModel->rowCount(), AramaKurallari::EnFazlaSatir);
    EXPECT_FALSE(sayfa.lblKayitSiniri->isVisible());
    EXPECT_EQ(sonLog(), sayfa.grdAramaModel->rowCount());

    // A server whose procedure reports no total: exactly the cap means there may be more.
    EXPECT_EQ(AramaKurallari::kayitSiniriMetni(1000, 1000), QStringLiteral("İlk 1.000 kayıt gösteriliyor (daha fazlası var)"));
}

// Every caption fits its column, also the long and the company-named ones; the discount columns
// named alike stay apart.
TEST_F(AramaSayfasi, BasliklarSutunlarinaSigar)
{
    // There are seven discount captions; the four KOŞUL captions must stay four separate columns,
    // in order.
    m_sayfa.iskontoAdlariniAyarla({QStringLiteral("İSK 1"), QStringLiteral("İSK 2"), QStringLiteral("İSK 3"),
                                   QStringLiteral("KOŞUL 1"), QStringLiteral("KOŞUL 2"), QStringLiteral("KOŞUL 3"),
                                   QStringLiteral("KOŞUL 4")});
    TAramaGridModel &m = *m_sayfa.grdAramaModel;
    // Iterates over a copy of the column list while making each column visible.
    for (const TGridColumn &c : QVector<TGridColumn>(m.columns()))
        m.setColumnVisible(c.field, true);
    m.applyWidths(m_sayfa.grdArama);
    QFont kalin = m_sayfa.grdArama->horizontalHeader()->font();
    kalin.setBold(true);
    const QFontMetrics fm(kalin);
    QStringList basliklar;
    for (int v = 0; v < m.columnCount(); ++v) {
        const QString b = m.headerData(v, Qt::Horizontal).toString();
        // The minimum width for each column is its caption in the bold header font plus 12 pixels.
        EXPECT_GE(m_sayfa.grdArama->columnWidth(v), fm.horizontalAdvance(b) + 12) << b.toStdString();
        if (b.startsWith(QStringLiteral("KOŞUL")))
            basliklar << b;
    }
    EXPECT_EQ(basliklar, (QStringList{QStringLiteral("KOŞUL 1"), QStringLiteral("KOŞUL 2"), QStringLiteral("KOŞUL 3"),
                                      QStringLiteral("KOŞUL 4")}));
    // A width kept on the workstation wins over the definition, but not over the caption.
    m.storedWidths = {{QStringLiteral("stok_adi"), 333}, {QStringLiteral("br1_payda"), 10}};
    m.applyWidths(m_sayfa.grdArama);
    EXPECT_EQ(m_sayfa.grdArama->columnWidth(m.visibleColumnOf(QStringLiteral("stok_adi"))), 333);
    EXPECT_GE(m_sayfa.grdArama->columnWidth(m.visibleColumnOf(QStringLiteral("br1_payda"))),
              fm.horizontalAdvance(QStringLiteral("MİN. SİP. ADET")) + 12);
}

TEST(AramaKurallari, ProfilKurallariVeKisit)
{
    TAramaKriteri k;
    k.orjinalKodu = QStringLiteral("OK");
    k.grupKodu = QStringLiteral("GK");
    k.ldYedek = true;
    k.durumIndex = 2;
    k.durumDeger = QStringLiteral("S2");
    k.durumAciklama = QStringLiteral("Kritik");
    // The profile string decides which group field takes the codes: here one profile puts
    // orjinalKodu into anaGrup, another puts grupKodu into altGrup1, another fixes altGrup2 to
    // "MOTOR", and the fixture's profile leaves altGrup2 empty.
    EXPECT_EQ(AramaKurallari::grupParametreleri(k, QStringLiteral("Dorvin")).anaGrup, QStringLiteral("OK"));
    EXPECT_EQ(AramaKurallari::grupParametreleri(k, QStringLiteral("velkaro")).altGrup1, QStringLiteral("GK"));
    EXPECT_EQ(AramaKurallari::grupParametreleri(k, QStringLiteral("Ostrem")).altGrup2, QStringLiteral("MOTOR"));
    EXPECT_EQ(AramaKurallari::grupParametreleri(k, QStringLiteral("Pirendo")).altGrup2, QString());
    // kisitMetni writes the state's description, not its value S2, followed by the original code
    // and the group code; ldYedek adds no text.
    EXPECT_EQ(AramaKurallari::kisitMetni(k),
              QStringLiteral("[Stok Durumu]->{Kritik} [Orjinal Kodu]->{OK} [Grup Kodu]->{GK} "));
}

TEST(AramaGrid, BakiyeRenkleriKampanyaSatiriVeIpuclari)
{
    TAramaGridModel m;
    TRecordSet::Builder b({QStringLiteral("stok_kodu"), QStringLiteral("stok_bakiye"), QStringLiteral("KAMPANYA"),
                           QStringLiteral("stok_durum")});
    // Row A has zero balance, campaign 2 and state "1VAR"; row B has balance 1, no campaign and an
    // unknown state; row C has a null balance and state "5YOK".
    b.addRow({QStringLiteral("A"), 0, 2, QStringLiteral("1VAR")});
    b.addRow({QStringLiteral("B"), 1, 0, QStringLiteral("XYZ")});
    b.addRow({QStringLiteral("C"), QVariant(), 0, QStringLiteral("5YOK")});
    m.setColumnVisible(QStringLiteral("stok_bakiye"), true);
    m.setRecordSet(b.finish());
    const int bakiye = m.visibleColumnOf(QStringLiteral("stok_bakiye"));
    const int kmp = m.visibleColumnOf(QStringLiteral("KAMPANYA"));
    const int durum = m.visibleColumnOf(QStringLiteral("stok_durum"));
    const int kod = m.visibleColumnOf(QStringLiteral("stok_kodu"));
    // A zero balance and a null balance both give BakiyeYok; a positive balance gives BakiyeVar.
    EXPECT_EQ(m.data(m.index(0, bakiye), Qt::BackgroundRole).value<QColor>(), TAramaGridModel::BakiyeYok);
    EXPECT_EQ(m.data(m.index(1, bakiye), Qt::BackgroundRole).value<QColor>(), TAramaGridModel::BakiyeVar);
    EXPECT_EQ(m.data(m.index(2, bakiye), Qt::BackgroundRole).value<QColor>(), TAramaGridModel::BakiyeYok);
    // A row with a campaign takes kampanyaRengi in other columns too; a row without one has no
    // background.
    EXPECT_EQ(m.data(m.index(0, kod), Qt::BackgroundRole).value<QColor>(), m.kampanyaRengi);
    EXPECT_FALSE(m.data(m.index(1, kod), Qt::BackgroundRole).isValid());
    // Campaign 2 and state "1VAR" have tooltips; the unknown state "XYZ" has neither a tooltip nor
    // an icon, while "5YOK" has an icon.
    EXPECT_EQ(m.ipucu(0, kmp), QStringLiteral("Yüzde Kampanyası"));
    EXPECT_EQ(m.ipucu(0, durum), QStringLiteral("Stok Var"));
    EXPECT_EQ(m.ipucu(1, durum), QString());
    EXPECT_FALSE(m.data(m.index(1, durum), Qt::DecorationRole).isValid());
    EXPECT_TRUE(m.data(m.index(2, durum), Qt::DecorationRole).isValid());
}

} // namespace

namespace {

TEST_F(AramaSayfasi, KopyalaOdakHucreyiFiyatIpucuSatirlariAyirir)
{
    ara(m_kod);
    ASSERT_GT(m_sayfa.grdAramaModel->rowCount(), 0);
    const int fiyat = m_sayfa.grdAramaModel->visibleColumnOf(QStringLiteral("LISTE_FIAT"));
    const QModelIndex i = m_sayfa.grdAramaModel->index(0, fiyat);
    // With the price cell current, stokKoduKopyala copies that cell's text, not the item code.
    m_sayfa.grdArama->setCurrentIndex(i);
    m_sayfa.stokKoduKopyala();
    EXPECT_EQ(QApplication::clipboard()->text(), m_sayfa.grdAramaModel->data(i).toString());
    EXPECT_NE(QApplication::clipboard()->text(), m_kod);
    const QString ipucu = m_sayfa.grdAramaModel->data(i, Qt::ToolTipRole).toString();
    EXPECT_FALSE(ipucu.isEmpty());
    // The price tooltip has no carriage returns between its lines.
    EXPECT_FALSE(ipucu.contains(QLatin1Char('\r')));
    // The lblListeFiat label, found by its object name, is filled once a row has been searched.
    EXPECT_FALSE(m_sayfa.findChild<QLabel *>(QStringLiteral("lblListeFiat"))->text().isEmpty());
}

} // namespace
