// The add-to-basket road on a copy of the demo company: quantity, case and discount rules of the
// dialog, insert against update, and the entry operation's open-order and zero-price checks.
#include "SepetOrtami.h"
#include "session/TAyar.h"
#include "basket/SepeteEkle.h"
#include "basket/TfrmSiparisEkle.h"
#include "catalogue/TStok.h"
#include "common/KayitliEtkilesim.h"
#include "server/MetinSiniri.h"
#include "server/Tutar.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SepeteEkleTest : public ::testing::Test
{
protected:
    // SetUp logs in as a dealer before anything else. The stock object is built last, from the
    // session as it then stands; temsilci() rebuilds it after switching the login for the same
    // reason.
    void SetUp() override
    {
        ASSERT_TRUE(o.bayiGirisi());
        // Takes the last of the 40 stock codes that stokKodlari returns, so every test in the
        // fixture works on the same item.
        kod = o.stokKodlari(40).last();
        // A customer with nothing of this item in the basket yet.
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
        // TStok keeps the connection and the user it is given. A later change of login needs a new
        // TStok, not a change to this one.
        stok = std::make_unique<TStok>(o.db(), o.kullanici);
    }

    // The stock object as the pricing step would leave it, with the rules' values set by hand.
    void urun(int minSiparis, int koli, int kisit = 0)
    {
        stok->StokKodu = kod;
        stok->StokAdi = "DENEME ÜRÜN";
        // List 100, net 80 and 96 with VAT. The dealer test expects the list and VAT prices shown
        // as "100,00 TL" and "96,00 TL", and the discount tests derive their prices from the 80.
        stok->ListeFiat = 100;
        stok->NetFiat = 80;
        stok->KdvliNetFiyat = 96;
        stok->StokDurum = "1VAR";
        // MinSiparis drives the multiple rule and KoliAdedi the case question. A case of 0 or 1
        // hides the case panel and never asks.
        stok->MinSiparis = minSiparis;
        stok->KoliAdedi = koli;
        stok->Birim = "ADET";
        // IskontoKisit is the cap on the extra discount. With 0 a representative with the right
        // still sees no discount box, as the visibility table expects.
        stok->IskontoKisit = kisit;
        // Liste is the origin under which an existing row raises the "already added" message.
        // Sepet opens the same row without it.
        stok->GonderimYeri = ekleMetin::Liste;
    }

    // The context holds raw pointers to fixture members and reads stok.get() at the moment of the
    // call. Build a fresh context after urun() or temsilci() replaces the stock object, and keep
    // the fixture alive while any dialog uses it.
    TSepetBaglami baglam()
    {
        TSepetBaglami b;
        b.conn = &o.db();
        b.user = &o.kullanici;
        b.ayarlar = o.ayarlar.get();
        b.ayar = &ayar;
        b.stok = stok.get();
        return b;
    }

    // A prepared dialog (not shown) whose "Sepete Ekle" is pressed with this quantity.
    std::unique_ptr<TfrmSiparisEkle> ekle(int miktar)
    {
        // hazirla fills the boxes from the stock object: 0 for a new row, the stored quantity for
        // an existing one. The quantity is therefore set after it.
        auto frm = std::make_unique<TfrmSiparisEkle>(baglam());
        frm->hazirla();
        frm->numMiktar->setValue(miktar);
        // The click handler is called directly, so the dialog need not be shown. yazildi() and
        // result() are read from the returned dialog afterwards.
        frm->btnSepeteEkleClick();
        return frm;
    }

    // The customer's basket rows of the item: quantity, extra discount, kayit_id, note.
    TRecordSet satirlar()
    {
        // Ordered by inckeyno, so the first record is the oldest row. The asFloat/asString reads
        // in these tests take that first row and assert the count before relying on it.
        return openQuery(o.db(),
                         "SELECT inckeyno, miktar, cep_isk, kayit_id, sp_not, plasiyermi, plasiyer_kodu, terminal_no "
                         "FROM tb_sepet WHERE cari_kodu=:c AND stok_kodu=:s ORDER BY inckeyno",
                         {{"c", o.kullanici.CariKodu}, {"s", kod}});
    }

    // Switches the session to a representative, sets the two discount rights on it and rebuilds
    // the stock object, so the dialog sees the rights of the new login.
    void temsilci(bool cepIsk, bool kisit)
    {
        ASSERT_TRUE(o.temsilciGirisi());
        o.kullanici.CepIsk = cepIsk;
        o.kullanici.CepIskKisit = kisit;
        stok = std::make_unique<TStok>(o.db(), o.kullanici);
    }

    // The shared environment: database, logged-in user, settings and recorded procedure calls.
    // Each test gets a new one.
    TSepetOrtami o;
    // Company settings passed to the dialog through baglam(). SiparisUyarisi here turns the
    // open-order question on and off.
    TAyar ayar;
    std::unique_ptr<TStok> stok;
    QString kod;
    // Collects the messages and questions the code under test raises, and hands out the answers
    // scripted with cevapla.
    TKayitliEtkilesim e;
};

// minimumKati passes a quantity that divides evenly by the minimum, e.g. 12 and 6 against 6, and
// fails 10 against 6. A minimum of 0 or below passes anything. In this table 2.5 against a minimum
// of 3 passes while 3.5 fails.
TEST(MiktarKurallari, MinimumKatlari)
{
    struct Durum
    {
        double miktar;
        int min;
        bool gecer;
    };
    // A minimum of 0 (or below) sets no rule: there is nothing to divide by.
    for (const Durum &d : {Durum{10, 6, false}, {12, 6, true}, {6, 6, true}, {7, 0, true}, {1, 0, true},
                           {3, -2, true}, {5, 1, true}, {2.5, 3, true}, {3.5, 3, false}}) {
        // The trace names the failing pair, since every case shares one EXPECT.
        SCOPED_TRACE(QString("%1 / %2").arg(d.miktar).arg(d.min).toStdString());
        EXPECT_EQ(MiktarKurallari::minimumKati(d.miktar, d.min), d.gecer);
    }
}

// In this table the question comes from half a case upward, unless the quantity is already a whole
// number of cases. With 12 per case, 5 is not asked but 6 and 13 are; 24 is not. koliyeTamamla
// rounds up to the next full case: 13 becomes 24, 5 becomes 12.
TEST(MiktarKurallari, KoliSorusuVeTamamlama)
{
    struct Durum
    {
        int koli;
        double miktar;
        bool soru;
        double tamam; // after "Evet"
    };
    // A case of 1 never asks and leaves the quantity as typed: 7 stays 7. A case of 0 never asks
    // either.
    const Durum durumlar[] = {
        {12, 12, false, 12}, {12, 24, false, 24}, {12, 5, false, 12}, {12, 6, true, 12},  {12, 13, true, 24},
        {12, 18, true, 24},  {1, 1, false, 1},    {1, 7, false, 7},   {0, 7, false, 7},   {10, 4, false, 10},
        {10, 5, true, 10},   {10, 9, true, 10},   {10, 15, true, 20}, {10, 20, false, 20}, {10, 10, false, 10},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(QString("%1 per case, %2").arg(d.koli).arg(d.miktar).toStdString());
        EXPECT_EQ(MiktarKurallari::koliSorusuGerekli(d.miktar, d.koli), d.soru);
        // koliyeTamamla is not called for a case of 0, since there is no case size to round up to.
        if (d.koli > 0)
            EXPECT_EQ(MiktarKurallari::koliyeTamamla(d.miktar, d.koli), d.tamam);
    }
}

TEST(MiktarKurallari, IskontoVeFiyatIkiHaneyeCifteYuvarlanir)
{
    // Ties go to the even cent, where rounding half up would give the cent above.
    // The target price is money: cents, halves away from zero (0.505 -> 0.51).
    EXPECT_DOUBLE_EQ(MiktarKurallari::iskontodanFiyat(50, 1.01), 0.51);
    EXPECT_DOUBLE_EQ(MiktarKurallari::iskontodanFiyat(50, 1.03), 0.52);
    // Five percent off 10.25 is 10.25 × 0.95 = 9.7375, a plain round to 9.74 with no tie involved.
    EXPECT_DOUBLE_EQ(MiktarKurallari::iskontodanFiyat(5, 10.25), 9.74); // 9.7375
    // A discount of 0 leaves the price as given.
    EXPECT_DOUBLE_EQ(MiktarKurallari::iskontodanFiyat(0, 80), 80);
    // The discount that turns net 80 into 70.70 is (80 − 70.70) / 80 × 100 = 11.625, a tie that
    // goes down to the even cent. For 70.50 it is 9.5 / 80 × 100 = 11.875, which goes up to 11.88.
    EXPECT_DOUBLE_EQ(MiktarKurallari::fiyattanIskonto(70.70, 80, 0), 11.62); // 11.625
    EXPECT_DOUBLE_EQ(MiktarKurallari::fiyattanIskonto(70.50, 80, 0), 11.88); // 11.875
    // A price equal to the net price yields no discount, whatever discount came in as the third
    // argument.
    EXPECT_DOUBLE_EQ(MiktarKurallari::fiyattanIskonto(80, 80, 3), 0);
    // Without a net price the discount cannot be derived and stays.
    EXPECT_DOUBLE_EQ(MiktarKurallari::fiyattanIskonto(5, 0, 3.5), 3.5);
    // 0.125 is exact in binary, so it is a true tie and goes to the even 0.12. 0.135 is expected
    // to come out as 0.14.
    EXPECT_DOUBLE_EQ(MiktarKurallari::yuvarla2(0.125), 0.12);
    EXPECT_DOUBLE_EQ(MiktarKurallari::yuvarla2(0.135), 0.14);
}

// A quantity the rules refuse writes nothing and leaves result() at Rejected. Only the multiple
// rule speaks: 10 against a minimum of 6 raises MinimumKat. A quantity of 0 is refused with no
// message at all.
TEST_F(SepeteEkleTest, MiktarKurallariPencereyiAcikTutar)
{
    struct Durum
    {
        int min;
        int miktar;
        bool yazilir;
        QStringList mesajlar;
    };
    const QStringList katlar{ekleMetin::MinimumKat};
    // The last case, min 3 and quantity 0, expects no message. A zero quantity stops before the
    // multiple rule is checked.
    for (const Durum &d : {Durum{6, 10, false, katlar}, {6, 12, true, {}}, {0, 7, true, {}}, {3, 0, false, {}}}) {
        SCOPED_TRACE(QString("min %1, qty %2").arg(d.min).arg(d.miktar).toStdString());
        // Each round empties the customer's basket and clears the recorder. Otherwise the dialog
        // would open on the row an earlier round wrote, and its count and messages would carry
        // over.
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
        e.temizle();
        urun(d.min, 1);
        auto frm = ekle(d.miktar);
        EXPECT_EQ(frm->yazildi(), d.yazilir);
        // Refused rounds never accept the dialog, so Rejected here means no write happened, not
        // that the user cancelled.
        EXPECT_EQ(frm->result(), d.yazilir ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(e.mesajlar(), d.mesajlar);
        // Rule messages are expected with kind 1, the same kind the other refusals in these tests
        // carry. The successful order message in the send tests has kind 0.
        if (!d.mesajlar.isEmpty())
            EXPECT_EQ(e.son()->mesajTuru, 1);
        const TRecordSet r = satirlar();
        ASSERT_EQ(r.recordCount(), d.yazilir ? 1 : 0);
        if (d.yazilir)
            EXPECT_EQ(r.asFloat("miktar"), d.miktar);
    }
}

// Case size 12, minimum 1. A yes answer rounds up to whole cases (6 → 12, 13 and 18 → 24); a no
// answer writes the quantity as typed. 12, 24 and 5 are written without a question.
TEST_F(SepeteEkleTest, KoliSorusuVeCevabiYazilanMiktariBelirler)
{
    struct Durum
    {
        int miktar;
        bool cevap;
        bool soru;
        double yazilan;
    };
    const Durum durumlar[] = {{12, true, false, 12}, {24, true, false, 24}, {5, true, false, 5},
                              {6, true, true, 12},   {13, true, true, 24},  {18, true, true, 24},
                              {13, false, true, 13}, {6, false, true, 6}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(QString("qty %1, answer %2").arg(d.miktar).arg(d.cevap).toStdString());
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
        e.temizle();
        // The answer is queued before the add. Rounds that raise no question leave it unused, and
        // the next round clears the recorder before queuing its own.
        e.cevapla({d.cevap});
        urun(1, 12);
        auto frm = ekle(d.miktar);
        EXPECT_TRUE(frm->yazildi());
        // The question text carries the case size and the unit taken from the stock object, "12"
        // and "ADET" from urun(1, 12).
        EXPECT_EQ(e.sorular(), d.soru ? QStringList{"Ürünün Kolisi 12 ADET Koliye tamamlamak istermisiniz.."}
                                      : QStringList{});
        const TRecordSet r = satirlar();
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(r.asFloat("miktar"), d.yazilan);
    }
}

// With a case of 0 or 1 no quantity asks and the case panel stays hidden. The basket is not
// emptied between rounds, so later rounds open on the row already written; only questions are
// checked here, not messages.
TEST_F(SepeteEkleTest, KoliBirkenSoruYokVeKoliPaneliGizli)
{
    for (int koli : {0, 1}) {
        urun(1, koli);
        for (int miktar : {1, 5, 13}) {
            e.temizle();
            auto frm = ekle(miktar);
            EXPECT_TRUE(frm->pnlKoli->isHidden());
            EXPECT_TRUE(frm->yazildi());
            EXPECT_TRUE(e.sorular().isEmpty());
        }
    }
    // A real case size shows the panel and puts the size as text in numKoli.
    urun(1, 12);
    TfrmSiparisEkle frm(baglam());
    frm.hazirla();
    EXPECT_FALSE(frm.pnlKoli->isHidden());
    EXPECT_EQ(frm.numKoli->text(), "12");
}

// Cancel closes as Rejected before any rule runs. The quantity 6 would raise the case question on
// add, yet the recorder stays empty of both messages and questions, and no row appears.
TEST_F(SepeteEkleTest, IptalHicbirSeyYazmazVeSormaz)
{
    urun(1, 12);
    TfrmSiparisEkle frm(baglam());
    frm.hazirla();
    frm.numMiktar->setValue(6); // would ask on "Sepete Ekle"
    frm.btnIptal->click();
    EXPECT_EQ(frm.result(), QDialog::Rejected);
    EXPECT_FALSE(frm.yazildi());
    EXPECT_TRUE(e.kayitlar.isEmpty());
    EXPECT_EQ(satirlar().recordCount(), 0);
}

// A new row opens with the add texts, the item's code and state, prices formatted with a decimal
// comma and "TL", and a quantity of 0. The written row carries the dealer's own customer code in
// kayit_id, "H" in plasiyermi, no extra discount, the note and the session's terminal.
TEST_F(SepeteEkleTest, BayiIcinYeniSatirOturumDegerleriyleYazilir)
{
    urun(1, 1);
    auto frm = std::make_unique<TfrmSiparisEkle>(baglam());
    frm->hazirla();
    EXPECT_EQ(frm->lblSepet->text(), ekleMetin::SepeteUrunEkleme);
    EXPECT_EQ(frm->btnSepeteEkle->text(), ekleMetin::SepeteEkle);
    EXPECT_EQ(frm->edtStokKodu->text(), kod);
    EXPECT_EQ(frm->cmbDurum->currentText(), "Var");
    EXPECT_EQ(frm->numListeFiat->text(), "100,00 TL");
    EXPECT_EQ(frm->numKDVliNetFiyat->text(), "96,00 TL");
    EXPECT_EQ(frm->numMiktar->value(), 0);
    // The top panel with the item's details is expected disabled.
    EXPECT_TRUE(frm->pnlUst->isEnabled() == false);
    frm->edtNot->setText("acil");
    frm->numMiktar->setValue(3);
    frm->btnSepeteEkleClick();
    const TRecordSet r = satirlar();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.asFloat("miktar"), 3);
    EXPECT_EQ(r.asFloat("cep_isk"), 0);
    EXPECT_EQ(r.asString("kayit_id"), o.kullanici.CariKodu);
    EXPECT_EQ(r.asString("plasiyermi"), "H");
    EXPECT_EQ(r.asString("sp_not"), "acil");
    EXPECT_EQ(r.asInteger("terminal_no"), o.kullanici.TerninalNo);
}

// The dialog finds an existing row whichever origin opened it. It loads its key, quantity and
// note, shows the update texts and a red quantity box, and saving updates that same row. Only the
// Liste origin also raises the message naming the user and the quantity.
TEST_F(SepeteEkleTest, MevcutSatirListedenUyarirVeGuncellenir)
{
    struct Durum
    {
        QString yer;
        bool uyari;
    };
    for (const Durum &d : {Durum{ekleMetin::Liste, true}, {ekleMetin::Sepet, false}}) {
        SCOPED_TRACE(d.yer.toStdString());
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
        e.temizle();
        // sepeteKoy returns the row's inckeyno, which the dialog is expected to adopt as
        // KayitNumarasi.
        const qint64 key = o.sepeteKoy(kod, 7);
        // The note is set straight in the table, so its showing up in edtNot proves the dialog
        // read it from the row.
        executeSql(o.db(), "UPDATE tb_sepet SET sp_not='eski' WHERE inckeyno=:k", {{"k", key}});
        urun(1, 1);
        stok->GonderimYeri = d.yer;
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        EXPECT_EQ(e.mesajlar(),
                  d.uyari ? QStringList{"Bu ürün " + o.kullanici.CariKodu +
                                        " kullanıcı tarafından 7 adet eklenmiş değiştirmek üzeresiniz.."}
                          : QStringList{});
        EXPECT_FALSE(stok->Yeni);
        EXPECT_EQ(stok->KayitNumarasi, key);
        EXPECT_EQ(frm.lblSepet->text(), ekleMetin::SiparisiGuncelle);
        EXPECT_EQ(frm.btnSepeteEkle->text(), ekleMetin::SepetiGuncelle);
        EXPECT_EQ(frm.numMiktar->value(), 7);
        EXPECT_EQ(frm.edtNot->text(), "eski");
        EXPECT_TRUE(frm.numMiktar->styleSheet().contains("255,0,0"));
        frm.numMiktar->setValue(9);
        frm.btnSepeteEkleClick();
        const TRecordSet r = satirlar();
        // One row with the old key and the new quantity 9 means an update. An insert would have
        // failed the count or carried a new key.
        ASSERT_EQ(r.recordCount(), 1) << "the row is updated, not added";
        EXPECT_EQ(r.asInteger("inckeyno"), key);
        EXPECT_EQ(r.asFloat("miktar"), 9);
    }
}

// A dealer never sees the discount, even with the right and a cap. The dealer's note box follows
// the KalemNot setting, while a representative always gets it. A representative sees discount and
// price only with the right and a nonzero cap, and then the stock label shows the cap, "(5)".
TEST_F(SepeteEkleTest, KontrollerKullaniciyaVeAyaraGoreGorunur)
{
    struct Durum
    {
        const char *ad;
        bool temsilci;
        bool cepIsk;
        bool kalemNot;
        int kisit;
        bool iskonto;
        bool not_;
    };
    const Durum durumlar[] = {
        {"dealer", false, true, false, 5, false, false},
        {"dealer with line notes", false, true, true, 5, false, true},
        {"rep", true, true, false, 5, true, true},
        {"rep without the right", true, false, false, 5, false, true},
        {"rep, item without a limit", true, true, false, 0, false, true},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each round logs in again, so session changes from the round before do not carry over.
        if (d.temsilci)
            temsilci(d.cepIsk, false);
        else
            ASSERT_TRUE(o.bayiGirisi());
        // Set after the login for both kinds of user: the dealer rows have the right yet still
        // expect the discount hidden.
        o.kullanici.CepIsk = d.cepIsk;
        // The settings object is shared by all rounds, so KalemNot is set explicitly every time.
        o.ayarlar->KalemNot = d.kalemNot;
        urun(1, 1, d.kisit);
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        EXPECT_EQ(frm.iskontoGorunur(), d.iskonto);
        EXPECT_EQ(frm.satirGorunur(frm.numFiyat), d.iskonto);
        EXPECT_EQ(frm.satirGorunur(frm.edtNot), d.not_);
        EXPECT_EQ(frm.lblStok->text(), d.iskonto ? QString("Stok Kodu  : (5)") : QString("Stok Kodu  :"));
    }
}

// kolonGorunur says which search columns are shown. Hiding "netmaliyet" is expected to hide the
// net price box together with its label, while the list and VAT-inclusive rows stay.
TEST_F(SepeteEkleTest, FiyatSatirlariAramaKolonlariniIzler)
{
    urun(1, 1);
    TSepetBaglami b = baglam();
    b.kolonGorunur = [](const QString &alan) { return alan != "netmaliyet"; };
    TfrmSiparisEkle frm(b);
    frm.hazirla();
    EXPECT_TRUE(frm.satirGorunur(frm.numListeFiat));
    EXPECT_FALSE(frm.satirGorunur(frm.numNetFiat));
    EXPECT_FALSE(frm.satirGorunur(frm.lblNetFiyat));
    EXPECT_TRUE(frm.satirGorunur(frm.numKDVliNetFiyat));
}

// A representative under the cap rule, with a cap of 5 on the item. 5.01 is refused with the
// message naming 5 and writes nothing; exactly 5 is written.
TEST_F(SepeteEkleTest, CepIskontoSiniriVeYazilanIskonto)
{
    temsilci(true, true);
    struct Durum
    {
        double iskonto;
        bool yazilir;
    };
    // The refused value runs first. With the basket never emptied, the allowed round is the only
    // write, and a single row with 5 remains at the end.
    for (const Durum &d : {Durum{5.01, false}, {5, true}}) {
        SCOPED_TRACE(d.iskonto);
        e.temizle();
        urun(1, 1, 5);
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        frm.numMiktar->setValue(2);
        frm.numCepIsk->setValue(d.iskonto);
        frm.btnSepeteEkleClick();
        EXPECT_EQ(frm.yazildi(), d.yazilir);
        EXPECT_EQ(e.mesajlar(),
                  d.yazilir ? QStringList{} : QStringList{"En Fazla Yapabileceğiniz iskonto 5 dır."});
    }
    const TRecordSet r = satirlar();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_DOUBLE_EQ(r.asFloat("cep_isk"), 5);
    // A representative's row carries the representative code in kayit_id and "E" in plasiyermi,
    // where a dealer's carries the customer code and "H".
    EXPECT_EQ(r.asString("kayit_id"), o.kullanici.PlasiyerKodu);
    EXPECT_EQ(r.asString("plasiyermi"), "E");
}

// The price box starts at the net 80. Leaving it after typing 70.70 sets the discount to 11.62.
// Leaving the discount box at 12.5 sets the price to 80 × 0.875 = 70.
TEST_F(SepeteEkleTest, IskontoVeFiyatKutulariBirbiriniIzler)
{
    temsilci(true, false);
    urun(1, 1, 20);
    stok->NetFiat = 80;
    TfrmSiparisEkle frm(baglam());
    frm.hazirla();
    EXPECT_DOUBLE_EQ(frm.numFiyat->value(), 80);
    frm.numFiyat->setValue(70.70);
    // The exit handlers are called by hand, since the dialog is never shown and no focus change
    // would trigger them.
    frm.numFiyatExit();
    EXPECT_DOUBLE_EQ(frm.numCepIsk->value(), 11.62);
    frm.numCepIsk->setValue(12.5);
    frm.numCepIskExit();
    EXPECT_DOUBLE_EQ(frm.numFiyat->value(), 70);
}

TEST_F(SepeteEkleTest, SifirFiyatliUrunPencereyiAcmaz)
{
    // The item's sale price is zeroed in the stock table, so the pricing step inside sepeteEkle
    // finds 0.
    executeSql(o.db(), "UPDATE TB_STOKSABIT SET SATIS_FIAT1 = 0 WHERE STOK_KODU = :s", {{"s", kod}});
    bool sonuc = true;
    // pencereyle runs the second callable. If a TfrmSiparisEkle opens during it, the first
    // callable gets that dialog, and the return value says whether one opened.
    const bool acildi = pencereyle<TfrmSiparisEkle>([](TfrmSiparisEkle &) {},
                                                    [&] { sonuc = sepeteEkle(baglam(), kod, ekleMetin::Liste); });
    EXPECT_FALSE(acildi);
    // With a zero price the entry refuses before any dialog: it returns false and shows FiyatSifir
    // as kind 1, and no row is written.
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(e.mesajlar(), QStringList{ekleMetin::FiyatSifir});
    EXPECT_EQ(e.son()->mesajTuru, 1);
    EXPECT_EQ(satirlar().recordCount(), 0);
}

TEST_F(SepeteEkleTest, GirisIslemiFiyatlarVePencereIleYazar)
{
    bool sonuc = false;
    const bool acildi = pencereyle<TfrmSiparisEkle>(
        [](TfrmSiparisEkle &frm) {
            // The dialog opens with the focus on the quantity box, so typing goes straight into
            // it.
            EXPECT_EQ(frm.focusWidget(), frm.numMiktar);
            // A new row opens at 0, so this writes 1. Return then closes through the default
            // button and adds.
            frm.numMiktar->setValue(frm.numMiktar->value() + 1);
            QTest::keyClick(&frm, Qt::Key_Return);
        },
        [&] { sonuc = sepeteEkle(baglam(), kod, ekleMetin::Liste); });
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(sonuc);
    // The list price filled by the entry, read through the fixture's stock object, shows the
    // pricing step ran on the item.
    EXPECT_GT(stok->ListeFiat, 0);
    EXPECT_EQ(satirlar().recordCount(), 1);

    // Esc leaves the row as it is.
    const bool ikinci = pencereyle<TfrmSiparisEkle>(
        [](TfrmSiparisEkle &frm) {
            frm.numMiktar->setValue(99);
            QTest::keyClick(&frm, Qt::Key_Escape);
        },
        [&] { sonuc = sepeteEkle(baglam(), kod, ekleMetin::Sepet); });
    EXPECT_TRUE(ikinci);
    // Esc rejects the dialog, sepeteEkle returns false and the stored quantity stays 1, not the 99
    // typed.
    EXPECT_FALSE(sonuc);
    EXPECT_NE(satirlar().asFloat("miktar"), 99);
}

// Adds header and line rows to the order tables, so the open-order check has a balance to find.
class AcikSiparis : public SepeteEkleTest
{
protected:
    // An open order line of `cari` for the item: ordered 10, delivered 3.
    void acikSatir(const QString &cari, const QString &fis)
    {
        executeSql(o.db(), "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TIPI) VALUES ('6', :f, :c, 2)",
                   {{"f", fis}, {"c", cari}});
        // SiparisKontrol is expected to report 10 − 3 = 7 for such a line. Each call takes its own
        // receipt number.
        executeSql(o.db(),
                   "INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, "
                   "STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, FIRMA_DOVTUT) VALUES (0, :f, '6', :s, :c, :c, 'H', 'C', 10, 3)",
                   {{"f", fis}, {"s", kod}, {"c", cari}});
    }
};

TEST_F(AcikSiparis, BakiyeSorulurHayirYolunuKeser)
{
    // With SiparisUyarisi on, the entry asks about the open balance before opening the dialog.
    ayar.SiparisUyarisi = true;
    acikSatir(o.kullanici.CariKodu, "TST000000000001");
    // Asserted first, because the question text checked below contains this 7.
    ASSERT_DOUBLE_EQ(SiparisKontrol(o.db(), kod, o.kullanici.CariKodu), 7);

    // A no answer stops the entry: no dialog opens and sepeteEkle returns false.
    e.cevapla({false});
    bool sonuc = true;
    EXPECT_FALSE(pencereyle<TfrmSiparisEkle>([](TfrmSiparisEkle &) {},
                                             [&] { sonuc = sepeteEkle(baglam(), kod, ekleMetin::Liste); }));
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(e.sorular(), QStringList{"Bu stok daha önce sipariş geçilmiş ve bakiyede 7 adet bulunmakta. Tekrar "
                                       "sipariş geçmek istiyormusunuz..."});

    e.temizle();
    e.cevapla({true});
    // A yes answer goes on to the dialog, after exactly one question.
    EXPECT_TRUE(pencereyle<TfrmSiparisEkle>([](TfrmSiparisEkle &) {},
                                            [&] { sepeteEkle(baglam(), kod, ekleMetin::Liste); }));
    EXPECT_EQ(e.sorular().size(), 1);

    // Without the company setting nobody asks.
    e.temizle();
    ayar.SiparisUyarisi = false;
    EXPECT_TRUE(pencereyle<TfrmSiparisEkle>([](TfrmSiparisEkle &) {},
                                            [&] { sepeteEkle(baglam(), kod, ekleMetin::Liste); }));
    EXPECT_TRUE(e.sorular().isEmpty());
}

// The customer code's apostrophe is expected doubled inside the N'' literal that acikSiparisSql
// builds.
TEST_F(AcikSiparis, KesmeIsaretliCariKoduIfadeyiBozmaz)
{
    const QString cari = "120.01.O'NEIL";
    acikSatir(cari, "TST000000000002");
    // A second customer holds the same item on order. A result of 7, not 14, shows only the named
    // customer's line is counted.
    acikSatir(o.kullanici.CariKodu, "TST000000000003");
    EXPECT_DOUBLE_EQ(SiparisKontrol(o.db(), kod, cari), 7);
    EXPECT_TRUE(acikSiparisSql(cari).contains("IN (N'120.01.O''NEIL'))"));
    // A code that tries to widen the statement finds nothing.
    EXPECT_DOUBLE_EQ(SiparisKontrol(o.db(), kod, "X') OR (1=1"), 0);
}

// Enter in the price box closes through the default button while the box keeps the focus: the
// typed price must still become the discount and meet the cap, as it does before a mouse click.
TEST_F(SepeteEkleTest, EnterInThePriceBoxAppliesThePriceAndTheCap)
{
    // A representative under the cap rule. The item cap is 10 and the net price 80.
    temsilci(true, true);
    struct Durum
    {
        const char *fiyat;
        bool yazilir;
        double iskonto; // stored extra discount
    };
    // 76 is a (80 − 76) / 80 = 5 % discount, under the cap, so it is written with cep_isk 5. 70 is
    // 12.5 %, over 10, so it is refused with the cap message and nothing is written.
    for (const Durum &d : {Durum{"76", true, 5}, {"70", false, 0}}) {
        SCOPED_TRACE(d.fiyat);
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
        e.temizle();
        urun(1, 1, 10); // net 80, at most 10 %
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        // The dialog is shown so that focus and key events reach the price box.
        frm.show();
        frm.numMiktar->setValue(2);
        frm.numFiyat->setFocus();
        // Ctrl+A selects the box's current 80, so the typed price replaces it instead of joining
        // it.
        QTest::keyClick(frm.numFiyat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(frm.numFiyat, d.fiyat);
        QTest::keyClick(frm.numFiyat, Qt::Key_Return);
        EXPECT_EQ(frm.yazildi(), d.yazilir);
        EXPECT_EQ(e.mesajlar(), d.yazilir ? QStringList{} : QStringList{ekleMetin::iskontoSiniri(10)});
        const TRecordSet r = satirlar();
        ASSERT_EQ(r.recordCount(), d.yazilir ? 1 : 0);
        if (d.yazilir)
            EXPECT_DOUBLE_EQ(r.asFloat("cep_isk"), d.iskonto);
    }
}

// miktarOku trims spaces and reads empty text as 0. Dots count only as thousands groups of exactly
// three digits: "1.000" is 1000, while "1.5", "1.0000" and ".100" are refused. Decimal commas,
// exponents, signs, letters and a non-ASCII digit are refused. "123456789" is refused while
// "12.345.678" is read.
TEST(MiktarKurallari, MiktarYalnizTamVePozitifOkunur)
{
    struct Durum
    {
        const char *metin;
        int miktar; // -1: refused
    };
    // Turkish locale: '.' groups thousands, ',' is the decimal comma.
    for (const Durum &d : {Durum{"12", 12}, {" 7 ", 7}, {"1.000", 1000}, {"12.345.678", 12345678}, {"", 0}, {"0", 0},
                           {"2,5", -1}, {"1e9", -1}, {"-5", -1}, {"+5", -1}, {"abc", -1}, {"1.5", -1}, {"1.0000", -1},
                           {".100", -1}, {"123456789", -1}, {"٣", -1}}) {
        SCOPED_TRACE(d.metin);
        const std::optional<int> m = MiktarKurallari::miktarOku(QString::fromUtf8(d.metin));
        EXPECT_EQ(m.has_value(), d.miktar >= 0);
        // Refused cases, marked -1, are checked only for having no value.
        if (m && d.miktar >= 0)
            EXPECT_EQ(*m, d.miktar);
    }
}

// What the user typed stays as typed; what is not a whole positive quantity is refused with a
// message, the dialog stays open with the focus on the box.
TEST_F(SepeteEkleTest, GecersizMiktarMesajlaReddedilir)
{
    // Each text is refused with MiktarGecersiz as kind 1. The dialog stays open with the focus
    // back on the box, and nothing is written. A minimum of 0 keeps the multiple rule out of the
    // way.
    for (const char *metin : {"2,5", "1e9", "-5", "3 adet"}) {
        SCOPED_TRACE(metin);
        e.temizle();
        urun(0, 1);
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        frm.show();
        frm.numMiktar->setFocus();
        // Cleared first, so the box's 0 does not stay in front of the typed text.
        frm.numMiktar->clear();
        QTest::keyClicks(frm.numMiktar, QString::fromUtf8(metin));
        // The box keeps exactly what was typed; nothing is reformatted or stripped before the
        // check.
        EXPECT_EQ(frm.numMiktar->text(), QString::fromUtf8(metin));
        frm.btnSepeteEkle->click();
        EXPECT_FALSE(frm.yazildi());
        EXPECT_TRUE(frm.isVisible());
        EXPECT_EQ(e.mesajlar(), QStringList{ekleMetin::MiktarGecersiz});
        EXPECT_EQ(e.son()->mesajTuru, 1);
        EXPECT_EQ(frm.focusWidget(), frm.numMiktar);
        EXPECT_EQ(satirlar().recordCount(), 0);
    }
    // Thousands separators are a whole number.
    e.temizle();
    urun(0, 1);
    TfrmSiparisEkle frm(baglam());
    frm.hazirla();
    // setText needs no shown window. The grouped "1.000" is read as 1000 and written without a
    // message.
    frm.numMiktar->setText("1.000");
    frm.btnSepeteEkle->click();
    EXPECT_TRUE(frm.yazildi());
    EXPECT_TRUE(e.mesajlar().isEmpty());
    ASSERT_EQ(satirlar().recordCount(), 1);
    EXPECT_DOUBLE_EQ(satirlar().asFloat("miktar"), 1000);
}

// An item without a price row (its card went away after the search) must not show the
// previous item's prices: the pricing step clears them and the zero price refuses it.
TEST_F(SepeteEkleTest, FiyatSatiriOlmayanUrunOncekininFiyatlariniGostermez)
{
    stok->StokKodu = kod;
    // A priced item first, so that the fields the missing item must clear all hold values.
    stok->BilgiGetir();
    ASSERT_GT(stok->ListeFiat, 0);
    ASSERT_FALSE(stok->StokAdi.isEmpty());
    stok->StokKodu = "YOK-BOYLE-BIR-KOD";
    // For a code with no price row, the pricing step sets every price, the case size and the
    // minimum to 0, and the name and state to empty, instead of keeping the previous item's
    // values.
    stok->BilgiGetir();
    EXPECT_EQ(stok->ListeFiat, 0);
    EXPECT_EQ(stok->NetFiat, 0);
    EXPECT_EQ(stok->KdvliNetFiyat, 0);
    EXPECT_TRUE(stok->StokAdi.isEmpty());
    EXPECT_TRUE(stok->StokDurum.isEmpty());
    EXPECT_EQ(stok->MinSiparis, 0);
    EXPECT_EQ(stok->KoliAdedi, 0);

    // Through the entry: first a priced item, then the missing one, which opens no dialog.
    executeSql(o.db(), "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES (:c, 'YOK-BOYLE-BIR-KOD', 1)",
               {{"c", o.kullanici.CariKodu}});
    // The priced item is run through the entry once, leaving the stock object filled with its
    // prices before the missing one.
    EXPECT_TRUE(pencereyle<TfrmSiparisEkle>([](TfrmSiparisEkle &) {}, [&] { sepeteEkle(baglam(), kod, ekleMetin::Liste); }));
    e.temizle();
    QString gosterilen;
    // gosterilen is set only if a dialog opens, so a failure prints the prices it showed.
    const bool acildi = pencereyle<TfrmSiparisEkle>(
        [&](TfrmSiparisEkle &frm) { gosterilen = frm.numListeFiat->text(); },
        [&] { sepeteEkle(baglam(), "YOK-BOYLE-BIR-KOD", ekleMetin::Sepet); });
    EXPECT_FALSE(acildi) << gosterilen.toStdString();
    EXPECT_EQ(e.mesajlar(), QStringList{ekleMetin::FiyatSifir});
}

// Two terminals on one basket: the quantity change of a row the other terminal has just sent
// or deleted hits nothing and says so; an add of an item the other terminal has just added
// leaves that row as it is and says so.
TEST_F(SepeteEkleTest, IkiEkranAyniSepetteCakisinca)
{
    // The row of 3 that the first block opens from the basket and the other terminal then removes.
    const qint64 key = o.sepeteKoy(kod, 3);
    {
        urun(1, 1);
        stok->GonderimYeri = ekleMetin::Sepet;
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        ASSERT_FALSE(stok->Yeni);
        // Meanwhile the other terminal sends the row.
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE inckeyno=:k", {{"k", key}});
        frm.numMiktar->setValue(9);
        frm.btnSepeteEkleClick();
        EXPECT_FALSE(frm.yazildi());
        // The vanished row is reported: no write, Rejected, the SatirDegisti message, and no new
        // row made in its place.
        EXPECT_TRUE(frm.satirBulunamadi());
        EXPECT_EQ(frm.result(), QDialog::Rejected);
        EXPECT_EQ(e.mesajlar(), QStringList{ekleMetin::SatirDegisti});
        EXPECT_EQ(satirlar().recordCount(), 0);
    }
    {
        e.temizle();
        urun(1, 1);
        TfrmSiparisEkle frm(baglam());
        frm.hazirla();
        // The dialog opens on a new row; the other user's row appears only afterwards.
        ASSERT_TRUE(stok->Yeni);
        // Meanwhile the representative adds the same item for the customer.
        TProgramUser diger = o.kullanici;
        diger.Plasiyermi = "E";
        diger.PlasiyerKodu = "P01";
        // The other user is the same customer with a representative's marks. Their row holds 4 and
        // "E".
        o.sepeteKoy(kod, 4, 1, &diger);
        frm.numMiktar->setValue(6);
        frm.btnSepeteEkleClick();
        // His row is not overwritten: the dialog says so and the basket is read again.
        EXPECT_FALSE(frm.yazildi());
        EXPECT_TRUE(frm.satirBulunamadi());
        EXPECT_EQ(e.mesajlar(), QStringList{ekleMetin::SatirEklenmis});
        const TRecordSet r = satirlar();
        ASSERT_EQ(r.recordCount(), 1);
        // The add does not overwrite the row that appeared meanwhile: it still holds 4 and "E",
        // with SatirEklenmis shown.
        EXPECT_DOUBLE_EQ(r.asFloat("miktar"), 4);
        EXPECT_EQ(r.asString("plasiyermi"), "E");
    }
    // Every road takes the one insert road and says what it did with an existing row.
    const struct
    {
        TMevcutSatir secim;
        TSepetSonucu sonuc;
        double miktar;
        const char *plasiyermi;
    } yollar[] = {{TMevcutSatir::Koru, TSepetSonucu::Korundu, 4, "E"},
                  {TMevcutSatir::Topla, TSepetSonucu::Toplandi, 6, "E"},
                  {TMevcutSatir::Degistir, TSepetSonucu::Degistirildi, 2, "H"}};
    // The three choices run in order on the same row. Koru leaves 4/"E"; Topla adds 2 to make 6
    // and keeps "E"; Degistir replaces it with the dealer's 2 and "H". Reordering the table would
    // change the expected quantities.
    for (const auto &y : yollar) {
        EXPECT_EQ(sepetSatiriEkle(o.db(), sepetSatiri(o.kullanici, kod, 2), y.secim), y.sonuc);
        EXPECT_EQ(satirlar().recordCount(), 1);
        EXPECT_DOUBLE_EQ(satirlar().asFloat("miktar"), y.miktar);
        EXPECT_EQ(satirlar().asString("plasiyermi"), y.plasiyermi);
    }
    // And the database itself refuses a second row, whoever writes it.
    EXPECT_THROW(executeSql(o.db(), "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES (:c, :s, 1)",
                            {{"c", o.kullanici.CariKodu.toLower()}, {"s", kod}}),
                 TDbError);
}

// The row note holds 35 characters: an emoji at the limit is kept whole or left out, never
// split into half a surrogate pair.
TEST_F(SepeteEkleTest, SatirNotuKarakterSinirindaKesilir)
{
    // A representative without discount rights, who always gets the note box.
    temsilci(false, false);
    urun(1, 1);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString not34 = QString(34, QLatin1Char('a'));
    TfrmSiparisEkle frm(baglam());
    frm.hazirla();
    frm.numMiktar->setValue(1);
    frm.edtNot->setText(not34 + emoji + "b");
    // 34 letters plus a two-unit emoji would be 36 units, over 35. The emoji is left out whole,
    // and the "b" after it goes too.
    frm.btnSepeteEkleClick();
    ASSERT_TRUE(frm.yazildi());
    EXPECT_EQ(satirlar().asString("sp_not"), not34);
}

// sinirliMetin keeps at most sinir UTF-16 units and drops a surrogate pair that would straddle the
// limit. "ab" plus an emoji fits in 4 but not in 3; an emoji alone does not fit in 1; two emoji in
// 3 keep one.
TEST(MetinSiniri, SurrogateCiftiBolunmez)
{
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Durum
    {
        QString metin;
        int sinir;
        QString beklenen;
    };
    for (const Durum &d : {Durum{"abc", 5, "abc"}, {"abc", 2, "ab"}, {"ab" + e, 3, "ab"}, {"ab" + e, 4, "ab" + e},
                           {"ab" + e + "c", 4, "ab" + e}, {e, 1, ""}, {e + e, 3, e}, {"abc", 0, ""}}) {
        SCOPED_TRACE(d.metin.toStdString() + " / " + std::to_string(d.sinir));
        EXPECT_EQ(sinirliMetin(d.metin, d.sinir), d.beklenen);
    }
}

// kurusSayisi rounds to whole cents, with halves going away from zero. 1.005 and 2.675 sit just
// below the half in binary yet give 101 and 268, and 0.125 gives 13, unlike yuvarla2's 0.12.
TEST(Tutar, KurusaYuvarlarVeKurustaKarsilastirir)
{
    struct Durum
    {
        double tutar;
        qint64 kurus;
    };
    double onKez = 0;
    for (int i = 0; i < 10000; ++i)
        onKez += 0.1; // 1.000 with binary noise
    // 999.9999999999999 and 1000.0000000000001 both land on 100000 cents. 999.994 stays at 99999
    // while 999.995 reaches 100000, and 0.1 + 0.2 is 30 cents.
    for (const Durum &d : {Durum{1.005, 101}, {2.675, 268}, {-2.675, -268}, {0.125, 13}, {999.9999999999999, 100000},
                           {1000.0000000000001, 100000}, {999.994, 99999}, {999.995, 100000}, {0.1 + 0.2, 30},
                           {-0.004, 0}}) {
        SCOPED_TRACE(d.tutar);
        EXPECT_EQ(Tutar::kurusSayisi(d.tutar), d.kurus);
        EXPECT_DOUBLE_EQ(Tutar::kurus(d.tutar), double(d.kurus) / 100);
    }
    // esit, kucuk and sifir compare in cents. The noisy sum of 10000 × 0.1 equals 1000, a value a
    // hair under 1000 is not smaller than it, and 0.004 is zero while 0.005 is not.
    EXPECT_TRUE(Tutar::esit(onKez, 1000));
    EXPECT_FALSE(Tutar::kucuk(999.9999999999999, 1000));
    EXPECT_TRUE(Tutar::kucuk(999.99, 1000));
    EXPECT_TRUE(Tutar::sifir(0.004));
    EXPECT_FALSE(Tutar::sifir(0.005));
}

} // namespace
