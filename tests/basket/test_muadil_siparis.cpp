// The equivalents window: its add rules, and the clerk's road from an item out of stock to an
// equivalent in the basket through the search page.
#include "SepetOrtami.h"
#include "basket/TfrmMuadilSiparis.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "common/KayitliEtkilesim.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The cases fix the order in which ekle checks its inputs. A quantity that is not a multiple of
// the minimum is refused first, even in the basket (5/3/in basket gives MinimumKat). Being in the
// basket comes next and hides the zero case (0/3/in basket gives Sepette, since 0 passes as a
// multiple of 3). A zero quantity is refused last. A minimum of 0 imposes no multiple, so 5/0
// passes.
TEST(MuadilKurallari, SiraylaUygulanir)
{
    using S = MuadilKurallari::Sonuc;
    struct Durum
    {
        double miktar, min;
        bool sepette;
        S beklenen;
    };
    const Durum durumlar[] = {
        {6, 3, false, S::Tamam},      {5, 3, false, S::MinimumKat}, {0, 3, false, S::Sifir},
        {5, 3, true, S::MinimumKat},  {6, 3, true, S::Sepette},     {0, 3, true, S::Sepette},
        {5, 0, false, S::Tamam},      {0, 0, false, S::Sifir},      {1, 1, false, S::Tamam},
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(MuadilKurallari::ekle(d.miktar, d.min, d.sepette), d.beklenen) << d.miktar << "/" << d.min << "/" << d.sepette;
}

// Each test gets a fresh environment and a fresh message recorder, so messages from one test never
// appear in another's checks.
class MuadilSiparis : public ::testing::Test
{
protected:
    TSepetOrtami o;
    // Collects the messages the window shows; the tests compare it with the expected message
    // texts.
    TKayitliEtkilesim etkilesim;
};

// The clerk finds an out-of-stock item in the search, double-clicks its equivalents cell, is
// refused at 5 and accepted at 6, and the equivalent lands in the basket at the customer's price.
TEST_F(MuadilSiparis, StokDisiUrundenMuadiliSepete)
{
    ASSERT_TRUE(o.bayiGirisi());
    TConnection &db = o.db();
    // A group with a member out of stock and a priced member in stock.
    const TRecordSet aday = openQuery(
        db, QStringLiteral("SELECT Y.STOK_KODU, V.STOK_KODU FROM tb_muadil_urundetay DY "
                           "JOIN TB_STOKSABIT Y ON Y.STOK_KODU = DY.stok_kodu AND Y.STOK_BAKIYE <= 0 "
                           "JOIN tb_muadil_urundetay DV ON DV.muadil_id = DY.muadil_id "
                           "JOIN TB_STOKSABIT V ON V.STOK_KODU = DV.stok_kodu AND V.STOK_BAKIYE > 0 AND V.SATIS_FIAT1 > 0 "
                           "ORDER BY Y.ID"));
    ASSERT_FALSE(aday.isEmpty());
    // Row 0 is the lowest Y.ID, so the pair chosen is the same on every run of the same data; yok
    // is the item with no stock, var the priced equivalent with stock.
    const QString yok = aday.cell(0, 0).toString(), var = aday.cell(0, 1).toString();
    // A BR1_PAYDA of 3 on the equivalent becomes the window's step and minimum below, so 5 is
    // refused and 6 accepted.
    executeSql(db, QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 3 WHERE STOK_KODU = :K"), {{QStringLiteral("K"), var}});
    // With the customer's basket empty, the single-row check and the in-basket refusal later come
    // only from this test's add.
    executeSql(db, QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), o.kullanici.CariKodu}});

    TAramaSayfasi sayfa;
    sayfa.kur(db, o.kullanici, QString());
    // The double-click on the equivalents column runs through this hook, opening the window with
    // the page as parent and the state columns the page hands over.
    sayfa.muadilSiralama = [&](const QString &kod, const TDurumSutunlari &s) {
        muadilSiparisAc(db, o.kullanici, *o.ayarlar, sayfa, kod, s, &sayfa);
    };
    sayfa.edtHizliArama->setText(yok);
    sayfa.bul();
    const int satir = sayfa.sonuc().findFirst(QStringLiteral("stok_kodu"), yok);
    ASSERT_GE(satir, 0);
    const QString fiyat = sayfa.satirAlani(satir, QStringLiteral("KDVNETMALIYET"));
    const int sutun = sayfa.grdAramaModel->visibleColumnOf(QStringLiteral("muadil"));
    ASSERT_GE(sutun, 0);
    const QModelIndex hucre = sayfa.grdAramaModel->index(satir, sutun);
    // The same cell is made current and passed to the double-click below.
    sayfa.grdArama->setCurrentIndex(hucre);

    double pencereFiyati = -1;
    // The second lambda makes the double-click; the first receives the window it opens, and the
    // call must succeed for the test to go on.
    ASSERT_TRUE(pencereyle<TfrmMuadilSiparis>(
        [&](TfrmMuadilSiparis &f) {
            const int r = f.satirBul(var);
            ASSERT_GE(r, 0);
            // The window lists the whole group, the out-of-stock item as well as its equivalent.
            ASSERT_GE(f.satirBul(yok), 0);
            EXPECT_EQ(f.miktar(r)->value(), 0);
            // The step equals the minimum of 3 set above; the quantity starts at 0.
            EXPECT_EQ(f.miktar(r)->singleStep(), 3);
            f.miktar(r)->setValue(5);
            // 5 is not a multiple of 3: refused with only the minimum message, and nothing is
            // written.
            EXPECT_FALSE(f.ekle(r));
            EXPECT_EQ(etkilesim.mesajlar(), QStringList{MuadilKurallari::MinimumKatMesaji});
            f.miktar(r)->setValue(6);
            const TRecordSet &s = f.satirlar();
            // The window's own price for the row, compared below with what the search shows for
            // the same item.
            pencereFiyati = s.cell(r, s.fieldIndex(QStringLiteral("KDVNETMALIYET"))).toDouble();
            // 6 = 2 × 3 passes every rule and writes the basket row.
            EXPECT_TRUE(f.ekle(r));
        },
        [&] { sayfa.gridCiftTiklandi(hucre); }));

    const TRecordSet sepet = openQuery(db, QStringLiteral("SELECT stok_kodu, miktar, kayit_id, cep_isk FROM tb_sepet WHERE cari_kodu = :C"),
                                       {{QStringLiteral("C"), o.kullanici.CariKodu}});
    // Exactly one row: the equivalent, with quantity 6 and the customer code in kayit_id.
    ASSERT_EQ(sepet.recordCount(), 1);
    EXPECT_EQ(sepet.cell(0, 0).toString(), var);
    EXPECT_EQ(sepet.cell(0, 1).toDouble(), 6);
    EXPECT_EQ(sepet.cell(0, 2).toString(), o.kullanici.CariKodu);
    // The customer's price: what the search shows for the equivalent.
    sayfa.edtHizliArama->setText(var);
    sayfa.bul();
    const int vs = sayfa.sonuc().findFirst(QStringLiteral("stok_kodu"), var);
    ASSERT_GE(vs, 0);
    EXPECT_DOUBLE_EQ(sayfa.sonuc().cell(vs, sayfa.sonuc().fieldIndex(QStringLiteral("KDVNETMALIYET"))).toDouble(), pencereFiyati);
    Q_UNUSED(fiyat);

    // Already in the basket: refused even with another quantity.
    etkilesim.temizle();
    // A second window opened directly with the group code taken from the search row; the quantity
    // 9 below is a multiple of 3, so only the in-basket rule can refuse it.
    TfrmMuadilSiparis f(db, o.kullanici, o.ayarlar.get(), sayfa.satirAlani(vs, QStringLiteral("muadil_kod")),
                        sayfa.durumSutunlari(), false, false);
    const int r = f.satirBul(var);
    f.miktar(r)->setValue(9);
    EXPECT_FALSE(f.ekle(r));
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{MuadilKurallari::SepetteMesaji});
    // The refused add leaves the count at 1.
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), o.kullanici.CariKodu}}), 1);
}

// Columns follow the opener's switches; the note column is the representative's.
TEST_F(MuadilSiparis, KolonlarAcanaUyar)
{
    ASSERT_TRUE(o.bayiGirisi());
    // The smallest group id, so the test runs on whatever groups the data has.
    const QString grup = openQuery(o.db(), QStringLiteral("SELECT MIN(muadil_id) FROM tb_muadil_urundetay")).cell(0, 0).toString();
    TDurumSutunlari s;
    // Each switch shows its column: durum {on, off, on} gives hidden {no, yes, no}, and bakiye
    // {off, on, off} gives hidden {yes, no, yes}, as the expected array below lists.
    s.durum = {true, false, true};
    s.bakiye = {false, true, false};
    TfrmMuadilSiparis f(o.db(), o.kullanici, o.ayarlar.get(), grup, s, false, false);
    EXPECT_GE(f.grdMuadil->rowCount(), 2);
    const bool beklenen[] = {false, true, false, true, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.grdMuadil->isColumnHidden(TfrmMuadilSiparis::KStokDurum + i), beklenen[i]);
        EXPECT_EQ(f.grdMuadil->isColumnHidden(TfrmMuadilSiparis::KBakiye + i), beklenen[3 + i]);
    }
    // Hidden here because the login is a dealer's.
    EXPECT_TRUE(f.grdMuadil->isColumnHidden(TfrmMuadilSiparis::KNot));
    EXPECT_EQ(f.grdMuadil->horizontalHeaderItem(TfrmMuadilSiparis::KBakiye)->text(), QStringLiteral("STOK DURUMU"));
    EXPECT_FALSE(f.actExcel->isVisible());
}

} // namespace
