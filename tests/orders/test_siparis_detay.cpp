// The order window on a demo company copy: its start sequence against failing and embedded
// ERPs, the number proposal, balance and grade, the totals after a line change, accounting
// approval and delete.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "orders/SiparisDetay.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/KayitliErp.h"
#include "server/Query.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture: each test gets its own copy of the demo company database inside a temporary directory,
// with an embedded ERP installed as the session factory. Tests that need scripted ERP behaviour
// swap in a recording ERP instead.
class SiparisDetayPenceresi : public ::testing::Test
{
protected:
    // The order matters: the database copy and the settings file must exist before ayarlariOku
    // fills ayar. The user's ERP login is the smallest non-empty NETSISADI in TB_PLASIYER, so the
    // demo data must hold at least one. ortam keeps raw pointers to this fixture's members and is
    // valid only while the fixture lives.
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        TPencereAyarlari p;
        ASSERT_TRUE(ayarlariOku(*db, ayar, *ayarlar, p));
        kullanici.KullaniciTipi = 2;
        kullanici.KullaniciKodu = QStringLiteral("OFIS");
        kullanici.TicarisetUser =
            openQuery(*db, "SELECT MIN(NETSISADI) FROM TB_PLASIYER WHERE NETSISADI <> ''").cell(0, 0).toString();
        kullanici.TicarisetPassword = QStringLiteral("1234");
        ortam = {db.get(), &kullanici, ayarlar.get(), &ayar};
        gomuluErp();
    }
    // setUretici is called on the class rather than on an object, so the factory outlives the
    // fixture; clearing it here keeps one test's ERP out of the next test.
    void TearDown() override { TErpOturumu::setUretici({}); }

    void gomuluErp()
    {
        // Each window start gets a new TGomuluErp on the same connection the test queries, so rows
        // written through the ERP are visible to the test's own SELECTs.
        TErpOturumu::setUretici([this] { return std::make_unique<TGomuluErp>(*db); });
    }
    // The returned Durum is shared by every TKayitliErp the factory creates. A test can script
    // failures in hatalar or rows in sorguSatirlari before a window starts, and read birakildi or
    // cagrilari after it.
    std::shared_ptr<TKayitliErp::Durum> kayitliErp()
    {
        auto d = std::make_shared<TKayitliErp::Durum>();
        TErpOturumu::setUretici([d] { return std::make_unique<TKayitliErp>(d); });
        return d;
    }

    // An order of two lines with known figures: 3 x 100.00 with 10 % and 2 x 50.00 with 5 % in
    // the fourth discount, general discounts 10 % and 5 %, VAT 20 %.
    qint64 ornekSiparis()
    {
        // The smallest customer code is used so that the header and both lines point to a customer
        // that exists in the demo data.
        const QString cari = openQuery(*db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
        // The fixed number 90001 lets later queries name the order literally. General discounts
        // are 10 and 5 with the third at 0, and SEVKTIPI 'A' is the value the start test expects
        // to be shown as "ACİL SEVKİYAT".
        executeSql(*db,
                   "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, genel_isk1o, genel_isk2o, "
                   "genel_isk3o, SEVKTIPI) VALUES (90001, :c, :c, GETDATE(), 10, 5, 0, 'A')",
                   {{"c", cari}});
        executeSql(*db,
                   "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, "
                   "isk4, netfiyat, kdv_orani) SELECT 90001, 1, :c, MIN(STOK_KODU), 3, 100, 10, 0, 90, 20 FROM "
                   "TB_STOKSABIT",
                   {{"c", cari}});
        executeSql(*db,
                   "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, "
                   "isk4, netfiyat, kdv_orani) SELECT 90001, 2, :c, MAX(STOK_KODU), 2, 50, 0, 5, 47.5, 20 FROM "
                   "TB_STOKSABIT",
                   {{"c", cari}});
        return 90001;
    }
    // Reads back the header columns that the total, approval and delete tests check.
    TRecordSet baslik(qint64 no)
    {
        return openQuery(*db,
                         "SELECT brut_toplam, iskonto, kdv, genel_toplam, genel_isk1t, genel_isk2t, genel_isk3t, "
                         "muhasebe_onay, onaylayan, onaylanmis FROM tb_siparis WHERE siparis_no = :n",
                         {{"n", no}});
    }

    // dir is declared before db, so it is destroyed after it: the connection closes before the
    // temporary directory and its files are removed.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser kullanici;
    TSiparisOrtami ortam;
    // Records the messages and questions the window shows, and supplies the answers queued with
    // cevapla. Tests clear kayitlar before a start so that mesajlar() holds only that start's
    // output.
    TKayitliEtkilesim etkilesim;
};

// Each ERP step in turn is made to fail. A kernel failure appends the ERP text to the settings
// message, and the other failures prefix it with "Hata : ". birakildi is expected to be false only
// for the kernel step, since no session exists yet to release.
TEST_F(SiparisDetayPenceresi, StartFailuresShowTheirTextAndReleaseTheSession)
{
    // An automatic series makes the start ask the ERP for the next number, which brings
    // SonrakiNumara into the sequence under test.
    ayar.SeriOtomatik = true;
    ayar.SeriNo = QStringLiteral("A");
    const qint64 no = ornekSiparis();
    struct Durum
    {
        const char *ad;
        TErpIslem islem;
        const char *erpMesaji;
        const char *beklenen;
    };
    const Durum durumlar[] = {
        {"kernel", TErpIslem::KernelOlustur, "ayar yok", "NetopenX ayarları bulunamıyor... ayar yok"},
        {"company", TErpIslem::SirketAc, "şirket yok", "Netsis Hata : şirket yok"},
        {"number", TErpIslem::SonrakiNumara, "seri yok", "Netsis Hata : seri yok"},
        {"branch query", TErpIslem::SorguAc, "sorgu hatası", "Netsis Hata : sorgu hatası"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto erp = kayitliErp();
        // Only the step named by d.islem fails, reporting the message given for it.
        erp->hatalar.insert(d.islem, {QString::fromUtf8(d.erpMesaji)});
        etkilesim.kayitlar.clear();
        TFrmSiparisDetay f(ortam, no);
        EXPECT_FALSE(f.baslat());
        EXPECT_EQ(etkilesim.mesajlar(), QStringList{QString::fromUtf8(d.beklenen)});
        EXPECT_EQ(erp->birakildi, d.islem != TErpIslem::KernelOlustur);
    }

    // No ERP at all in this installation.
    TErpOturumu::setUretici({});
    etkilesim.kayitlar.clear();
    TFrmSiparisDetay f(ortam, no);
    EXPECT_FALSE(f.baslat());
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"NetopenX ayarları bulunamıyor..."});

    // A header that cannot be read.
    gomuluErp();
    // With SEVKFIRMA renamed, every ERP step succeeds but reading the header fails. Only the
    // prefix is checked because the rest of the message comes from the database.
    executeSql(*db, "ALTER TABLE tb_siparis RENAME COLUMN SEVKFIRMA TO SEVKFIRMA_YOK");
    etkilesim.kayitlar.clear();
    TFrmSiparisDetay g(ortam, no);
    EXPECT_FALSE(g.baslat());
    ASSERT_EQ(etkilesim.mesajlar().size(), 1);
    EXPECT_TRUE(etkilesim.mesajlar()[0].startsWith("Sipariş Açılamadı : "));
}

TEST_F(SiparisDetayPenceresi, StartShowsOrderNumberBalanceAndGradeWithTheEmbeddedErp)
{
    // Each setting is paired with a control this test expects: IsPrintCheck with chkBasim,
    // IsPlasiyerChange with the salesperson combo, and MuhasebeOnay with the approval button. The
    // branch row's C_YEDEK16 'E' goes with KosuluygulamasiVarMi() being true.
    ayar.SeriOtomatik = true;
    ayar.SeriNo = QStringLiteral("S");
    ayar.MuhasebeOnay = true;
    ayarlar->IsPrintCheck = true;
    ayarlar->IsPlasiyerChange = true;
    executeSql(*db, "UPDATE TBLSFATUPRM SET C_YEDEK16 = 'E' WHERE SUBE_KODU = :s", {{"s", ayarlar->SubeKodu}});
    const qint64 no = ornekSiparis();
    const QString cari = openQuery(*db, "SELECT cari_kodu FROM tb_siparis WHERE siparis_no = 90001").cell(0, 0).toString();
    // The customer's ledger is replaced by two known rows. The balance shown is credit minus debt:
    // 2000 - 1500.25 = 499.75.
    executeSql(*db, "DELETE FROM TBLCAHAR WHERE CARI_KOD = :c", {{"c", cari}});
    executeSql(*db, "INSERT INTO TBLCAHAR (CARI_KOD, BORC, ALACAK) VALUES (:c, 1500.25, 0), (:c, 0, 2000)", {{"c", cari}});

    TFrmSiparisDetay f(ortam, no);
    ASSERT_TRUE(f.baslat()) << etkilesim.mesajlar().join('|').toStdString();
    EXPECT_EQ(f.windowTitle(), "Sipariş Detay");
    EXPECT_TRUE(f.KosuluygulamasiVarMi());
    // The first number of series "S" is the letter, 13 zeros and a 1, fifteen characters in all.
    EXPECT_EQ(f.edtSiparisNo->text(), "S" + QString(13, '0') + "1");
    EXPECT_EQ(f.dtSipTarih->date(), QDate::currentDate());
    EXPECT_TRUE(f.chkBasim->isChecked());
    EXPECT_FALSE(f.cmbPlasiyerKodu->isHidden());
    EXPECT_GT(f.cmbPlasiyerKodu->count(), 1);
    EXPECT_FALSE(f.btnMuhasebeOnay->isHidden());
    EXPECT_FALSE(f.btnSiparisSil->isHidden());
    EXPECT_EQ(f.edtCariKodu->text(), cari);
    EXPECT_EQ(f.edtSevkTipi->text(), "ACİL SEVKİYAT");
    EXPECT_EQ(f.numBorc->text(), QLocale().toString(1500.25, 'f', 2));
    EXPECT_EQ(f.numAlacak->text(), QLocale().toString(2000.0, 'f', 2));
    EXPECT_EQ(f.numBakiye->text(), QLocale().toString(499.75, 'f', 2));
    EXPECT_FALSE(f.edtPuan->text().isEmpty());
    EXPECT_EQ(f.grdSiparisDetayModel->rowCount(), 2);
    // The line with a fourth discount is drawn red, the other one is not.
    const int k = f.grdSiparisDetayModel->visibleColumnOf("stok_kodu");
    EXPECT_FALSE(f.grdSiparisDetayModel->index(0, k).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(f.grdSiparisDetayModel->index(1, k).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 138, 138));

    // One letter typed: the next number of that series; a second character: nothing more.
    f.edtSiparisNo->setText("K");
    QKeyEvent birak(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, "K");
    QCoreApplication::sendEvent(f.edtSiparisNo, &birak);
    EXPECT_EQ(f.edtSiparisNo->text(), "K" + QString(13, '0') + "1");
    f.edtSiparisNo->setText("KX");
    QCoreApplication::sendEvent(f.edtSiparisNo, &birak);
    EXPECT_EQ(f.edtSiparisNo->text(), "KX");

    // The transfer reads the window's state.
    const TSiparisDetayDurumu d = f.durum();
    EXPECT_EQ(d.baslik.value("SIPARIS_NO").toLongLong(), no);
    EXPECT_EQ(d.kalemler.size(), 2);
    EXPECT_EQ(d.kalemler[1].value("ISK4").toDouble(), 5.0);
    EXPECT_TRUE(d.erp && d.erp->acik());

    // The Nexlo edition has no delete button.
    ayarlar->CompanyBr = QStringLiteral("Nexlo");
    TFrmSiparisDetay n(ortam, no);
    ASSERT_TRUE(n.baslat());
    EXPECT_TRUE(n.btnSiparisSil->isHidden());
}

TEST_F(SiparisDetayPenceresi, QuantityChangeAndLineDeleteRewriteTheHeaderToTheCent)
{
    // The general discounts cascade: 10 % of 1000 is 100, then 5 % of the remaining 900 is 45, and
    // the third is 0.
    SiparisDetay::TToplamlar t;
    SiparisDetay::genelIskontolar(1000, 10, 5, 0, t);
    EXPECT_EQ(t.genelIsk1t, 100);
    EXPECT_EQ(t.genelIsk2t, 45);
    EXPECT_EQ(t.genelIsk3t, 0);

    const qint64 no = ornekSiparis();
    TFrmSiparisDetay f(ortam, no);
    ASSERT_TRUE(f.baslat());

    // First line to 1: gross 100 + 100, after line discounts 90 + 95 = 185, general factor
    // 0.9 x 0.95 = 0.855 -> 158.175 net, discount 41.825 -> 41.83, VAT 31.635 -> 31.64.
    f.grdSiparisDetay->setCurrentIndex(f.grdSiparisDetayModel->index(0, 0));
    // -1 shows whether the dialog reported the row's quantity at all.
    int eskiMiktar = -1;
    // pencereyle runs the first lambda on the TfrmSepetStokGuncel dialog that the second lambda
    // opens; the double click opens it for the current row.
    ASSERT_TRUE(pencereyle<TfrmSepetStokGuncel>(
        [&](TfrmSepetStokGuncel &d) {
            eskiMiktar = d.miktar();
            d.edtMiktar->setValue(1);
            d.btnGuncelle->click();
        },
        [&] { f.satirCiftTiklandi(); }));
    EXPECT_EQ(eskiMiktar, 3);
    TRecordSet h = baslik(no);
    EXPECT_DOUBLE_EQ(h.asFloat("brut_toplam"), 200);
    EXPECT_DOUBLE_EQ(h.asFloat("iskonto"), 41.83);
    EXPECT_DOUBLE_EQ(h.asFloat("kdv"), 31.64);
    // 200 gross - 41.83 discount + 31.64 VAT = 189.81.
    EXPECT_DOUBLE_EQ(h.asFloat("genel_toplam"), 189.81);
    // 10 % of 185 is 18.5; the second discount applies to the remaining 166.50.
    EXPECT_DOUBLE_EQ(h.asFloat("genel_isk1t"), 18.5);
    EXPECT_DOUBLE_EQ(h.asFloat("genel_isk2t"), 8.33); // 5 % of 166.50 = 8.325
    EXPECT_DOUBLE_EQ(h.asFloat("genel_isk3t"), 0);
    EXPECT_EQ(f.edtGenelToplam->text(), QLocale().toString(189.81, 'f', 2));
    // The line's own amounts follow its quantity.
    EXPECT_DOUBLE_EQ(openQuery(*db, "SELECT nettoplam FROM tb_siparisdetay WHERE siparis_no = 90001 AND SIRA = 1")
                         .cell(0, 0)
                         .toDouble(),
                     90);

    // Delete the second line ("Hayır" first changes nothing).
    f.grdSiparisDetay->setCurrentIndex(f.grdSiparisDetayModel->index(1, 0));
    f.mnSatirSilClick();
    EXPECT_EQ(f.grdSiparisDetayModel->rowCount(), 2);
    // cevapla queues one "yes" for the next question asked.
    etkilesim.cevapla({true});
    f.mnSatirSilClick();
    EXPECT_EQ(etkilesim.sorular().last(), "Satır silinecek eminmisiniz...");
    EXPECT_EQ(f.grdSiparisDetayModel->rowCount(), 1);
    h = baslik(no);
    // 100 gross, 90 after the line discount, 76.95 net: discount 23.05, VAT 15.39.
    EXPECT_DOUBLE_EQ(h.asFloat("brut_toplam"), 100);
    EXPECT_DOUBLE_EQ(h.asFloat("iskonto"), 23.05);
    EXPECT_DOUBLE_EQ(h.asFloat("kdv"), 15.39);
    // 76.95 net + 15.39 VAT = 92.34. The general discounts are 10 % of 90 = 9, then 5 % of 81 =
    // 4.05.
    EXPECT_DOUBLE_EQ(h.asFloat("genel_toplam"), 92.34);
    EXPECT_DOUBLE_EQ(h.asFloat("genel_isk1t"), 9);
    EXPECT_DOUBLE_EQ(h.asFloat("genel_isk2t"), 4.05);

    // A refused update says so and leaves the line as it was.
    executeSql(*db, "CREATE TRIGGER TR_RED BEFORE UPDATE ON tb_siparisdetay BEGIN SELECT RAISE(ABORT, 'red'); END");
    f.grdSiparisDetay->setCurrentIndex(f.grdSiparisDetayModel->index(0, 0));
    ASSERT_TRUE(pencereyle<TfrmSepetStokGuncel>(
        [&](TfrmSepetStokGuncel &d) {
            d.edtMiktar->setValue(7);
            d.btnGuncelle->click();
        },
        [&] { f.satirCiftTiklandi(); }));
    EXPECT_TRUE(etkilesim.mesajlar().contains("İşlem Tamamlanamadı.."));
    EXPECT_DOUBLE_EQ(openQuery(*db, "SELECT miktar FROM tb_siparisdetay WHERE siparis_no = 90001").cell(0, 0).toDouble(), 1);
    EXPECT_DOUBLE_EQ(baslik(no).asFloat("genel_toplam"), 92.34);
}

// The grade letters by margin percent, with the table showing inclusive upper bounds at 0 (H), 5
// (G) and 30 (B).
TEST_F(SiparisDetayPenceresi, MarginGrades)
{
    const struct
    {
        double marj;
        const char *harf;
    } durumlar[] = {{-3, "H"}, {0, "H"}, {0.01, "G"}, {5, "G"}, {5.01, "F"}, {10, "F"}, {15, "E"},
                    {20, "D"},  {25, "C"}, {30, "B"},  {30.01, "A"}};
    for (const auto &d : durumlar)
        EXPECT_EQ(SiparisDetay::puanHarfi(d.marj), d.harf) << d.marj;

    // Exactly 5 % and 30 % through the statement; a net total of 0 gives "H".
    const qint64 no = ornekSiparis();
    auto alis = [&](double a1, double a2) {
        executeSql(*db, "UPDATE TB_STOKSABIT SET ALIS_FIAT1 = :a WHERE STOK_KODU = (SELECT stok_kodu FROM "
                        "tb_siparisdetay WHERE siparis_no = 90001 AND SIRA = 1)", {{"a", a1}});
        executeSql(*db, "UPDATE TB_STOKSABIT SET ALIS_FIAT1 = :a WHERE STOK_KODU = (SELECT stok_kodu FROM "
                        "tb_siparisdetay WHERE siparis_no = 90001 AND SIRA = 2)", {{"a", a2}});
    };
    // Net total 3 x 90 + 2 x 47.5 = 365.
    alis(346.75 / 3, 0); // cost 346.75: margin 5 %
    // (365 - 346.75) / 365 = 18.25 / 365 = 5 %, the inclusive upper bound of "G".
    EXPECT_EQ(SiparisDetay::puan(*db, no).value_or("?"), "G");
    alis(255.5 / 3, 0); // cost 255.50: margin 30 %
    // (365 - 255.5) / 365 = 109.5 / 365 = 30 %, the inclusive upper bound of "B".
    EXPECT_EQ(SiparisDetay::puan(*db, no).value_or("?"), "B");
    executeSql(*db, "UPDATE tb_siparisdetay SET netfiyat = 0 WHERE siparis_no = 90001");
    EXPECT_EQ(SiparisDetay::puan(*db, no).value_or("?"), "H");

    // An order without lines opens without balance and grade.
    executeSql(*db, "DELETE FROM tb_siparisdetay WHERE siparis_no = 90001");
    // With no lines, puan gives no value and the window leaves both the grade and the debt fields
    // empty.
    EXPECT_FALSE(SiparisDetay::puan(*db, no).has_value());
    TFrmSiparisDetay f(ortam, no);
    ASSERT_TRUE(f.baslat());
    EXPECT_TRUE(f.edtPuan->text().isEmpty());
    EXPECT_TRUE(f.numBorc->text().isEmpty());
}

// The ledger holds debt 800 and credit 300, so the aging hook is expected to receive 500.
TEST_F(SiparisDetayPenceresi, AccountingApprovalAgingAndDelete)
{
    ayar.MuhasebeOnay = true;
    ayar.Yaslandirma = true;
    const qint64 no = ornekSiparis();
    const QString cari = openQuery(*db, "SELECT cari_kodu FROM tb_siparis WHERE siparis_no = 90001").cell(0, 0).toString();
    executeSql(*db, "DELETE FROM TBLCAHAR WHERE CARI_KOD = :c", {{"c", cari}});
    executeSql(*db, "INSERT INTO TBLCAHAR (CARI_KOD, BORC, ALACAK) VALUES (:c, 800, 300)", {{"c", cari}});
    QStringList yaslandirma;
    // The hook is static and captures a local by reference, so it is cleared at the end of the
    // test before the local goes out of scope.
    TFrmSiparisDetay::yaslandirmaRaporu = [&](QWidget *, const QString &c, double borc) {
        yaslandirma << QStringLiteral("%1|%2").arg(c).arg(borc);
    };

    {
        // Aging first, then the question; "Hayır" leaves the order as it was.
        TFrmSiparisDetay f(ortam, no);
        ASSERT_TRUE(f.baslat());
        f.actMuhasebeOnayExecute();
        EXPECT_EQ(yaslandirma, QStringList{cari + "|500"});
        EXPECT_EQ(etkilesim.sorular(), QStringList{"Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."});
        EXPECT_EQ(baslik(no).asString("muhasebe_onay"), "H");
        etkilesim.cevapla({true});
        f.actMuhasebeOnayExecute();
        // Approval closes the window as accepted and stores the user's code as onaylayan.
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(baslik(no).asString("muhasebe_onay"), "E");
        EXPECT_EQ(baslik(no).asString("onaylayan"), "OFIS");
    }
    {
        // Already cleared: nothing happens.
        TFrmSiparisDetay f(ortam, no);
        ASSERT_TRUE(f.baslat());
        etkilesim.kayitlar.clear();
        f.actMuhasebeOnayExecute();
        EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
    }
    {
        // No debt: the aging button says so.
        executeSql(*db, "UPDATE TBLCAHAR SET ALACAK = 900 WHERE CARI_KOD = :c", {{"c", cari}});
        TFrmSiparisDetay f(ortam, no);
        ASSERT_TRUE(f.baslat());
        f.btnRehberClick();
        EXPECT_EQ(etkilesim.mesajlar().last(), "Borcunuz bulunmamaktadır..");
    }
    {
        // Delete: the order stays, in state "S".
        TFrmSiparisDetay f(ortam, no);
        ASSERT_TRUE(f.baslat());
        etkilesim.cevapla({true});
        // Delete marks the header with onaylanmis "S" rather than removing the row.
        f.actSiparisSilExecute();
        EXPECT_EQ(etkilesim.sorular().last(), "Sipariş Silinecek Eminmisiniz");
        EXPECT_EQ(baslik(no).asString("onaylanmis"), "S");
    }
    {
        // A transferred order is not marked deleted behind the transfer's back.
        executeSql(*db, "UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = 90001");
        TFrmSiparisDetay f(ortam, no);
        ASSERT_TRUE(f.baslat());
        etkilesim.cevapla({true});
        f.actSiparisSilExecute();
        EXPECT_EQ(baslik(no).asString("onaylanmis"), "E");
        EXPECT_EQ(etkilesim.mesajlar().last(), "Sipariş artık bekleyen siparişler arasında değil; silinmedi.");
    }
    TFrmSiparisDetay::yaslandirmaRaporu = {};
}

TEST_F(SiparisDetayPenceresi, ClosingReleasesTheSession)
{
    auto erp = kayitliErp();
    // A single branch row with C_YEDEK16 "H" gives the recording ERP's branch query something to
    // return, so the start can succeed.
    erp->sorguSatirlari.append({{"C_YEDEK16", "H"}});
    const qint64 no = ornekSiparis();
    {
        TFrmSiparisDetay f(ortam, no);
        ASSERT_TRUE(f.baslat());
        EXPECT_FALSE(erp->birakildi);
        // Rejecting the window releases the session at once, before the window is destroyed.
        f.reject();
        EXPECT_TRUE(erp->birakildi);
    }
    // Destroying the window after reject adds no second release.
    EXPECT_EQ(erp->cagrilari(TErpIslem::Birak).size(), 1);
}

} // namespace
