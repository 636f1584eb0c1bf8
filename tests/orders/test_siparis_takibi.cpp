// The orders page's two order lists and the order lock's server calls, on a demo company copy.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "basket/TfrmTekrarSiparis.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisTakip.h"
#include "orders/TSiparisSayfasi.h"
#include "orders/TSiparisTakipListesi.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScreen>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test runs on its own copy of the demo company in a temporary directory, as the office user
// "OFIS" looking at customer "120.01.001", so the changes one test makes are not seen by another.
class SiparisTakibi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and Google Test then skips the test body, so no test
        // runs without a database.
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        kullanici.CariKodu = QStringLiteral("120.01.001");
        kullanici.KullaniciKodu = QStringLiteral("OFIS");
    }
    qint64 sayi(const QString &sql, const QVariant &p = {})
    {
        // Binds the single value as :p and returns the first column of the first row as an
        // integer, which is how every COUNT or SUM in these tests is read.
        return openQuery(*db, sql, {{"p", p}}).cell(0, 0).toLongLong();
    }
    static QStringList basliklar(const TGridModel *m)
    {
        // Collects the horizontal header text of every column in order, so a test can check both
        // the captions and their order in one comparison.
        QStringList l;
        for (int i = 0; i < m->columnCount(); ++i)
            l << m->headerData(i, Qt::Horizontal).toString();
        return l;
    }

    // Declared before db, so db is destroyed first and the database file is closed before the
    // temporary directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
};

// Checks that each tab loads only when shown, shows this customer's orders with fixed captions,
// has a lines grid that follows the focused order, and reloads when shown again.
TEST_F(SiparisTakibi, EachTabListsItsOrdersWhenShownWithTheLinesOfTheFocusedOrderBelow)
{
    TSiparisSayfasi sayfa;
    sayfa.resize(1000, 700);
    // kur only sets the page up; the grid stays empty until show().
    sayfa.kur(*db, kullanici);
    TSiparisTakipListesi *acik = sayfa.tab_bekleyensiparistakibi;
    // Nothing is read before the page is on screen.
    EXPECT_EQ(acik->grdSiparisModel->rowCount(), 0);
    sayfa.show();
    // The pending tab comes up first, so show() alone loads it.
    ASSERT_EQ(sayfa.aktifAltSayfa(), TSiparisSayfasi::Onaylanmamis);
    // The pending list counts both 'H' and 'X' as not yet approved.
    const QString benim = "SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :p AND onaylanmis IN ('H','X')";
    // Without orders in the demo data, the equality below would pass as 0 == 0 and prove nothing.
    ASSERT_GT(sayi(benim, kullanici.CariKodu), 0);
    EXPECT_EQ(acik->grdSiparisModel->rowCount(), sayi(benim, kullanici.CariKodu));
    EXPECT_EQ(basliklar(acik->grdSiparisModel), (QStringList{"Siparis No", "Tarih", "Genel Toplam", "Mesaj"}));
    EXPECT_EQ(basliklar(acik->grdSiparisDetayModel),
              (QStringList{"Stok Kodu", "Stok Adı", "Üretici Kodu", "Miktar", "Net Fiyat", "Net Tutar",
                           "Kdv Dahil Net Tutar "}));

    // The lines grid shows the focused order's lines only, and follows the focus.
    auto satirSayisi = [&](int satir) {
        const TRecordSet &rs = acik->grdSiparisModel->recordSet();
        // Reads the order number of the given grid row from the model's record set and counts that
        // order's lines in the database.
        return sayi("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :p",
                    rs.cell(satir, rs.fieldIndex("siparis_no")));
    };
    EXPECT_EQ(acik->grdSiparisDetay->model()->rowCount(), satirSayisi(0));
    // Moving the focus is only tested when a second order exists; with one order, only the
    // first-row check above applies.
    if (acik->grdSiparisModel->rowCount() > 1) {
        acik->grdSiparis->setCurrentIndex(acik->grdSiparisModel->index(1, 0));
        EXPECT_EQ(acik->grdSiparisDetay->model()->rowCount(), satirSayisi(1));
    }
    // Amounts in the list's format.
    const int toplam = acik->grdSiparisModel->visibleColumnOf("genel_toplam");
    // Only a comma in the displayed text is checked, not the exact formatting.
    EXPECT_TRUE(acik->grdSiparisModel->data(acik->grdSiparisModel->index(0, toplam)).toString().contains(','));

    // The approved tab loads when it comes up, with its own columns.
    TSiparisTakipListesi *onayli = sayfa.tab_onaylanmissiparistakibi;
    // The approved tab has not come up yet, so nothing has been loaded into it.
    EXPECT_EQ(onayli->grdSiparisModel->rowCount(), 0);
    ASSERT_TRUE(sayfa.altSayfaGoster(TSiparisSayfasi::Onaylanmis));
    EXPECT_EQ(onayli->grdSiparisModel->rowCount(),
              sayi("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :p AND onaylanmis = 'E'", kullanici.CariKodu));
    EXPECT_EQ(basliklar(onayli->grdSiparisModel),
              (QStringList{"Siparis No", "Tarih", "Entegre No", "Onaylayan", "Aktaran", "Aktarım Tarihi",
                           "Genel Toplam", "Mesaj", "Yanıt"}));
    // Columns three to five are checked because this is where the approved lines grid differs from
    // the pending one: after the producer code it shows who saved and who sent the order, not the
    // quantity.
    EXPECT_EQ(basliklar(onayli->grdSiparisDetayModel).mid(2, 3),
              (QStringList{"Üretici Kodu", "Kaydeden", "Gönderen"}));
    // Only passes if the first approved order has at least one line.
    EXPECT_GT(onayli->grdSiparisDetay->model()->rowCount(), 0);

    // A new order of the customer shows the next time the tab comes up.
    executeSql(*db, "UPDATE tb_siparis SET onaylanmis = 'E' WHERE cari_kodu = :c AND onaylanmis = 'H'",
               {{"c", kullanici.CariKodu}});
    // Leaving the approved tab and coming back makes it come up again, and that is what reloads
    // it. The orders just marked 'E' must then be included in the count.
    sayfa.altSayfaGoster(TSiparisSayfasi::Onaylanmamis);
    sayfa.altSayfaGoster(TSiparisSayfasi::Onaylanmis);
    EXPECT_EQ(onayli->grdSiparisModel->rowCount(),
              sayi("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :p AND onaylanmis = 'E'", kullanici.CariKodu));
}

// The reorder button adds the whole focused order, while the selected-lines button adds only the
// selected lines and asks for review when an item is already in the basket.
TEST_F(SiparisTakibi, ReorderPutsTheFocusedOrderOrItsSelectedLinesIntoTheBasket)
{
    TKayitliEtkilesim e;
    // The basket starts empty, so after the reorder its total quantity must equal the order's
    // total quantity.
    executeSql(*db, "DELETE FROM tb_sepet WHERE cari_kodu = :p", {{"p", kullanici.CariKodu}});
    TSiparisSayfasi sayfa;
    sayfa.resize(1000, 700);
    sayfa.kur(*db, kullanici);
    sayfa.show();
    TSiparisTakipListesi *liste = sayfa.tab_onaylanmissiparistakibi;
    // Changes the tab widget directly instead of calling altSayfaGoster.
    sayfa.pgc->setCurrentWidget(liste);
    ASSERT_GT(liste->grdSiparisModel->rowCount(), 0);
    const TRecordSet &rs = liste->grdSiparisModel->recordSet();
    const QVariant no = rs.cell(0, rs.fieldIndex("siparis_no"));
    // The order's items plainly orderable today, so nothing needs a review.
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_DURUM = '1VAR', BR1_PAYDA = 1, SATIS_FIAT1 = 50, KAMPANYA = 0 "
                    "WHERE STOK_KODU IN (SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = :p)", {{"p", no}});
    // IFNULL makes an empty basket read as 0 rather than NULL.
    const QString sepetMiktari = "SELECT IFNULL(SUM(miktar), 0) FROM tb_sepet WHERE cari_kodu = :p";
    const QString siparisMiktari = "SELECT SUM(miktar) FROM tb_siparisdetay WHERE siparis_no = :p";

    // No line is selected here, so the whole focused order goes into the basket.
    liste->btnTekrarSiparis->click();
    EXPECT_EQ(sayi(sepetMiktari, kullanici.CariKodu), sayi(siparisMiktari, no));
    // Exactly one message must be recorded: the count of items added.
    ASSERT_EQ(e.mesajlar().size(), 1);
    EXPECT_TRUE(e.mesajlar().at(0).endsWith("ürün sepete eklendi.")) << e.mesajlar().at(0).toStdString();

    // The first line alone: its item is in the basket now, so the review asks; adding is the default.
    QTableView *satirlar = liste->grdSiparisDetay;
    // ClearAndSelect together with Rows leaves exactly the first line selected.
    satirlar->selectionModel()->select(satirlar->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Column 0 of the lines grid is the stock code, as its "Stok Kodu" caption shows.
    const QString stok = satirlar->model()->index(0, 0).data().toString();
    // The quantity the first reorder put in the basket for this item.
    const qint64 once = sayi("SELECT miktar FROM tb_sepet WHERE stok_kodu = :p", stok);
    // The first lambda handles the review dialog that the second lambda's click opens. The result
    // is checked as whether the dialog came up.
    const bool soruldu = pencereyle<TfrmTekrarSiparis>(
        [](TfrmTekrarSiparis &f) {
            EXPECT_EQ(f.grdSatirlarModel->rowCount(), 1);
            EXPECT_TRUE(f.plan().at(0).sepetteVar);
            f.btnSepeteEkle->click();
        },
        [&] { liste->btnSeciliTekrarSiparis->click(); });
    EXPECT_TRUE(soruldu);
    // Adding the same line again doubles its basket quantity. For example, a line of 5 gives 5
    // after the first reorder and 10 after this one.
    EXPECT_EQ(sayi("SELECT miktar FROM tb_sepet WHERE stok_kodu = :p", stok), 2 * once);

    const QString ekran = qEnvironmentVariable("VELUNOR_EKRAN_DIZINI");
    // A screenshot is taken only when the variable is set; otherwise the test ends here.
    if (!ekran.isEmpty()) {
        // About the room the main window leaves the page under its tool bar.
        const QSize boy = QGuiApplication::primaryScreen()->size();
        sayfa.resize(boy.width(), boy.height() - 140);
        // Lets the resize and layout finish before the page is grabbed.
        QCoreApplication::processEvents();
        // On a 1920x1080 screen, the file is named siparisler_1920x1080.png.
        sayfa.grab().save(QStringLiteral("%1/siparisler_%2x%3.png").arg(ekran).arg(boy.width()).arg(boy.height()));
    }
}

TEST_F(SiparisTakibi, ACustomerWithoutOrdersSeesEmptyLists)
{
    // The highest customer code is used as the customer with no orders; the test then expects both
    // grids to be empty.
    kullanici.CariKodu = openQuery(*db, "SELECT MAX(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
    TSiparisSayfasi sayfa;
    sayfa.kur(*db, kullanici);
    sayfa.show();
    EXPECT_EQ(sayfa.tab_bekleyensiparistakibi->grdSiparisModel->rowCount(), 0);
    // With no order to focus, the lines grid has no rows either.
    EXPECT_EQ(sayfa.tab_bekleyensiparistakibi->grdSiparisDetay->model()->rowCount(), 0);
}

// Locking stores a 32-character value instead of the password, keeps the note and the user who
// locked it, and unlocking clears only the flag and that value.
TEST_F(SiparisTakibi, LockKeepsOnlyTheDigestAndOpensWithTheExactPassword)
{
    // Takes the lowest order number that is both unlocked and unapproved.
    const qint64 no = openQuery(*db, "SELECT MIN(siparis_no) FROM tb_siparis WHERE kilitli = 'H' AND onaylanmis = 'H'")
                          .cell(0, 0)
                          .toLongLong();
    SiparisTakip::kilitle(*db, no, QStringLiteral("Gizli1"), QStringLiteral("Fiyat sorulacak"), QStringLiteral("OFIS"));
    TRecordSet r = openQuery(*db, "SELECT kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici FROM tb_siparis "
                                  "WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(r.asString("kilitli"), "E");
    // The password itself is never stored in the column.
    EXPECT_NE(r.asString("kilit_sifre"), "Gizli1");
    EXPECT_EQ(r.asString("kilit_sifre").size(), 32);
    EXPECT_EQ(r.asString("kilit_aciklama"), "Fiyat sorulacak");
    EXPECT_EQ(r.asString("kilit_kullanici"), "OFIS");
    // Locked orders leave the list that asks so.
    EXPECT_EQ(SiparisTakip::bekleyenler(*db, true).findFirst("siparis_no", no), -1);
    EXPECT_GE(SiparisTakip::bekleyenler(*db, false).findFirst("siparis_no", no), 0);

    const QString ozet = r.asString("kilit_sifre");
    EXPECT_TRUE(SiparisTakip::sifreDogru("Gizli1", ozet));
    // Different letter case, a shorter text, an empty text and a trailing space are all rejected,
    // so only the exact text matches.
    for (const char *yanlis : {"gizli1", "GIZLI1", "Gizli", "", "Gizli1 "})
        EXPECT_FALSE(SiparisTakip::sifreDogru(QString::fromUtf8(yanlis), ozet)) << yanlis;
    // An empty password is not accepted even against an empty stored value.
    EXPECT_FALSE(SiparisTakip::sifreDogru("", ""));

    SiparisTakip::kilitAc(*db, no);
    r = openQuery(*db, "SELECT kilitli, kilit_sifre, kilit_aciklama FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(r.asString("kilitli"), "H");
    EXPECT_EQ(r.asString("kilit_sifre"), "");
    // The lock note is kept after unlocking.
    EXPECT_EQ(r.asString("kilit_aciklama"), "Fiyat sorulacak");
}

} // namespace
