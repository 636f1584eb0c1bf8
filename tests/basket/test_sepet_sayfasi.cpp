// The basket page on a copy of the demo company: the list and its totals, ticks, deletes and
// their log, the open-basket jumps and the column switches.
#include "SepetOrtami.h"
#include "session/TBildirim.h"
#include "basket/SiparisGonder.h"
#include "basket/TSepetSayfasi.h"
#include "catalogue/TKolonAyar.h"
#include "catalogue/TRehber.h"
#include "common/KayitliEtkilesim.h"
#include "server/Bicim.h"
#include "server/DbError.h"
#include "server/Tutar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Every test logs in as the dealer, empties all baskets, builds the page and takes six stock
// codes; tests add their own rows through sepeteKoy, whose third argument is the tick.
class SepetSayfasi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(o.bayiGirisi());
        // The demo company comes with open baskets; these tests fill their own.
        executeSql(o.db(), "DELETE FROM tb_sepet");
        // Built after the delete, so the page starts from an empty basket.
        sayfa.kur(o.db(), o.kullanici, *o.ayarlar);
        kodlar = o.stokKodlari(6);
        // Tests index up to kodlar[5]; with fewer codes the test stops here.
        ASSERT_EQ(kodlar.size(), 6);
    }
    // The selector is set back to an empty one after each test, so a selector set in one test does
    // not carry into the next.
    void TearDown() override { TRehber::setSecici({}); }

    // sp_onay of the customer's rows, by stock code order.
    QList<int> onaylar()
    {
        // Rows come in inckeyno order, so the list follows the order in which the test put them
        // in.
        const TRecordSet r = openQuery(o.db(), "SELECT sp_onay FROM tb_sepet WHERE cari_kodu=:c ORDER BY inckeyno",
                                       {{"c", o.kullanici.CariKodu}});
        QList<int> s;
        for (int i = 0; i < r.recordCount(); ++i)
            s << r.cell(i, 0).toInt();
        return s;
    }
    qint64 sepetSatiri() { return o.sayi("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}}); }
    // Counts every log row, not just this customer's.
    qint64 logSatiri() { return o.sayi("SELECT COUNT(*) FROM TB_SEPETLOG"); }
    // Totals as the procedure reports them for the current view.
    QHash<QString, double> ciktilar()
    {
        // Runs the page's procedure with the same login inputs, and @TUMU taken from the page's
        // current view, so its outputs match what the page shows.
        TQuery q(o.db());
        q.setProcedure("ap_Sepet");
        q.addParam("@CARIKOD", o.kullanici.CariKodu);
        q.addParam("@PLASIYERMI", o.kullanici.Plasiyermi);
        q.addParam("@PLASIYERKODU", o.kullanici.PlasiyerKodu);
        q.addParam("@TERMINALNO", o.kullanici.TerninalNo);
        q.addParam("@TUMU", sayfa.tumSepet());
        QHash<QString, double> s;
        // The four totals are declared as output parameters starting at 0.0; open runs the
        // procedure and fills them.
        for (const char *c : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"})
            q.addParam(QString("@") + c, 0.0, TParamDir::Out);
        q.open();
        for (const char *c : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"})
            s[c] = q.param(c).toDouble();
        return s;
    }

    TSepetOrtami o;
    TKayitliEtkilesim kayit;
    TSepetSayfasi sayfa;
    QStringList kodlar;
};

// On an empty basket the boxes read zero, the footer is blank, and delete, tick and double-click
// do nothing and ask nothing.
TEST_F(SepetSayfasi, EmptyBasketShowsZeroTotalsAndItsCommandsAskNothing)
{
    for (TTutarKutusu *k : {sayfa.numBrutTutar, sayfa.numIskonto, sayfa.numAraToplam, sayfa.numKDV, sayfa.numGenelToplam})
        k->setDeger(12.5);
    sayfa.actSepetOpen();
    EXPECT_TRUE(sayfa.listeAcik());
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 0);
    for (TTutarKutusu *k : {sayfa.numBrutTutar, sayfa.numIskonto, sayfa.numAraToplam, sayfa.numKDV, sayfa.numGenelToplam}) {
        EXPECT_EQ(k->deger(), 0.0) << k->objectName().toStdString();
        EXPECT_EQ(k->text(), "0,00");
    }
    for (const char *alan : {"stok_kodu", "Liste_fiat", "NETTOPLAM", "KDVLINETTOPLAM"})
        EXPECT_EQ(sayfa.altBilgi(alan), QString()) << alan;

    // Each command is tried on the empty list; none may ask a question or write a log row.
    sayfa.actSepetSil();
    sayfa.satirSil();
    sayfa.chkSepetOnay->click();
    sayfa.grdSepetDblClick(QModelIndex());
    EXPECT_TRUE(kayit.kayitlar.isEmpty());
    EXPECT_EQ(logSatiri(), 0);
    // The box keeps the caption it had: nothing was ticked or unticked.
    EXPECT_EQ(sayfa.chkSepetOnay->text(), SepetMetin::TumunuSec);
}

// The page's boxes agree with the procedure's outputs, and the footer agrees with the boxes.
TEST_F(SepetSayfasi, TotalsComeFromTheOutputParametersAndTheFooterSumsTheRows)
{
    o.sepeteKoy(kodlar[0], 2);
    o.sepeteKoy(kodlar[1], 5);
    // This row is unticked, yet the footer still counts three rows.
    o.sepeteKoy(kodlar[2], 1, 0);
    sayfa.actSepetOpen();
    ASSERT_EQ(sayfa.grdSepetModel->rowCount(), 3);

    const QHash<QString, double> c = ciktilar();
    ASSERT_GT(c["BRUTTUTAR"], 0.0);
    struct Kutu
    {
        const char *ad;
        double deger;
        double beklenen;
    };
    // Derived boxes: Ara Toplam = BRUTTUTAR − TOPLAMISK, Genel Toplam = Ara Toplam + KDV; the line
    // discount is kept apart, and its box stays hidden.
    const Kutu kutular[] = {
        {"Brüt Tutar", sayfa.brutTutar(), c["BRUTTUTAR"]},
        {"İskonto", sayfa.iskonto(), c["TOPLAMISK"]},
        {"satır iskontosu", sayfa.satirIskTutar(), c["SATIRISK"]},
        {"Ara Toplam", sayfa.araToplam(), c["BRUTTUTAR"] - c["TOPLAMISK"]},
        {"KDV", sayfa.kdv(), c["KDV"]},
        {"Genel Toplam", sayfa.genelToplam(), c["BRUTTUTAR"] - c["TOPLAMISK"] + c["KDV"]},
    };
    for (const Kutu &k : kutular)
        EXPECT_DOUBLE_EQ(k.deger, k.beklenen) << k.ad;
    EXPECT_FALSE(sayfa.numSatirIskTutar->isVisibleTo(&sayfa));
    EXPECT_EQ(sayfa.numGenelToplam->alignment() & Qt::AlignRight, Qt::AlignRight);
    // The box text uses the "#,##0.00" pattern, giving for example "1.000,00".
    EXPECT_EQ(sayfa.numGenelToplam->text(), Bicim::formatFloat("#,##0.00", sayfa.genelToplam()));

    // The footer: the row count, and under each amount column the sum of that column over the
    // ticked rows, so it agrees with the total boxes; the unit-price column sums nothing.
    EXPECT_EQ(sayfa.altBilgi("stok_kodu"), "3");
    EXPECT_EQ(sayfa.altBilgi("NETTOPLAM"), sayfa.numAraToplam->text());
    EXPECT_EQ(sayfa.altBilgi("KDVLINETTOPLAM"), sayfa.numGenelToplam->text());
    EXPECT_EQ(sayfa.altBilgi("Liste_fiat"), QString());
    // Guards against the footer summing the KDV alone instead of the KDV-inclusive line totals.
    EXPECT_NE(sayfa.altBilgi("KDVLINETTOPLAM"), sayfa.numKDV->text());
}

// Quantities of 99999999 push the general total past 1e9. On a 1280 × 720 page, each amount column
// must still be at least as wide as its footer text needs.
TEST_F(SepetSayfasi, LargeFooterSumsAreNotCut)
{
    o.sepeteKoy(kodlar[0], 99999999);
    o.sepeteKoy(kodlar[1], 99999999);
    sayfa.resize(1280, 720);
    sayfa.show();
    sayfa.actSepetOpen();
    ASSERT_GT(sayfa.genelToplam(), 1e9);
    EXPECT_EQ(sayfa.altBilgi("KDVLINETTOPLAM"), sayfa.numGenelToplam->text());
    for (const char *alan : {"NETTOPLAM", "KDVLINETTOPLAM"}) {
        SCOPED_TRACE(alan);
        const int v = sayfa.grdSepetModel->visibleColumnOf(alan);
        ASSERT_GE(v, 0);
        // The header section of the column may not be narrower than the width the footer sum
        // needs, or the sum would be cut.
        EXPECT_GE(sayfa.grdSepetView->horizontalHeader()->sectionSize(v), sayfa.altBilgiGenisligi(alan));
    }
}

// Totals are held to the cent, as shown: Genel Toplam is the exact sum of the boxes above it.
TEST_F(SepetSayfasi, TotalBoxesHoldWholeCents)
{
    TTutarKutusu k;
    // 999.9999999999999 rounds to 1000.0 whole cents, shown as "1.000,00"; 0.1 + 0.2 is
    // 0.30000000000000004 as a double, and the box holds exactly 0.3.
    k.setDeger(999.9999999999999);
    EXPECT_EQ(k.deger(), 1000.0);
    EXPECT_EQ(k.text(), "1.000,00");
    k.setDeger(0.1 + 0.2);
    EXPECT_EQ(k.deger(), 0.3);
    for (int i = 0; i < 6; ++i)
        o.sepeteKoy(kodlar[i], i + 3);
    sayfa.actSepetOpen();
    EXPECT_EQ(sayfa.genelToplam(), Tutar::kurus(sayfa.brutTutar() - sayfa.iskonto() + sayfa.kdv()));
    // Because every box holds whole cents, the cent counts add up exactly: Ara Toplam + KDV =
    // Genel Toplam.
    EXPECT_EQ(Tutar::kurusSayisi(sayfa.genelToplam()),
              Tutar::kurusSayisi(sayfa.araToplam()) + Tutar::kurusSayisi(sayfa.kdv()));
}

// A basket row whose stock card was deleted is shown and marked, never priced or ordered, and
// "Tüm Sepeti Sil" removes it with its log row.
TEST_F(SepetSayfasi, RowWithoutStockCardIsShownMarkedAndDeletedWithItsLog)
{
    o.sepeteKoy(kodlar[0], 2);
    // sepeteKoy returns the row's inckeyno, used below to find the row whatever order the grid
    // lists it in.
    const qint64 yetim = o.sepeteKoy("SILINMIS-KART", 3);
    sayfa.actSepetOpen();
    ASSERT_EQ(sayfa.grdSepetModel->rowCount(), 2);
    int satir = -1;
    for (int r = 0; r < 2; ++r)
        if (sayfa.grdSepetModel->alan(r, "INCKEYNO").toLongLong() == yetim)
            satir = r;
    ASSERT_GE(satir, 0);
    const QModelIndex i = sayfa.grdSepetModel->index(satir, sayfa.grdSepetModel->visibleColumnOf("stok_kodu"));
    EXPECT_EQ(sayfa.grdSepetModel->data(i).toString(), "SILINMIS-KART");
    // The stock-code cell keeps its text, but carries the no-card tooltip and the page's no-stock
    // colour.
    EXPECT_EQ(sayfa.grdSepetModel->data(i, Qt::ToolTipRole).toString(), SepetMetin::StokKartiYok);
    EXPECT_EQ(sayfa.grdSepetModel->data(i, Qt::BackgroundRole).value<QColor>(), sayfa.grdSepetModel->stokYokRengi);
    EXPECT_EQ(sayfa.grdSepetModel->alan(satir, "NETTOPLAM").toDouble(), 0.0);
    // The totals are those of the priced row alone.
    executeSql(o.db(), "UPDATE tb_sepet SET sp_onay=0 WHERE inckeyno<>:k", {{"k", yetim}});
    sayfa.actSepetOpen();
    EXPECT_EQ(sayfa.genelToplam(), 0.0);
    // Both rows are ticked again, so the whole-basket delete below covers both.
    executeSql(o.db(), "UPDATE tb_sepet SET sp_onay=1");

    // Queues a "yes" for the confirmation the delete asks.
    kayit.cevapla({true});
    sayfa.actSepetSil();
    EXPECT_EQ(sepetSatiri(), 0);
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM TB_SEPETLOG WHERE STOK_KODU='SILINMIS-KART' AND MIKTAR=3"), 1);
    // Two log rows: the cardless one with its quantity 3, and the priced one.
    EXPECT_EQ(logSatiri(), 2);
}

// Two terminals on one basket: a delete whose row went into the other terminal's order (or was
// deleted there) writes no log row and says so; the rows still there go with their log rows.
TEST_F(SepetSayfasi, DeletesLogOnlyTheRowsTheyHit)
{
    // a and b are inckeyno values; the rows are removed behind the page's back below, as another
    // terminal would.
    const qint64 a = o.sepeteKoy(kodlar[0], 1);
    const qint64 b = o.sepeteKoy(kodlar[1], 2);
    o.sepeteKoy(kodlar[2], 3);
    sayfa.actSepetOpen();
    // The other terminal sends the first row.
    executeSql(o.db(), "DELETE FROM tb_sepet WHERE inckeyno=:k", {{"k", a}});
    // Row 0 still shows the row that is already gone.
    sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(0, 1));
    kayit.cevapla({true});
    sayfa.satirSil();
    EXPECT_EQ(logSatiri(), 0);
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::SatirYok});
    // The delete hit nothing, yet the grid was reopened and now shows the two remaining rows.
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 2);

    // Again while the whole basket is deleted.
    kayit.temizle();
    executeSql(o.db(), "DELETE FROM tb_sepet WHERE inckeyno=:k", {{"k", b}});
    kayit.cevapla({true});
    sayfa.actSepetSil();
    EXPECT_EQ(sepetSatiri(), 0);
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::SatirYok});
    // Only kodlar[2] was still there, so exactly one log row is written, and SatirYok is reported
    // once for the missing row.
    EXPECT_EQ(logSatiri(), 1);
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM TB_SEPETLOG WHERE STOK_KODU=:s", {{"s", kodlar[2]}}), 1);
}

// A failing log insert takes the delete back with it.
TEST_F(SepetSayfasi, LogRowAndDeleteGoTogether)
{
    o.sepeteKoy(kodlar[0], 1);
    sayfa.actSepetOpen();
    // The trigger aborts every log insert, so the delete that goes with it must be undone as well.
    executeSql(o.db(), "CREATE TRIGGER logyok BEFORE INSERT ON TB_SEPETLOG BEGIN SELECT RAISE(ABORT, 'log'); END");
    kayit.cevapla({true});
    EXPECT_THROW(sayfa.satirSil(), std::exception);
    EXPECT_EQ(sepetSatiri(), 1);
    // Each delete asks again, so a fresh "yes" is queued before the second try.
    kayit.cevapla({true});
    EXPECT_THROW(sayfa.actSepetSil(), std::exception);
    EXPECT_EQ(sepetSatiri(), 1);
}

// Showing the page before the login signal leaves it closed; after the signal it opens on view 1
// with the tick-all box checked.
TEST_F(SepetSayfasi, ShowingThePageReopensTheBasketOnlyAfterTheLogin)
{
    o.sepeteKoy(kodlar[0], 1);
    sayfa.show();
    EXPECT_FALSE(sayfa.listeAcik());
    sayfa.hide();
    // Emits the singleton's login-accepted signal, the point from which showing the page loads the
    // basket.
    Q_EMIT TBildirim::ornek().girisKabulEdildi();
    sayfa.show();
    EXPECT_TRUE(sayfa.listeAcik());
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 1);
    EXPECT_EQ(sayfa.sepetSecimi(), 1);
    EXPECT_TRUE(sayfa.chkSepetOnay->isChecked());
}

TEST_F(SepetSayfasi, TickAllFollowsTheChosenView)
{
    // Rows of this terminal, of another terminal of the same dealer and of the representative.
    TProgramUser baskaTerminal = o.kullanici;
    baskaTerminal.TerninalNo = 2;
    TProgramUser temsilci = o.kullanici;
    temsilci.Plasiyermi = "E";
    temsilci.PlasiyerKodu = "P01";
    o.sepeteKoy(kodlar[0], 1);
    // The fourth argument writes the row as another user: here another terminal of the same
    // dealer, then the representative.
    o.sepeteKoy(kodlar[1], 1, 1, &baskaTerminal);
    o.sepeteKoy(kodlar[2], 1, 1, &temsilci);
    o.sepeteKoy(kodlar[3], 1);

    struct Durum
    {
        const char *ad;
        int secim;
        int satir;
        QList<int> onay;
    };
    // View 0 lists this terminal's two rows (the first and fourth), so unticking clears only
    // those. View 1 lists all four rows and clears them all.
    const Durum durumlar[] = {
        {"Kullanıcı Sepeti", 0, 2, {0, 1, 1, 0}},
        {"Tüm Sepet", 1, 4, {0, 0, 0, 0}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Every pass starts with all rows ticked and the box checked, so the first click unticks.
        executeSql(o.db(), "UPDATE tb_sepet SET sp_onay=1");
        sayfa.chkSepetOnay->setChecked(true);
        sayfa.setSepetSecimi(d.secim);
        sayfa.actSepetOpen();
        EXPECT_EQ(sayfa.grdSepetModel->rowCount(), d.satir);

        sayfa.chkSepetOnay->click();
        EXPECT_EQ(sayfa.chkSepetOnay->text(), SepetMetin::TumunuBosalt);
        EXPECT_EQ(onaylar(), d.onay);
        EXPECT_EQ(sayfa.genelToplam(), 0.0);

        sayfa.chkSepetOnay->click();
        EXPECT_EQ(sayfa.chkSepetOnay->text(), SepetMetin::TumunuSec);
        // The second click ticks all four rows in both views; in view 0 the two rows of other
        // users were never unticked.
        EXPECT_EQ(onaylar(), (QList<int>{1, 1, 1, 1}));
        EXPECT_GT(sayfa.genelToplam(), 0.0);
    }
}

// Setting one check cell writes sp_onay at once, updates the totals, and keeps the focused row;
// the other cells refuse edits.
TEST_F(SepetSayfasi, OneTickIsStoredAtOnceAndTheFocusStaysOnItsRow)
{
    for (int i = 0; i < 3; ++i)
        o.sepeteKoy(kodlar[i], 1 + i, 0);
    sayfa.actSepetOpen();
    EXPECT_EQ(sayfa.genelToplam(), 0.0);
    const int onay = sayfa.grdSepetModel->visibleColumnOf("sp_onay");
    // The tick column is the first visible column.
    ASSERT_EQ(onay, 0);
    const QModelIndex hucre = sayfa.grdSepetModel->index(1, onay);
    EXPECT_TRUE(sayfa.grdSepetModel->flags(hucre) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(sayfa.grdSepetModel->data(hucre, Qt::CheckStateRole), Qt::Unchecked);

    // The focus is put on another column of row 1 first, to show that ticking does not move it.
    sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(1, 2));
    ASSERT_TRUE(sayfa.grdSepetModel->setData(hucre, Qt::Checked, Qt::CheckStateRole));
    // Only row 1 is stored as ticked, straight away, without a separate save.
    EXPECT_EQ(onaylar(), (QList<int>{0, 1, 0}));
    EXPECT_GT(sayfa.genelToplam(), 0.0);
    EXPECT_EQ(sayfa.grdSepetView->currentIndex().row(), 1);
    EXPECT_EQ(sayfa.grdSepetModel->data(sayfa.grdSepetModel->index(1, onay), Qt::CheckStateRole), Qt::Checked);

    // Other cells stay read-only.
    const QModelIndex kod = sayfa.grdSepetModel->index(1, sayfa.grdSepetModel->visibleColumnOf("stok_kodu"));
    EXPECT_FALSE(sayfa.grdSepetModel->flags(kod) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    EXPECT_FALSE(sayfa.grdSepetModel->setData(kod, "X", Qt::EditRole));

    // Unticking the only ticked row brings the general total back to 0.
    ASSERT_TRUE(sayfa.grdSepetModel->setData(sayfa.grdSepetModel->index(1, onay), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(sayfa.genelToplam(), 0.0);
}

TEST_F(SepetSayfasi, EmptyingLogsEveryRowBeforeTheServerDeletes)
{
    struct Durum
    {
        const char *ad;
        bool temsilci;
        const char *kullid;
    };
    // SEPET_KULLID follows who is logged in, while CARIKOD stays the dealer's account for both
    // logins, as the checks below expect.
    const Durum durumlar[] = {{"dealer", false, TSepetOrtami::Bayi}, {"representative", true, TSepetOrtami::Temsilci}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new login per pass, so the page is built again for that user.
        ASSERT_TRUE(d.temsilci ? o.temsilciGirisi() : o.bayiGirisi());
        sayfa.kur(o.db(), o.kullanici, *o.ayarlar);
        // Cleared per pass, so the three-row count below counts this pass only.
        executeSql(o.db(), "DELETE FROM TB_SEPETLOG");
        for (int i = 0; i < 3; ++i)
            o.sepeteKoy(kodlar[i], i + 1);
        sayfa.actSepetOpen();
        // Cleared so that sorular() holds only this pass's question.
        kayit.temizle();

        // "Hayır" leaves everything as it was.
        kayit.cevapla({false});
        sayfa.btnSepetSil->click();
        EXPECT_EQ(kayit.sorular(), QStringList{SepetMetin::SepetSilinsinMi});
        EXPECT_EQ(logSatiri(), 0);
        EXPECT_EQ(sepetSatiri(), 3);

        kayit.cevapla({true});
        sayfa.btnSepetSil->click();
        EXPECT_EQ(sepetSatiri(), 0);
        EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 0);
        EXPECT_EQ(sayfa.genelToplam(), 0.0);

        // One log row per basket row: quantity i + 1, terminal 1 and DURUM "S".
        const TRecordSet log = openQuery(o.db(), "SELECT STOK_KODU, MIKTAR, SEPET_KULLID, CARIKOD, TERMINAL_NO, DURUM "
                                                 "FROM TB_SEPETLOG ORDER BY STOK_KODU");
        ASSERT_EQ(log.recordCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(log.cell(i, 0).toString(), kodlar[i]);
            EXPECT_EQ(log.cell(i, 1).toDouble(), i + 1.0);
            EXPECT_EQ(log.cell(i, 2).toString(), d.kullid);
            EXPECT_EQ(log.cell(i, 3).toString(), TSepetOrtami::Bayi);
            EXPECT_EQ(log.cell(i, 4).toInt(), 1);
            EXPECT_EQ(log.cell(i, 5).toString(), "S");
        }
    }
}

TEST_F(SepetSayfasi, DeleteOneRowLogsItAndFailedDeletesStillReopen)
{
    for (int i = 0; i < 3; ++i)
        o.sepeteKoy(kodlar[i], 1);
    sayfa.actSepetOpen();
    sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(1, 1));
    kayit.cevapla({true});
    // The context action deletes the focused row 1, which holds kodlar[1], after asking
    // SatirSilinsinMi.
    sayfa.SattrSil1->trigger();
    EXPECT_EQ(kayit.sorular(), QStringList{SepetMetin::SatirSilinsinMi});
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu=:s", {{"s", kodlar[1]}}), 0);
    EXPECT_EQ(sepetSatiri(), 2);
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM TB_SEPETLOG WHERE STOK_KODU=:s AND DURUM='S'", {{"s", kodlar[1]}}), 1);
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 2);

    // A row that arrives meanwhile shows up after a failing delete as well.
    executeSql(o.db(), "CREATE TRIGGER silinmez BEFORE DELETE ON tb_sepet BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    o.sepeteKoy(kodlar[4], 1);
    kayit.cevapla({true});
    EXPECT_THROW(sayfa.satirSil(), std::exception);
    // The delete throws, but the grid is reopened anyway and shows the row that arrived meanwhile:
    // 2 + 1 = 3.
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 3);

    o.sepeteKoy(kodlar[5], 1);
    kayit.cevapla({true});
    EXPECT_THROW(sayfa.actSepetSil(), std::exception);
    // Same for the whole-basket delete: 3 + 1 = 4 rows.
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 4);
}

TEST_F(SepetSayfasi, DoubleClickOpensEquivalentsOnTheMarkerAndTheEntryElsewhere)
{
    for (const QString &k : kodlar)
        o.sepeteKoy(k, 1);
    sayfa.actSepetOpen();
    const TRecordSet &r = sayfa.grdSepetModel->recordSet();
    ASSERT_EQ(r.recordCount(), kodlar.size());

    QStringList girisler;
    QList<QPair<QString, std::array<bool, 6>>> muadiller;
    // The hooks record calls instead of opening windows.
    sayfa.sepetGirisi = [&](const QString &kod) { girisler << kod; };
    sayfa.muadilIstendi = [&](const QString &kod, const std::array<bool, 6> &g) { muadiller.append({kod, g}); };
    const int m = sayfa.grdSepetModel->visibleColumnOf("muadil");
    ASSERT_GE(m, 0);
    for (int row = 0; row < r.recordCount(); ++row) {
        SCOPED_TRACE(row);
        girisler.clear();
        muadiller.clear();
        // A muadil value above 0 marks a row with equivalents: a double-click on the marker then
        // hands over muadil_kod and six column flags. With no marker, nothing opens; the entry
        // hook is never called from this column.
        const int deger = sayfa.grdSepetModel->alan(row, "muadil").toInt();
        sayfa.grdSepetDblClick(sayfa.grdSepetModel->index(row, m));
        EXPECT_TRUE(girisler.isEmpty());
        if (deger > 0) {
            ASSERT_EQ(muadiller.size(), 1);
            EXPECT_EQ(muadiller[0].first, sayfa.grdSepetModel->alan(row, "muadil_kod").toString());
            // Only the first state column is shown at design; balances wait for the column settings.
            EXPECT_EQ(muadiller[0].second, (std::array<bool, 6>{true, false, false, false, false, false}));
        } else {
            EXPECT_TRUE(muadiller.isEmpty());
        }
    }

    girisler.clear();
    // Any other column opens the entry for that row's stock code.
    sayfa.grdSepetDblClick(sayfa.grdSepetModel->index(2, sayfa.grdSepetModel->visibleColumnOf("STOK_ADI")));
    EXPECT_EQ(girisler, QStringList{sayfa.grdSepetModel->alan(2, "stok_kodu").toString()});
    // "Miktar Değiştir" takes the focused row.
    girisler.clear();
    sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(4, 1));
    // The action takes its row from the focus and leaves the focus there.
    sayfa.MiktarDeitir1->trigger();
    EXPECT_EQ(girisler, QStringList{sayfa.grdSepetModel->alan(4, "stok_kodu").toString()});
    EXPECT_EQ(sayfa.grdSepetView->currentIndex().row(), 4);
}

TEST_F(SepetSayfasi, ColumnSwitchesAndDiscountCaptions)
{
    const TGridModel &m = *sayfa.grdSepetModel;
    // A field counts as shown when it has a visible column.
    auto gorunur = [&m](const char *f) { return m.visibleColumnOf(f) >= 0; };
    // Design: the third and sixth discounts, the balances and the campaign flag are hidden.
    for (const char *f : {"ORAN3", "ORAN6", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "stok_durum1", "KAMPANYA", "muadil_kod"})
        EXPECT_FALSE(gorunur(f)) << f;

    TKolonAyarlari a;
    a.bulundu = true;
    for (const TKolonAnahtari &k : kolonAnahtarlari())
        a.deger.insert(k.kolon, 1);
    // Every setting starts at 1. kl_kdv_dahil_net_maliyet = 0 hides both KDV-inclusive columns,
    // kl_isk2 = 2 hides ORAN2, and kl_stok_durumu = 0 hides the state column; STOK_BAKIYE is
    // shown, while STOK_BAKIYE1 stays hidden.
    a.deger["kl_kdv_dahil_net_maliyet"] = 0;
    a.deger["kl_isk2"] = 2;
    a.deger["kl_stok_durumu"] = 0;
    sayfa.kolonAyarlariniUygula(a);
    struct Beklenen
    {
        const char *alan;
        bool gorunur;
    };
    const Beklenen beklenen[] = {
        {"KDVNETMALIYET", false}, {"KDVLINETTOPLAM", false}, {"ORAN2", false}, {"stok_durum", false},
        {"STOK_BAKIYE", true},    {"STOK_BAKIYE1", false},   {"ORAN3", true},  {"ORAN6", true},
        {"uretici_kodu", true},   {"Liste_fiat", true},      {"NETMALIYET", true}, {"NETTOPLAM", true},
    };
    for (const Beklenen &b : beklenen)
        EXPECT_EQ(gorunur(b.alan), b.gorunur) << b.alan;

    // The seven captions go to ORAN1 to ORAN7 in order.
    sayfa.iskontoBasliklari({"Bayi", "", "Nakit", "Kampanya", "Ek", "Özel", "Son"});
    auto baslik = [&m](const char *f) { return m.headerData(m.visibleColumnOf(f), Qt::Horizontal).toString(); };
    EXPECT_EQ(baslik("ORAN1"), "Bayi");
    EXPECT_EQ(baslik("ORAN3"), "Nakit");
    EXPECT_EQ(baslik("ORAN7"), "Son");
    // Setting kl_isk2 back to 1 brings ORAN2 back with the caption "İsk2 %".
    a.deger["kl_isk2"] = 1;
    sayfa.kolonAyarlariniUygula(a);
    EXPECT_EQ(baslik("ORAN2"), "İsk2 %");
}

TEST_F(SepetSayfasi, NoteCopyAndBasketHasRows)
{
    sayfa.edtNot->setPlainText(QString(300, QChar('x')));
    // 300 characters are cut down to NotUzunlugu.
    EXPECT_EQ(sayfa.edtNot->toPlainText().size(), TSepetSayfasi::NotUzunlugu);

    // Rows written at another terminal count for the close question: it looks at the whole basket.
    EXPECT_FALSE(sayfa.sepetteSatirVar());
    TProgramUser baskaTerminal = o.kullanici;
    baskaTerminal.TerninalNo = 4;
    o.sepeteKoy(kodlar[0], 1, 1, &baskaTerminal);
    sayfa.setSepetSecimi(0);
    // The row from terminal 4 counts, and the check switches the page to view 1.
    EXPECT_TRUE(sayfa.sepetteSatirVar());
    EXPECT_EQ(sayfa.sepetSecimi(), 1);
    // With ap_Sepet failing, the check answers false.
    o.prosedurler->bozuk << "ap_Sepet";
    EXPECT_FALSE(sayfa.sepetteSatirVar());
    o.prosedurler->bozuk.clear();

    sayfa.actSepetOpen();
    const int miktar = sayfa.grdSepetModel->visibleColumnOf("miktar");
    sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(0, 1));
    // On an ordinary column, the row's stock code is copied.
    sayfa.mmStokKoduKopyalaSpt->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), kodlar[0]);
    sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(0, miktar));
    sayfa.stokKoduKopyala();
    // On the quantity column, the cell's own text "1" is copied.
    EXPECT_EQ(QApplication::clipboard()->text(), "1");
    // Picture columns show no text: the row's stock code is copied.
    for (const char *simge : {"stok_durum", "muadil"}) {
        SCOPED_TRACE(simge);
        QApplication::clipboard()->clear();
        sayfa.grdSepetView->setCurrentIndex(sayfa.grdSepetModel->index(0, sayfa.grdSepetModel->visibleColumnOf(simge)));
        sayfa.stokKoduKopyala();
        EXPECT_EQ(QApplication::clipboard()->text(), kodlar[0]);
    }
    // The export item is hidden for the dealer login of this fixture.
    EXPECT_FALSE(sayfa.mnItemSepet_Excel->isVisible());
}

TEST_F(SepetSayfasi, ExportItemIsOfferedToOfficeUsersOnly)
{
    struct Durum
    {
        const char *ad;
        const char *kod; // null: dealer
        bool gorunur;
    };
    const Durum durumlar[] = {{"dealer", nullptr, false}, {"field rep", "P01", false}, {"office user", "OFIS", true}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A null code logs in as the dealer; otherwise the representative login takes the given
        // code.
        ASSERT_TRUE(d.kod ? o.temsilciGirisi(d.kod) : o.bayiGirisi());
        sayfa.kur(o.db(), o.kullanici, *o.ayarlar);
        EXPECT_EQ(sayfa.mnItemSepet_Excel->isVisible(), d.gorunur);
    }
}

TEST_F(SepetSayfasi, PageWithRowsLooksRight)
{
    for (int i = 0; i < 5; ++i)
        o.sepeteKoy(kodlar[i], i + 1, i == 3 ? 0 : 1);
    sayfa.resize(1280, 640);
    sayfa.show();
    sayfa.actSepetOpen();
    sayfa.edtNot->setPlainText("Sabah teslim edilsin.");
    // Events are processed so the layout settles before widths are measured.
    QApplication::processEvents();
    // The boxes sit inside the page and show their amounts whole.
    for (TTutarKutusu *k : {sayfa.numBrutTutar, sayfa.numGenelToplam}) {
        EXPECT_TRUE(k->isVisible());
        // Each box is at least as wide as its text, so no digits are cut.
        EXPECT_GE(k->width(), k->fontMetrics().horizontalAdvance(k->text()));
    }
    EXPECT_TRUE(sayfa.btnHemenGonder->isVisible());
    EXPECT_TRUE(sayfa.btnSepetSil->isVisible());
    const QString yol = qEnvironmentVariable("VELUNOR_EKRAN_DIZINI");
    // A screenshot is saved only when the directory variable is set.
    if (!yol.isEmpty()) {
        // About the room the main window leaves the page on this screen.
        const QSize boy = QGuiApplication::primaryScreen()->size();
        // The page gets the screen's size less 140 pixels of height.
        sayfa.resize(boy.width(), boy.height() - 140);
        QApplication::processEvents();
        sayfa.grab().save(QString("%1/sepet_sayfasi_%2x%3.png").arg(yol).arg(boy.width()).arg(boy.height()));
    }
}

} // namespace
