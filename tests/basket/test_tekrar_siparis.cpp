// Reorder from the order history on a copy of the demo company: every kind of changed line, the
// user's choices, another terminal in between, all or nothing, and the review window.
#include "SepetOrtami.h"
#include "basket/TekrarSiparis.h"
#include "basket/TfrmTekrarSiparis.h"
#include "catalogue/TStok.h"
#include "common/KayitliEtkilesim.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace TekrarSiparis;

namespace {

class Tekrar : public ::testing::Test
{
protected:
    // SetUp uses ASSERT, so a failed dealer login ends SetUp at once and the test body is skipped.
    // The customer's basket is emptied so that rows left by an earlier test are not reported as
    // already in the basket (sepetteVar).
    void SetUp() override
    {
        ASSERT_TRUE(o.bayiGirisi());
        cari = o.kullanici.CariKodu;
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", cari}});
        // This takes codes 20 to 29 of the first forty, so k holds at most ten codes. The tests
        // use k[0] to k[7].
        k = o.stokKodlari(40).mid(20, 10);
        // Every item plainly orderable unless a test says otherwise.
        for (const QString &s : k)
            kart(s, "1VAR", 1);
    }
    // kart also sets the price to 100 and clears the campaign flag on every call. A test that
    // wants another price must write it after calling kart, as the test for k[1] does. The min
    // value goes into BR1_PAYDA, which the plan uses as the order multiple.
    void kart(const QString &stok, const char *durum, int min)
    {
        executeSql(o.db(),
                   "UPDATE TB_STOKSABIT SET STOK_DURUM=:d, BR1_PAYDA=:m, SATIS_FIAT1=100, KAMPANYA=0 WHERE STOK_KODU=:s",
                   {{"d", durum}, {"m", min}, {"s", stok}});
    }
    // Returns -1 when the customer has no row for the item. This lets a test tell "never added"
    // apart from a row with quantity 0.
    double sepette(const QString &stok)
    {
        const TRecordSet r = openQuery(o.db(), "SELECT miktar FROM tb_sepet WHERE cari_kodu=:c AND stok_kodu=:s",
                                       {{"c", cari}, {"s", stok}});
        return r.isEmpty() ? -1 : r.cell(0, 0).toDouble();
    }
    // The match ignores case because the order below gives k[0] once as written and once in lower
    // case, and the plan merges the two.
    const TPlanSatiri &satir(const QVector<TPlanSatiri> &plan, const QString &stok)
    {
        for (const TPlanSatiri &p : plan)
            if (p.stokKodu.compare(stok, Qt::CaseInsensitive) == 0)
                return p;
        // A miss is a non-fatal failure. The caller still gets an empty line, so its remaining
        // EXPECTs run against default values and report their own failures.
        ADD_FAILURE() << stok.toStdString();
        static TPlanSatiri bos;
        return bos;
    }

    TSepetOrtami o;
    QString cari;
    QStringList k;
    TKayitliEtkilesim e;
};

// Each case is quantity, minimum and expected quantity. The quantity is raised to the next
// multiple of the minimum. For example, 10 with minimum 6 becomes 12, 4 becomes 6, 12 stays 12 and
// 0.5 becomes 6. A minimum of 0 still rounds 2.5 up to 3, and a negative minimum leaves 7 as it
// is.
TEST(MinimumKurali, QuantityIsRaisedToTheNextMultipleOfTheMinimum)
{
    const struct
    {
        double miktar;
        int min;
        double beklenen;
    } durumlar[] = {{10, 6, 12}, {4, 6, 6}, {12, 6, 12}, {0.5, 6, 6}, {3, 1, 3}, {2.5, 0, 3}, {7, -1, 7}};
    for (const auto &d : durumlar)
        EXPECT_EQ(MiktarKurallari::minimumaTamamla(d.miktar, d.min), d.beklenen) << d.miktar << " min " << d.min;
}

TEST_F(Tekrar, EveryChangedLineIsShownWithItsReasonAndOnlyTheChosenGoIn)
{
    kart(k[1], "1VAR", 1);
    // This runs after kart(k[1], ...) because kart writes a price of 100. The zero price is what
    // the test expects to be reported as "satışa kapalı".
    executeSql(o.db(), "UPDATE TB_STOKSABIT SET SATIS_FIAT1=0 WHERE STOK_KODU=:s", {{"s", k[1]}});
    kart(k[2], "5YOK", 1);
    kart(k[3], "1VAR", 6);
    kart(k[4], "2KRT", 6);
    // Three items already in the basket; the first written by a representative with a note and an extra discount.
    TProgramUser temsilci = o.kullanici;
    temsilci.Plasiyermi = "E";
    temsilci.PlasiyerKodu = "P01";
    temsilci.KullaniciTipi = 1;
    // This row is written as representative P01. The expected reason "(P01)" and the kayit_id
    // checked at the end both come from it.
    o.sepeteKoy(k[5], 4, 1, &temsilci);
    executeSql(o.db(), "UPDATE tb_sepet SET sp_not='Kampanyadan', cep_isk=2.5 WHERE stok_kodu=:s", {{"s", k[5]}});
    o.sepeteKoy(k[6], 5);
    o.sepeteKoy(k[7], 5);

    // Each line holds stock code, quantity and ordered price. k[0] appears twice, with quantities
    // 3 and 1, so the plan gets one line of 4. YOKKOD-999 is a code that is not on the list. k[0]
    // is ordered at 1.0, so it can be compared with today's price below.
    const QVector<TKaynakSatir> siparis = {
        {k[0], 3, 1.0}, {"YOKKOD-999", 2, 10}, {k[1], 1, 10}, {k[2], 2, 10},    {k[3], 10, 10},
        {k[4], 4, 10},  {k[5], 2, 10},         {k[6], 3, 10}, {k[7], 3, 10}, {k[0].toLower(), 1, 1.0}};
    QVector<TPlanSatiri> plan = planla(o.db(), o.kullanici, siparis);
    // Ten source lines become nine plan lines.
    ASSERT_EQ(plan.size(), 9); // the two lines of k[0] are one

    const struct
    {
        QString stok;
        bool eklenebilir, stokYok, artti, sepetteVar;
        double miktar;
        const char *neden; // part of the reason text; empty: no reason
    } beklenen[] = {
        {k[0], true, false, false, false, 4, ""},
        {"YOKKOD-999", false, false, false, false, 2, "listede yok"},
        {k[1], false, false, false, false, 1, "satışa kapalı"},
        {k[2], true, true, false, false, 2, "Şu an stokta yok: Stok Yok"},
        {k[3], true, false, true, false, 12, "10 adetten 12 adede"},
        {k[4], true, false, true, false, 6, "minimum 6"},
        {k[5], true, false, false, true, 2, "Sepette 4 adet var (P01)"},
        {k[6], true, false, false, true, 3, "Sepette 5 adet var"},
        {k[7], true, false, false, true, 3, "Sepette 5 adet var"},
    };
    for (const auto &b : beklenen) {
        const TPlanSatiri &p = satir(plan, b.stok);
        SCOPED_TRACE(b.stok.toStdString());
        EXPECT_EQ(p.eklenebilir(), b.eklenebilir);
        EXPECT_EQ(p.stokYok(), b.stokYok);
        EXPECT_EQ(p.miktarArtti(), b.artti);
        EXPECT_EQ(p.sepetteVar, b.sepetteVar);
        EXPECT_EQ(p.miktar, b.miktar);
        // Before the user chooses anything, the tick (ekle) starts out equal to whether the line
        // can be added.
        EXPECT_EQ(p.ekle, b.eklenebilir);
        const QString neden = p.nedenler().join("; ");
        // An empty C string means the line must carry no reason at all.
        if (*b.neden)
            EXPECT_TRUE(neden.contains(QString::fromUtf8(b.neden))) << neden.toStdString();
        else
            EXPECT_TRUE(neden.isEmpty()) << neden.toStdString();
    }

    // Today's price as the add-to-basket road computes it, not the 1,00 it was ordered at.
    TStok stok(o.db(), o.kullanici);
    stok.StokKodu = k[0];
    stok.BilgiGetir();
    // kart set the price to 100, so a net price above 1.0 shows that the plan did not keep the
    // price from the old order.
    EXPECT_GT(stok.NetFiat, 1.0);
    EXPECT_DOUBLE_EQ(satir(plan, k[0]).netFiyat, stok.NetFiat);

    // The user's choices for the rows in the basket; the out-of-stock line is left out.
    for (TPlanSatiri &p : plan) {
        if (p.stokKodu == k[6])
            p.secim = TMevcutSatir::Koru;
        if (p.stokKodu == k[7])
            p.secim = TMevcutSatir::Degistir;
        if (p.stokKodu == k[2])
            p.ekle = false;
    }
    const TSonuc s = uygula(o.db(), o.kullanici, plan);
    // Expected counts: eklendi is 3 new rows (k[0], k[3], k[4]), toplandi is k[5], korundu is k[6]
    // and degistirildi is k[7]. The unknown code and k[1] cannot be added, so they appear in no
    // count.
    EXPECT_EQ(s.eklendi, 3);
    EXPECT_EQ(s.toplandi, 1);
    EXPECT_EQ(s.korundu, 1);
    EXPECT_EQ(s.degistirildi, 1);
    EXPECT_TRUE(s.arayaGiren.isEmpty());

    EXPECT_EQ(sepette(k[0]), 4);
    EXPECT_EQ(sepette("YOKKOD-999"), -1);
    EXPECT_EQ(sepette(k[1]), -1);
    EXPECT_EQ(sepette(k[2]), -1);
    EXPECT_EQ(sepette(k[3]), 12);
    EXPECT_EQ(sepette(k[4]), 6);
    EXPECT_EQ(sepette(k[5]), 6);
    EXPECT_EQ(sepette(k[6]), 5);
    EXPECT_EQ(sepette(k[7]), 3);
    // Adding to a row keeps its note, extra discount and writer; a new row carries no old condition.
    const TRecordSet r = openQuery(o.db(), "SELECT sp_not, cep_isk, kayit_id FROM tb_sepet WHERE stok_kodu=:s", {{"s", k[5]}});
    EXPECT_EQ(r.cell(0, 0).toString(), "Kampanyadan");
    EXPECT_EQ(r.cell(0, 1).toDouble(), 2.5);
    EXPECT_EQ(r.cell(0, 2).toString(), "P01");
    // k[0] is a new row, so its extra discount must be 0 even though k[5] in the same run kept
    // 2.5.
    EXPECT_EQ(o.sayi("SELECT cep_isk FROM tb_sepet WHERE stok_kodu=:s", {{"s", k[0]}}), 0);
}

TEST_F(Tekrar, ARowAnotherTerminalAddedAfterTheReviewIsKeptAndNamed)
{
    const QVector<TPlanSatiri> plan = planla(o.db(), o.kullanici, {{k[0], 3, 10}, {k[1], 2, 10}});
    ASSERT_FALSE(satir(plan, k[0]).sepetteVar);
    TProgramUser diger = o.kullanici;
    diger.TerninalNo = 2;
    // A second terminal writes k[0] after planla but before uygula, while the plan still says k[0]
    // is not in the basket.
    o.sepeteKoy(k[0], 7, 1, &diger);

    // uygula does not overwrite the row that came in between. It stays at 7 and is listed in
    // arayaGiren, while k[1] is still added, so eklendi is 1.
    const TSonuc s = uygula(o.db(), o.kullanici, plan);
    EXPECT_EQ(s.eklendi, 1);
    EXPECT_EQ(s.arayaGiren, QStringList{k[0]});
    EXPECT_EQ(sepette(k[0]), 7);
    EXPECT_EQ(sepette(k[1]), 2);
    EXPECT_TRUE(sonucMetni(s).contains("başka bir ekranda sepete eklenmiş, değiştirilmedi: " + k[0]));
}

TEST_F(Tekrar, OneLineThatCannotBeWrittenLeavesTheBasketAsItWas)
{
    // The trigger aborts only inserts of k[2], which is the last line of the plan, so the inserts
    // for k[0] and k[1] come before the failure.
    executeSql(o.db(), "CREATE TRIGGER test_bozuk BEFORE INSERT ON tb_sepet WHEN NEW.stok_kodu = '" + k[2] +
                           "' BEGIN SELECT RAISE(ABORT, 'test'); END");
    const QVector<TPlanSatiri> plan = planla(o.db(), o.kullanici, {{k[0], 3, 10}, {k[1], 2, 10}, {k[2], 1, 10}});
    // The error reaches the caller, no transaction is left open, and the earlier k[0] and k[1]
    // rows are gone, which leaves zero rows.
    EXPECT_THROW(uygula(o.db(), o.kullanici, plan), TDbError);
    EXPECT_FALSE(o.db().inTransaction());
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:c", {{"c", cari}}), 0);
}

TEST_F(Tekrar, TheReviewWindowComesOnlyWhenALineNeedsTheUsersEye)
{
    // A clean order goes straight in and says what it did.
    EXPECT_FALSE(pencereyle<TfrmTekrarSiparis>([](TfrmTekrarSiparis &) {},
                                               [&] { EXPECT_TRUE(tekrarSiparis(o.db(), o.kullanici, {{k[0], 2, 10}}, "Sipariş 1")); }));
    EXPECT_EQ(e.mesajlar(), QStringList{"1 ürün sepete eklendi."});
    EXPECT_EQ(sepette(k[0]), 2);

    // Now k[0] is in the basket and k[1] is out of stock: the window shows every line; Space
    // unticks the out-of-stock one and the basket row is kept.
    kart(k[1], "5YOK", 1);
    e.temizle();
    // This order holds k[0], which is already in the basket with 2, k[1], which is now out of
    // stock, and an unknown code, so the window shows three rows in the order given. With the
    // window shown, tekrarSiparis is expected to return false.
    const bool acildi = pencereyle<TfrmTekrarSiparis>(
        [&](TfrmTekrarSiparis &f) {
            ASSERT_EQ(f.grdSatirlarModel->rowCount(), 3);
            EXPECT_TRUE(f.windowTitle().contains("Sipariş 2"));
            f.grdSatirlar->setCurrentIndex(f.grdSatirlarModel->index(1, TTekrarSiparisModel::StokKodu));
            QKeyEvent bosluk(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QCoreApplication::sendEvent(f.grdSatirlar, &bosluk);
            EXPECT_FALSE(f.plan().at(1).ekle);
            // Choosing Koru for row 0 leaves the existing basket quantity of 2 unchanged, even
            // though the order asks for 3.
            EXPECT_TRUE(f.grdSatirlarModel->setData(f.grdSatirlarModel->index(0, TTekrarSiparisModel::Secim),
                                                    int(TMevcutSatir::Koru)));
            // A line that cannot go in cannot be ticked.
            EXPECT_FALSE(f.grdSatirlarModel->flags(f.grdSatirlarModel->index(2, TTekrarSiparisModel::Ekle)) &
                         Qt::ItemIsUserCheckable);
            // A screenshot is saved only when the environment variable names a directory. The file
            // name carries the primary screen's width and height.
            const QString ekran = qEnvironmentVariable("VELUNOR_EKRAN_DIZINI");
            if (!ekran.isEmpty()) {
                const QSize boy = QGuiApplication::primaryScreen()->size();
                f.grab().save(QStringLiteral("%1/tekrar_siparis_%2x%3.png").arg(ekran).arg(boy.width()).arg(boy.height()));
            }
            // The click applies the plan as edited above. The checks after the call show k[0]
            // still at 2, no row for k[1], and a single message about the kept row.
            f.btnSepeteEkle->click();
        },
        [&] {
            EXPECT_FALSE(tekrarSiparis(o.db(), o.kullanici, {{k[0], 3, 10}, {k[1], 1, 10}, {"YOKKOD-1", 1, 1}},
                                       "Sipariş 2"));
        });
    EXPECT_TRUE(acildi);
    EXPECT_EQ(sepette(k[0]), 2);
    EXPECT_EQ(sepette(k[1]), -1);
    EXPECT_EQ(e.mesajlar(), QStringList{"1 ürünün sepetteki satırı olduğu gibi bırakıldı."});
}

} // namespace
