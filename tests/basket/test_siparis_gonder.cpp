// "Sipariş Gönder" from the basket page: rights, limits, locks, the shipping dialog and the
// saving call with its parameters.
#include "SepetOrtami.h"
#include "basket/SiparisGonder.h"
#include "basket/TSepetSayfasi.h"
#include "basket/TfrmSiparisBilgi.h"
#include "common/KayitliEtkilesim.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Parameter positions of ap_SiparisKaydet.
enum Arg { CARIKOD, PLASIYERMI, PLASIYERKODU, TERMINALNO, TUMU, SIPARISNOT, SEVKTIPI, SEVKFIRMA, GONDERENID, NAKLIYE };

// Each test starts from a dealer session with two items in the basket. The shipping dialog is
// driven by sevkSor through the fields below, and customer reloads are counted in yenileme.
class SiparisGonder : public ::testing::Test
{
protected:
    // oturum's ASSERTs only leave oturum, so this wrapper stops SetUp too when one fails.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(oturum(false)); }

    // A session with two ticked rows in the basket and the page opened on them.
    void oturum(bool temsilci, const char *kod = TSepetOrtami::Temsilci)
    {
        ASSERT_TRUE(temsilci ? o.temsilciGirisi(kod) : o.bayiGirisi());
        // Empties the whole basket table, not only this customer's, so the row counts below start
        // from exactly the two added here.
        executeSql(o.db(), "DELETE FROM tb_sepet");
        const QStringList k = o.stokKodlari(2);
        o.sepeteKoy(k[0], 2);
        o.sepeteKoy(k[1], 1);
        // kur comes before the hooks are replaced, and actSepetOpen after them, so the page loads
        // with the test's hooks in place.
        sayfa.kur(o.db(), o.kullanici, *o.ayarlar);
        // The session as the test set it up counts as freshly loaded.
        sayfa.musteriYenile = [this] { ++yenileme; };
        sayfa.sevkBilgisiSor = [this](TfrmSiparisBilgi &d) { return sevkSor(d); };
        sayfa.edtNot->setPlainText("Öğlen gelsin");
        sayfa.actSepetOpen();
        // The limit cases set their limits from this total, so a zero total would make them
        // meaningless.
        ASSERT_GT(sayfa.genelToplam(), 0.0);
        // Drops the calls made while loading, so kayitlar() sees only what the send does.
        o.prosedurler->cagrilar.clear();
    }

    // Picks `sevkSatiri` in the shown dialog and presses "Tamam".
    bool sevkSor(TfrmSiparisBilgi &d)
    {
        ++dialog;
        d.show();
        // Records whether the send button is enabled while this dialog is open.
        gonderirkenDugme = sayfa.btnHemenGonder->isEnabled();
        // Presses send again from inside the open dialog. The test expects no second dialog and no
        // second save.
        if (ikinciBasis)
            sayfa.actHemenSiparis();
        // A negative row closes the dialog with reject, and the send stops without a save or a
        // message.
        if (sevkSatiri < 0) {
            d.reject();
            return false;
        }
        d.cmbSevkSekli->setCurrentIndex(sevkSatiri);
        if (bakiyeSecimi >= 0)
            d.cmbBakiyeTakibi->setCurrentIndex(bakiyeSecimi);
        // Kept before Tamam, so the tests can compare it with the SEVKFIRMA that was sent and
        // stored.
        secilenSevk = d.sevkSekli();
        d.btnTamam->click();
        return d.result() == QDialog::Accepted;
    }

public:
    // The refusal table's set-up steps reach these.
    QList<TKayitliProsedurler::Cagri> kayitlar() { return o.prosedurler->cagrilari("ap_SiparisKaydet"); }
    // Counts the basket rows of the logged-in customer. A save is expected to take the number from
    // 2 to 0.
    qint64 sepetSatiri() { return o.sayi("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}}); }

    TSepetOrtami o;
    TKayitliEtkilesim kayit;
    TSepetSayfasi sayfa;
    // How many times musteriYenile ran; a press of the button is expected to run it once.
    int yenileme = 0;
    int dialog = 0;
    // Row index chosen in the shipping combo. Index 0 is the row the dialog refuses.
    int sevkSatiri = 1;
    // -1 leaves the balance-tracking combo at its default.
    int bakiyeSecimi = -1;
    bool ikinciBasis = false;
    bool gonderirkenDugme = true;
    QString secilenSevk;
};

// Each case builds a fresh session, clears the four limit and lock flags, then applies its own
// set-up and presses send once. A refusal shows its text (or asks its question), opens no shipping
// dialog, saves nothing and keeps the rows and note. A pass saves once, empties the basket and
// clears the note.
TEST_F(SiparisGonder, RefusalsStopSilentlyAfterTheirMessage)
{
    TProperties &a = *o.ayarlar;
    a.SiparisLimitMesaj = "Minimum sipariş tutarı 500 TL";
    a.KargoLimitMesaj = "Kargo ücreti size ait olacak, devam edilsin mi?";
    a.FaturaMesaj = "Fatura kilidi";
    a.TumMesaj = "Hesabınız kilitli";
    struct Durum
    {
        const char *ad;
        std::function<void(SiparisGonder &)> hazirla;
        QStringList mesajlar; // before the outcome message
        QStringList sorular;
        bool kaydedilir;
        bool nakliye = false;
    };
    // One cent above the total leaves the dealer exactly one cent short of the minimum.
    const double kurus = 0.01;
    const Durum durumlar[] = {
        {"no right to order", [](SiparisGonder &t) { t.o.kullanici.SiparisGecebilme = false; },
         {SepetMetin::YetkiYok}, {}, false},
        {"dealer one cent below the minimum",
         [kurus](SiparisGonder &t) {
             t.o.ayarlar->SiparisLimitAktif = true;
             t.o.ayarlar->SiparisLimitTutar = t.sayfa.genelToplam() + kurus;
         },
         {"Minimum sipariş tutarı 500 TL"}, {}, false},
        {"dealer exactly at the minimum",
         [](SiparisGonder &t) {
             t.o.ayarlar->SiparisLimitAktif = true;
             t.o.ayarlar->SiparisLimitTutar = t.sayfa.genelToplam();
         },
         {}, {}, true},
        {"minimum switched off",
         [](SiparisGonder &t) { t.o.ayarlar->SiparisLimitTutar = t.sayfa.genelToplam() * 10; }, {}, {}, true},
        {"cargo question declined",
         [](SiparisGonder &t) {
             t.o.ayarlar->KargoLimitAktif = true;
             t.o.kullanici.KargoLimitAktif = true;
             // The cargo question needs both the company flag and the customer's flag, and a total
             // below the limit; here it is one unit short.
             t.o.ayarlar->KargoLimitTutar = t.sayfa.genelToplam() + 1;
             t.kayit.cevapla({false});
         },
         {}, {"Kargo ücreti size ait olacak, devam edilsin mi?"}, false},
        {"cargo question accepted",
         [](SiparisGonder &t) {
             t.o.ayarlar->KargoLimitAktif = true;
             t.o.kullanici.KargoLimitAktif = true;
             t.o.ayarlar->KargoLimitTutar = t.sayfa.genelToplam() + 1;
             // Accepting the question saves with NAKLIYE true; every other saved case sends false.
             t.kayit.cevapla({true});
         },
         {}, {"Kargo ücreti size ait olacak, devam edilsin mi?"}, true, true},
        {"cargo limit reached exactly",
         [](SiparisGonder &t) {
             t.o.ayarlar->KargoLimitAktif = true;
             t.o.kullanici.KargoLimitAktif = true;
             // A total exactly at the cargo limit asks nothing.
             t.o.ayarlar->KargoLimitTutar = t.sayfa.genelToplam();
         },
         {}, {}, true},
        {"cargo limit not for this customer",
         [](SiparisGonder &t) {
             t.o.ayarlar->KargoLimitAktif = true;
             t.o.kullanici.KargoLimitAktif = false;
             t.o.ayarlar->KargoLimitTutar = t.sayfa.genelToplam() + 1;
         },
         {}, {}, true},
        {"state B with the invoice lock",
         [](SiparisGonder &t) {
             // State B stops only under the invoice lock, and the text shown is FaturaMesaj.
             t.o.ayarlar->FaturaKilit = true;
             t.o.kullanici.Durumu = "B";
         },
         {"Fatura kilidi"}, {}, false},
        {"state B without the invoice lock", [](SiparisGonder &t) { t.o.kullanici.Durumu = "B"; }, {}, {}, true},
        {"state C with the full lock",
         [](SiparisGonder &t) {
             // State C stops only under the full lock and shows TumMesaj. The invoice lock alone
             // lets C through.
             t.o.ayarlar->TumKilit = true;
             t.o.ayarlar->FaturaKilit = true;
             t.o.kullanici.Durumu = "C";
         },
         {"Hesabınız kilitli"}, {}, false},
        {"state C without the full lock",
         [](SiparisGonder &t) {
             t.o.ayarlar->FaturaKilit = true;
             t.o.kullanici.Durumu = "C";
         },
         {}, {}, true},
        {"nothing ticked",
         [](SiparisGonder &t) {
             // With every row unticked and the page reopened, the send stops with IsaretYok.
             executeSql(t.o.db(), "UPDATE tb_sepet SET sp_onay=0");
             t.sayfa.actSepetOpen();
         },
         {SepetMetin::IsaretYok}, {}, false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Rebuilt every round, since a saved case empties the basket and the note.
        ASSERT_NO_FATAL_FAILURE(oturum(false));
        // The settings object is shared across rounds, so flags set by one case's set-up would
        // leak into the next.
        for (auto *bayrak : {&a.SiparisLimitAktif, &a.KargoLimitAktif, &a.FaturaKilit, &a.TumKilit})
            *bayrak = false;
        kayit.temizle();
        dialog = yenileme = 0;
        d.hazirla(*this);

        sayfa.btnHemenGonder->click();
        // The customer is reloaded once per press, whether the send then stops or saves.
        EXPECT_EQ(yenileme, 1);
        EXPECT_EQ(kayit.sorular(), d.sorular);
        QStringList mesajlar = d.mesajlar;
        if (d.kaydedilir)
            mesajlar << SepetMetin::Kaydedildi;
        EXPECT_EQ(kayit.mesajlar(), mesajlar);
        EXPECT_EQ(kayitlar().size(), d.kaydedilir ? 1 : 0);
        EXPECT_EQ(dialog, d.kaydedilir ? 1 : 0);
        EXPECT_EQ(sepetSatiri(), d.kaydedilir ? 0 : 2);
        EXPECT_EQ(sayfa.edtNot->toPlainText(), d.kaydedilir ? QString() : QString("Öğlen gelsin"));
        // NAKLIYE is checked only when a save took place.
        if (d.kaydedilir && !kayitlar().isEmpty())
            EXPECT_EQ(kayitlar()[0].args[NAKLIYE].toBool(), d.nakliye);
        // Refusal texts are expected as kind 1.
        if (!d.mesajlar.isEmpty())
            EXPECT_EQ(kayit.kayitlar.first().mesajTuru, 1);
    }
}

// A representative is not held to the minimum even at 100 times the total. The call carries the
// dealer's code as CARIKOD with "E", and the representative's code as PLASIYERKODU and GONDERENID.
TEST_F(SiparisGonder, RepresentativeIsNeverHeldToTheMinimumAndSendsItsOwnCode)
{
    ASSERT_NO_FATAL_FAILURE(oturum(true));
    o.ayarlar->SiparisLimitAktif = true;
    o.ayarlar->SiparisLimitTutar = sayfa.genelToplam() * 100;
    // After this choice and a reload of the page, TUMU is expected false, where the default dealer
    // session sends true.
    sayfa.setSepetSecimi(0);
    sayfa.actSepetOpen();
    sayfa.btnHemenGonder->click();
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::Kaydedildi});
    ASSERT_EQ(kayitlar().size(), 1);
    const QVector<QVariant> a = kayitlar()[0].args;
    EXPECT_EQ(a[CARIKOD].toString(), TSepetOrtami::Bayi);
    EXPECT_EQ(a[PLASIYERMI].toString(), "E");
    EXPECT_EQ(a[PLASIYERKODU].toString(), o.kullanici.PlasiyerKodu);
    EXPECT_EQ(a[TUMU].toBool(), false);
    EXPECT_EQ(a[GONDERENID].toString(), o.kullanici.PlasiyerKodu);
    // The stored order carries the representative as GONDEREN_ID.
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM tb_siparis WHERE GONDEREN_ID=:g", {{"g", o.kullanici.PlasiyerKodu}}), 1);
}

TEST_F(SiparisGonder, SavedOrderCarriesTheParametersInOrder)
{
    // The session and dialog choices feed the call. Terminal 1, balance choice index 1 and
    // shipping row 2 come back as TERMINALNO 1, SEVKTIPI "BYOK" and SEVKFIRMA equal to the picked
    // row's text.
    o.kullanici.TerninalNo = 1;
    o.ayarlar->BakiyeTakibi = true;
    bakiyeSecimi = 1;
    sevkSatiri = 2;
    sayfa.btnHemenGonder->click();
    ASSERT_EQ(kayitlar().size(), 1);
    const QVector<QVariant> a = kayitlar()[0].args;
    // Ten parameters in the order of the Arg positions.
    ASSERT_EQ(a.size(), 10);
    EXPECT_EQ(a[CARIKOD].toString(), TSepetOrtami::Bayi);
    EXPECT_EQ(a[PLASIYERMI].toString(), "H");
    EXPECT_EQ(a[PLASIYERKODU].toString(), "");
    EXPECT_EQ(a[TERMINALNO].toInt(), 1);
    EXPECT_EQ(a[TUMU].toBool(), true);
    EXPECT_EQ(a[SIPARISNOT].toString(), "Öğlen gelsin");
    EXPECT_EQ(a[SEVKTIPI].toString(), "BYOK");
    EXPECT_FALSE(secilenSevk.isEmpty());
    EXPECT_EQ(a[SEVKFIRMA].toString(), secilenSevk);
    EXPECT_EQ(a[GONDERENID].toString(), TSepetOrtami::Bayi);
    EXPECT_EQ(a[NAKLIYE].toBool(), false);

    // Success: information message, note cleared, the reopened basket is empty.
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::Kaydedildi});
    // Success is kind 0. The note is cleared and the reopened basket has no rows and a zero total.
    EXPECT_EQ(kayit.son()->mesajTuru, 0);
    EXPECT_TRUE(sayfa.edtNot->toPlainText().isEmpty());
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 0);
    EXPECT_EQ(sayfa.genelToplam(), 0.0);
    // The latest stored order for the dealer holds the same note, type and shipping text as the
    // call.
    const TRecordSet s = openQuery(o.db(), "SELECT siparis_not, SEVKTIPI, SEVKFIRMA FROM tb_siparis WHERE cari_kodu=:c "
                                           "ORDER BY siparis_no DESC LIMIT 1",
                                   {{"c", TSepetOrtami::Bayi}});
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.cell(0, 0).toString(), "Öğlen gelsin");
    EXPECT_EQ(s.cell(0, 1).toString(), "BYOK");
    EXPECT_EQ(s.cell(0, 2).toString(), secilenSevk);
}

TEST_F(SiparisGonder, WithoutBalanceTrackingTheTypeIsEmptyAndTheGroupHidden)
{
    o.ayarlar->BakiyeTakibi = false;
    bool grupGorunur = true;
    // Wraps the fixture's hook to read whether the balance group shows before picking a row.
    sayfa.sevkBilgisiSor = [&](TfrmSiparisBilgi &d) {
        d.show();
        grupGorunur = d.grbBakiyeTakibi->isVisible();
        return sevkSor(d);
    };
    sayfa.btnHemenGonder->click();
    EXPECT_FALSE(grupGorunur);
    ASSERT_EQ(kayitlar().size(), 1);
    // Without balance tracking, SEVKTIPI is sent as an empty QString, not as a null or invalid
    // variant.
    EXPECT_EQ(kayitlar()[0].args[SEVKTIPI].typeId(), QMetaType::QString);
    EXPECT_EQ(kayitlar()[0].args[SEVKTIPI].toString(), "");
}

TEST_F(SiparisGonder, FailedSaveKeepsNoteAndBasket)
{
    // Makes the recorded procedure fail. The send then reports Kaydedilemedi as kind 1, keeps the
    // note, both rows and their grid, and re-enables the button.
    o.prosedurler->bozuk << "ap_SiparisKaydet";
    sayfa.btnHemenGonder->click();
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::Kaydedilemedi});
    EXPECT_EQ(kayit.son()->mesajTuru, 1);
    EXPECT_EQ(sayfa.edtNot->toPlainText(), "Öğlen gelsin");
    EXPECT_EQ(sepetSatiri(), 2);
    EXPECT_EQ(sayfa.grdSepetModel->rowCount(), 2);
    EXPECT_TRUE(sayfa.btnHemenGonder->isEnabled());

    // The user sends again once the server is back.
    o.prosedurler->bozuk.clear();
    kayit.temizle();
    sayfa.btnHemenGonder->click();
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::Kaydedildi});
    EXPECT_EQ(kayitlar().last().args[SIPARISNOT].toString(), "Öğlen gelsin");
}

TEST_F(SiparisGonder, ClosingTheDialogOrPressingAgainSendsNothingMore)
{
    // The dialog is closed without a choice: no save and no message.
    sevkSatiri = -1;
    sayfa.btnHemenGonder->click();
    EXPECT_EQ(dialog, 1);
    EXPECT_TRUE(kayitlar().isEmpty());
    EXPECT_TRUE(kayit.mesajlar().isEmpty());

    // A second press while the dialog of the first is open does nothing.
    sevkSatiri = 1;
    ikinciBasis = true;
    dialog = 0;
    sayfa.btnHemenGonder->click();
    // The button is disabled while the dialog is open and enabled again afterwards. The inner
    // press therefore opens no second dialog, and only one save is recorded.
    EXPECT_FALSE(gonderirkenDugme);
    EXPECT_EQ(dialog, 1);
    EXPECT_EQ(kayitlar().size(), 1);
    EXPECT_TRUE(sayfa.btnHemenGonder->isEnabled());
}

TEST_F(SiparisGonder, EmptyHookReloadsTheCustomerFromTheServer)
{
    // The lock was set on the server after the login.
    executeSql(o.db(), "UPDATE TB_CARISABIT SET CARI_DURUMU='B' WHERE CARI_KOD=:c", {{"c", TSepetOrtami::Bayi}});
    o.ayarlar->FaturaKilit = true;
    o.ayarlar->FaturaMesaj = "Fatura kilidi";
    // With the hook empty, the send reloads the customer itself. o.kullanici picks up state "B",
    // and the invoice lock then stops the send.
    sayfa.musteriYenile = {};
    sayfa.btnHemenGonder->click();
    EXPECT_EQ(o.kullanici.Durumu, "B");
    EXPECT_EQ(kayit.mesajlar(), QStringList{"Fatura kilidi"});
    EXPECT_TRUE(kayitlar().isEmpty());
}

// The shipping dialog on its own.
class SiparisBilgi : public ::testing::Test
{
protected:
    TSepetOrtami o;
    TKayitliEtkilesim kayit;
};

TEST_F(SiparisBilgi, ListKindFollowsTheUserAndTheFirstRowIsRefused)
{
    struct Durum
    {
        const char *ad;
        const char *kod; // null: dealer
        const char *tur;
    };
    // Each login sends its own first argument to ap_SevkTipleriNew, taken from the tur column.
    const Durum durumlar[] = {{"dealer", nullptr, "M"}, {"field rep", "P01", "P"}, {"office user", "OFIS", "S"}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(d.kod ? o.temsilciGirisi(d.kod) : o.bayiGirisi());
        kayit.temizle();
        TfrmSiparisBilgi dlg(o.db(), o.kullanici, true);
        EXPECT_EQ(dlg.windowTitle(), "Sipariş Bilgi");
        dlg.show();
        const auto c = o.prosedurler->cagrilari("ap_SevkTipleriNew");
        ASSERT_EQ(c.size(), 1);
        EXPECT_EQ(c[0].args.value(0).toString(), d.tur);
        // With shipping rows present, the combo is a fixed list that starts on row 0 and holds
        // more than that row.
        ASSERT_GT(dlg.cmbSevkSekli->count(), 1);
        EXPECT_FALSE(dlg.cmbSevkSekli->isEditable());
        EXPECT_EQ(dlg.cmbSevkSekli->currentIndex(), 0);
        EXPECT_EQ(dlg.cmbBakiyeTakibi->currentData().toString(), "BVAR");
        EXPECT_EQ(dlg.bakiyeTakibi(), "BVAR");
        // Screenshots are saved only when the environment variable names a directory.
        const QString ekran = qEnvironmentVariable("VELUNOR_EKRAN_DIZINI");
        if (!ekran.isEmpty())
            dlg.grab().save(ekran + "/siparis_bilgi_" + d.tur + ".png");

        // Tamam on row 0 is refused with SevkSeciniz, and the dialog stays open as Rejected.
        dlg.btnTamam->click();
        EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::SevkSeciniz});
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);

        // Row 1 is accepted, and sevkSekli() returns its text.
        dlg.cmbSevkSekli->setCurrentIndex(1);
        dlg.btnTamam->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.sevkSekli(), dlg.cmbSevkSekli->itemText(1));
    }
}

TEST_F(SiparisBilgi, WithoutShippingRowsTheUserTypesTheMethod)
{
    ASSERT_TRUE(o.bayiGirisi());
    // Removes the dealer's shipping rows, so the dialog has nothing to list.
    executeSql(o.db(), "DELETE FROM TB_SEVKTIPI WHERE TIP='M'");
    TfrmSiparisBilgi dlg(o.db(), o.kullanici, false);
    dlg.show();
    // With no rows the combo is editable and the balance group hidden, with an empty balance
    // value. Empty text is refused with SevkSeciniz, and typed text is accepted as the shipping
    // method.
    EXPECT_TRUE(dlg.cmbSevkSekli->isEditable());
    EXPECT_FALSE(dlg.grbBakiyeTakibi->isVisible());
    EXPECT_EQ(dlg.bakiyeTakibi(), "");
    dlg.btnTamam->click();
    EXPECT_EQ(kayit.mesajlar(), QStringList{SepetMetin::SevkSeciniz});
    dlg.cmbSevkSekli->setEditText("Yurtiçi Kargo");
    dlg.btnTamam->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.sevkSekli(), "Yurtiçi Kargo");
}

// The total is compared with the limits as the boxes show it, to the cent: a floating sum that
// shows 1.000,00 but holds 999.9999999999... is equal to a limit of 1.000,00.
TEST_F(SiparisGonder, LimitsCompareTheTotalToTheCent)
{
    // Adding 0.1 ten thousand times ends just above 1000, and ten additions of 99.99999999999999
    // end just below it. The asserts make sure both really differ from 1000.
    double gurultulu = 0;
    for (int i = 0; i < 10000; ++i)
        gurultulu += 0.1; // 1.000 with binary noise above it
    double alttan = 0;
    for (int i = 0; i < 10; ++i)
        alttan += 99.99999999999999; // 1.000 with binary noise below it
    ASSERT_NE(gurultulu, 1000.0);
    ASSERT_LT(alttan, 1000.0);
    struct Durum
    {
        double toplam;
        double limit;
        bool gecer;
    };
    TProperties &a = *o.ayarlar;
    a.SiparisLimitMesaj = "Minimum sipariş tutarı 1.000 TL";
    a.KargoLimitMesaj = "Kargo ücreti size ait olacak, devam edilsin mi?";
    // Both noisy totals pass against a limit of 1000, and 1000 passes against the noisy limit.
    // 999.995 rounds up to 1000.00 and passes, while 999.994 and 999.99 fall short by a cent or
    // more.
    for (const Durum &d : {Durum{alttan, 1000, true}, {gurultulu, 1000, true}, {1000, alttan, true},
                           {999.995, 1000, true}, {999.994, 1000, false}, {999.99, 1000, false}}) {
        SCOPED_TRACE(QString::number(d.toplam, 'g', 17).toStdString() + " / " + std::to_string(d.limit));
        // Every total is checked once as the order minimum and once as the cargo question, using
        // the same cent comparison.
        for (bool kargo : {false, true}) {
            SCOPED_TRACE(kargo ? "free-shipping question" : "minimum order");
            kayit.temizle();
            a.FaturaKilit = a.TumKilit = false;
            a.SiparisLimitAktif = !kargo;
            a.KargoLimitAktif = kargo;
            o.kullanici.KargoLimitAktif = true;
            a.SiparisLimitTutar = a.KargoLimitTutar = d.limit;
            // The send object is used without the page: the hooks give it a fixed total, skip the
            // reload and stand in for the shipping dialog.
            TSiparisGonder g(o.db(), o.kullanici, a);
            g.musteriYenile = [] {};
            g.genelToplam = [&] { return d.toplam; };
            bool soruldu = false;
            // Reaching the shipping dialog marks a pass, and returning false stops there. Every
            // case therefore ends as Durduruldu, and passes are told apart from fails by soruldu.
            g.sevkSor = [&](TSevkSecimi &) { return soruldu = true, false; };
            // A no answer to a cargo question also ends the failing cargo cases.
            kayit.cevapla({false});
            EXPECT_EQ(g.gonder(true, true, QString()), TSiparisGonder::Sonuc::Durduruldu);
            // Passing the limit reaches the shipping dialog; failing it stops with its text.
            EXPECT_EQ(soruldu, d.gecer);
            if (kargo)
                EXPECT_EQ(kayit.sorular().size(), d.gecer ? 0 : 1);
            else
                EXPECT_EQ(kayit.mesajlar(), d.gecer ? QStringList{} : QStringList{a.SiparisLimitMesaj});
        }
    }
}

// The order note is cut at 280 characters on a character boundary: an emoji at the limit is
// left out whole in the box, in the call and in the stored order.
TEST_F(SiparisGonder, OrderNoteIsCutOnACharacterBoundary)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString once = QString(279, QLatin1Char('n'));
    // 279 letters plus a two-unit emoji would be 281 units. The box drops the emoji whole, and the
    // "son" after it too.
    sayfa.edtNot->setPlainText(once + emoji + "son");
    EXPECT_EQ(sayfa.edtNot->toPlainText(), once);
    // 278 letters plus the emoji fill exactly 280 units and are kept. The call and the stored
    // order carry the same text.
    sayfa.edtNot->setPlainText(QString(278, QLatin1Char('n')) + emoji + "son");
    EXPECT_EQ(sayfa.edtNot->toPlainText(), QString(278, QLatin1Char('n')) + emoji);
    sayfa.btnHemenGonder->click();
    ASSERT_EQ(kayitlar().size(), 1);
    EXPECT_EQ(kayitlar()[0].args[SIPARISNOT].toString(), QString(278, QLatin1Char('n')) + emoji);
    EXPECT_EQ(openQuery(o.db(), "SELECT siparis_not FROM tb_siparis ORDER BY siparis_no DESC").cell(0, 0).toString(),
              QString(278, QLatin1Char('n')) + emoji);

    // The saving procedure cuts what a caller sends beyond the limit the same way.
    TQuery q(o.db());
    // Gives the customer a basket row for the direct call to save.
    o.sepeteKoy(o.stokKodlari(1)[0], 1);
    q.setSql(TSiparisGonder::KaydetSql);
    // Gives every string parameter an empty value first; the ones this call needs are then
    // overwritten.
    for (const char *p : {"CARIKOD", "PLASIYERMI", "PLASIYERKODU", "SEVKTIPI", "SEVKFIRMA", "GONDERENID"})
        q.setParam(p, QString(""));
    q.setParam("CARIKOD", o.kullanici.CariKodu);
    q.setParam("PLASIYERMI", o.kullanici.Plasiyermi);
    q.setParam("TERMINALNO", o.kullanici.TerninalNo);
    q.setParam("TUMU", true);
    q.setParam("NAKLIYE", false);
    // A note over the limit sent straight to the procedure is stored cut the same way: 279
    // letters, with no emoji and no "son".
    q.setParam("SIPARISNOT", once + emoji + "son");
    q.execute();
    EXPECT_EQ(openQuery(o.db(), "SELECT siparis_not FROM tb_siparis ORDER BY siparis_no DESC").cell(0, 0).toString(), once);
}

} // namespace
