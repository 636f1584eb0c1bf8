// Login: result codes and their reactions, rights, the session user, the login window, presence.
#include "app/DemoGiris.h"
#include "app/GirisTepkisi.h"
#include "app/SifreKasasi.h"
#include "app/TfrmGirisEkrani.h"
#include "app/metinler.h"
#include "session/MusteriYukle.h"
#include "session/Sifreleme.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "session/TVarlikBaglantisi.h"
#include "catalogue/TBaseRehberForm.h"
#include "catalogue/TRehber.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"
#include "companydb/CompanyDb.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include "DemoSirket.h"
#include <gtest/gtest.h>

namespace {


// Each test gets a fresh copy of the template company in its own temporary directory, with its own
// settings file, session user and data module pointed at that copy. Rows a test adds or deletes
// with executeSql therefore never reach another test.
class Giris : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir must stay declared above sirket and
    // ini: both paths are taken from it before any constructor body runs.
    QString sirket = dir.filePath("sirket.db");
    QString ini = dir.filePath("Ayarlar.ini");
    // Held by pointer so that a test can write the settings file and then build a new TProperties
    // from it, as the presence test does.
    std::unique_ptr<TProperties> ayarlar;
    TProgramUser kullanici;
    std::unique_ptr<TDataListeModul> dm;

    void SetUp() override
    {
        // The copy is made before the data module is pointed at it, so the module always opens the
        // copied company and never the template itself.
        QFile::copy(sablonSirket(), sirket);
        ayarlar = std::make_unique<TProperties>(ini);
        // The module is built on this fixture's settings and session user, and the tests read
        // login results straight from kullanici afterwards. Replacing ayarlar therefore also calls
        // for a new module.
        dm = std::make_unique<TDataListeModul>(*ayarlar, kullanici);
        dm->setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
    }

    // Sets the session code to the code being tried, because a session code that differs from the
    // tried code is refused with 6 unless Kontrol is passed. The terminal is taken from the
    // session user as well. tip 1 tries a customer login and tip 0 a representative login, and the
    // return value is the login's result code.
    int giris(const QString &kod, const QString &sifre, int tip, int terminal = 1)
    {
        kullanici.KullaniciKodu = kod;
        kullanici.TerninalNo = terminal;
        return dm->KullaniciGirisTest(kod, sifre, false, tip);
    }
};

} // namespace

TEST_F(Giris, ResultCodesOfTheLogin)
{
    // An accepted dealer login marks the session as kind 0, not a representative ("H"), and fills
    // the customer's representative code.
    EXPECT_EQ(giris("120.01.001", "1234", 1), 0);
    EXPECT_EQ(kullanici.KullaniciTipi, 0);
    EXPECT_EQ(kullanici.Plasiyermi, "H");
    EXPECT_FALSE(kullanici.CariPlasiyerKodu.isEmpty());

    // 7 is a wrong password. The same password on a terminal that has no password column, or that
    // was never set up, gives 8 instead.
    EXPECT_EQ(giris("120.01.001", "yanlis", 1), 7);
    EXPECT_EQ(giris("120.01.001", "1234", 1, 9), 8);      // no password column for terminal 9
    EXPECT_EQ(giris("120.01.001", "1234", 1, 5), 8);      // terminal never set up
    // An unknown code gives 2 in both modes, while a known representative with the wrong password
    // gives 7, as for a dealer.
    EXPECT_EQ(giris("999.99.999", "1234", 1), 2);         // unknown customer
    EXPECT_EQ(giris("YOK", "1234", 0), 2);                // unknown representative
    EXPECT_EQ(giris("P01", "yanlis", 0), 7);

    kullanici.KullaniciKodu = "120.01.002";
    // The session already belongs to 120.01.002, so logging in as 120.01.001 is refused with 6.
    // The call below passes Kontrol as true and is accepted with the same arguments.
    EXPECT_EQ(dm->KullaniciGirisTest("120.01.001", "1234", false, 1), 6);
    EXPECT_EQ(dm->KullaniciGirisTest("120.01.001", "1234", true, 1), 0); // Kontrol skips the terminal check

    TProgramUser k2;
    // This module was never pointed at a company, so even an empty code ends with 1 before any
    // user is looked up.
    TDataListeModul bos(*ayarlar, k2);
    EXPECT_EQ(bos.KullaniciGirisTest("", "1234", false, 1), 1); // nowhere to connect
}

TEST_F(Giris, RepresentativeLoginFillsTheSessionAndNeverReadsRights)
{
    // A rights row under the representative's code must not matter.
    {
        auto c = CompanyDb::openEmbedded(sirket);
        // SIPARIS_GECME 0 on terminal 1 would forbid orders if rights were read. SiparisGecebilme
        // staying true below shows that a representative login skips this table.
        executeSql(*c, "INSERT INTO TB_CARIYETKI (CARIKOD, TERMINALNO, SIPARIS_GECME) VALUES ('P01', 1, 0)");
    }
    // Terminal 4 is asked for, but the session ends up on terminal 1: a representative login sets
    // the terminal itself.
    ASSERT_EQ(giris("P01", "1234", 0, 4), 0);
    EXPECT_EQ(kullanici.Plasiyermi, "E");
    EXPECT_EQ(kullanici.PlasiyerKodu, "P01");
    EXPECT_EQ(kullanici.TerninalNo, 1);
    EXPECT_EQ(kullanici.KullaniciTipi, 1);
    // Exactly one restriction clause is added; its text is checked in
    // EveryAttemptStartsFromACleanSession.
    EXPECT_EQ(kullanici.PlasiyerCariKisit.size(), 1);
    EXPECT_TRUE(kullanici.SiparisGecebilme);
    EXPECT_TRUE(kullanici.temsilciMi());

    TProgramUser ofis;
    // A separate module and user keep the OFIS session apart from the P01 one. OFIS comes out as
    // kind 2 where P01 is kind 1, so the kind comes from the user's own data and not from the
    // login mode.
    TDataListeModul dm2(*ayarlar, ofis);
    dm2.setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
    ofis.KullaniciKodu = "OFIS";
    ASSERT_EQ(dm2.KullaniciGirisTest("OFIS", "1234", false, 0), 0);
    EXPECT_EQ(ofis.KullaniciTipi, 2);
}

TEST_F(Giris, DealerRightsComeFromTheTerminalsRow)
{
    {
        auto c = CompanyDb::openEmbedded(sirket);
        // Deleting every rights row of the demo dealer and adding one for terminal 2 only leaves
        // terminal 1 with no row at all.
        executeSql(*c, "DELETE FROM TB_CARIYETKI WHERE CARIKOD = '120.01.001'");
        executeSql(*c, "INSERT INTO TB_CARIYETKI (CARIKOD, TERMINALNO, SIPARIS_GECME, HAREKET_GORME, YASLANDIRMA_GORME, "
                       "POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME) "
                       "VALUES ('120.01.001', 2, 0, 0, 1, 0, 1, 0, NULL)");
    }
    // With no row for the terminal, every right defaults to allowed.
    ASSERT_EQ(giris("120.01.001", "1234", 1, 1), 0); // no row: everything allowed
    EXPECT_TRUE(kullanici.SiparisGecebilme);
    EXPECT_TRUE(dm->haklar().hareketGorme);
    EXPECT_TRUE(dm->haklar().repxpertGorme);

    TProgramUser k2;
    // A second module for terminal 2. The terminal has to be on k2 before the login, because that
    // is where the login reads it.
    TDataListeModul dm2(*ayarlar, k2);
    dm2.setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
    k2.KullaniciKodu = "120.01.001";
    k2.TerninalNo = 2;
    // Each 0/1 column of the terminal 2 row becomes false/true in haklar(), and the NULL in
    // REPXPERT_GORME comes out as false.
    ASSERT_EQ(dm2.KullaniciGirisTest("120.01.001", "xwv", false, 1), 0);
    EXPECT_FALSE(k2.SiparisGecebilme);
    EXPECT_FALSE(dm2.haklar().hareketGorme);
    EXPECT_TRUE(dm2.haklar().yaslandirmaGorme);
    EXPECT_FALSE(dm2.haklar().posKullanim);
    EXPECT_TRUE(dm2.haklar().bekleyenEvrakGorme);
    EXPECT_FALSE(dm2.haklar().enCokSatanGorme);
    EXPECT_FALSE(dm2.haklar().repxpertGorme); // null counts as no
}

// A refused attempt, or one in the other login mode, leaves nothing behind for the next one.
TEST_F(Giris, EveryAttemptStartsFromACleanSession)
{
    // A refused representative attempt comes first, so the accepted one after it must not carry
    // anything over.
    EXPECT_EQ(giris("P02", "yanlis", 0), 7);
    ASSERT_EQ(giris("P01", "1234", 0), 0);
    // The restriction is a ready SQL fragment with the representative code written into it. It is
    // passed as is to the customer lookup below.
    EXPECT_EQ(kullanici.PlasiyerCariKisit, QStringList{"AND PLASIYER_KODU = 'P01'"});
    // The compulsory first lookup lists the representative's customers.
    {
        const auto rehber =
            TRehber::RehberOlustur(dm->dbSirket(), TRehberListType::rbCari, kullanici.PlasiyerCariKisit);
        rehber->btnBulClick();
        EXPECT_GT(rehber->model()->rowCount(), 0);
    }

    // Terminal 2 of the demo dealer may do little; a refused attempt there must not take the
    // rights away from the accepted one on terminal 1, which has no rights row.
    {
        // The block closes this extra connection again before the next logins run.
        auto c = CompanyDb::openEmbedded(sirket);
        executeSql(*c, "DELETE FROM TB_CARIYETKI WHERE CARIKOD = '120.01.001'");
        executeSql(*c, "INSERT INTO TB_CARIYETKI (CARIKOD, TERMINALNO, SIPARIS_GECME, HAREKET_GORME, YASLANDIRMA_GORME, "
                       "POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME) "
                       "VALUES ('120.01.001', 2, 0, 0, 0, 0, 0, 0, 0)");
    }
    EXPECT_EQ(giris("120.01.001", "yanlis", 1, 2), 7);
    ASSERT_EQ(giris("120.01.001", "1234", 1, 1), 0);
    EXPECT_TRUE(kullanici.SiparisGecebilme);
    EXPECT_TRUE(dm->haklar().hareketGorme);
    EXPECT_TRUE(dm->haklar().yaslandirmaGorme);
    EXPECT_TRUE(dm->haklar().posKullanim);
    EXPECT_TRUE(dm->haklar().bekleyenEvrakGorme);
    EXPECT_TRUE(dm->haklar().enCokSatanGorme);
    EXPECT_TRUE(dm->haklar().repxpertGorme);
    // Nothing of the representative's session either.
    EXPECT_FALSE(kullanici.temsilciMi());
    // The accepted dealer login must clear the representative fields left by the earlier P01
    // session: its restriction and TicarisetUser.
    EXPECT_TRUE(kullanici.PlasiyerCariKisit.isEmpty());
    EXPECT_TRUE(kullanici.TicarisetUser.isEmpty());
    EXPECT_EQ(kullanici.KullaniciKodu, "120.01.001");
    EXPECT_EQ(kullanici.TerninalNo, 1);
}

// girisTepkisi maps each login result code to a reaction (accept, stay open, end the program, or
// continue without login) and the message to show. Code 5 has neither a message nor a login.
TEST(GirisTepkisi, EveryCodeHasItsMessageAndReaction)
{
    struct Case { int kod; TGirisTepkisi::Tur tur; QString mesaj; };
    const Case cases[] = {
        {0, TGirisTepkisi::Kabul, {}},
        {1, TGirisTepkisi::AcikKal, "Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."},
        {2, TGirisTepkisi::UygulamaBitir, "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"},
        {3, TGirisTepkisi::UygulamaBitir,
         "Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."},
        {6, TGirisTepkisi::UygulamaBitir, "Bu kullanıcı kodu ile giriş yapamazsınız..."},
        {7, TGirisTepkisi::AcikKal, "Şifreniz yanlış tekrar deneyiniz..."},
        {8, TGirisTepkisi::UygulamaBitir, "Terminal Ayarları bulunamadı..."},
        {5, TGirisTepkisi::GirisSiz, {}},
    };
    for (const Case &c : cases) {
        const TGirisTepkisi t = girisTepkisi(c.kod);
        // The streamed code labels a failure with the case it came from.
        EXPECT_EQ(t.tur, c.tur) << c.kod;
        EXPECT_EQ(t.mesaj, c.mesaj) << c.kod;
    }
}

TEST_F(Giris, MusteriYukleFillsTheWorkingCustomer)
{
    auto c = CompanyDb::openEmbedded(sirket);
    // The spy listens on the shared TBildirim instance and is created before the load, so it
    // catches the one change notice the load sends.
    QSignalSpy degisti(&TBildirim::ornek(), &TBildirim::musteriDegisti);
    MusteriYukle(*c, kullanici, "120.01.001", 7);
    EXPECT_EQ(kullanici.CariKodu, "120.01.001");
    EXPECT_FALSE(kullanici.Cariisim.isEmpty());
    EXPECT_FALSE(kullanici.KosulKodu.isEmpty());
    EXPECT_EQ(degisti.count(), 1);

    // An unknown code still becomes the working code, but the name stays empty and the cargo limit
    // is off.
    MusteriYukle(*c, kullanici, "YOK-BOYLE", 1);
    EXPECT_EQ(kullanici.CariKodu, "YOK-BOYLE");
    EXPECT_TRUE(kullanici.Cariisim.isEmpty());
    EXPECT_FALSE(kullanici.KargoLimitAktif);
}

namespace {

// The login window on the demo company without installation settings.
class GirisPenceresi : public Giris
{
protected:
    // Never passed to the window, yet the tests read the window's messages from it through
    // mesajlar() and son().
    TKayitliEtkilesim kayit;
    // Credential store opened under a name of its own for the tests. The window gets it by
    // reference, so the tests can read back what the window stored.
    TSifreKasasi kasa{QStringLiteral("VelunorTest")};

    // The window is shown first, because the tests judge the outcome of accept() partly by whether
    // the window is still visible.
    std::unique_ptr<TfrmGirisEkrani> pencere()
    {
        auto f = std::make_unique<TfrmGirisEkrani>(*ayarlar, *dm, kullanici, kasa);
        f->show();
        return f;
    }
    // Reads the raw bytes of the settings file, so a test can show the password appears under no
    // key at all, not just under the one it expects.
    QString iniMetni() const
    {
        QFile f(ini);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
};

} // namespace

TEST_F(GirisPenceresi, WrongPasswordStaysOpenThenTheLoginIsAccepted)
{
    auto f = pencere();
    f->edtKullaniciKodu->setText("120.01.001");
    f->edtKullaniciSifre->setText("yanlis");
    f->accept();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->girisKabul());
    ASSERT_EQ(kayit.mesajlar(), QStringList{metin::GirisSonuc7});
    // Message kind 2 goes with the refusals. The successes in the password tests use kind 0.
    EXPECT_EQ(kayit.son()->mesajTuru, 2);
    EXPECT_EQ(f->edtKullaniciSifre->text(), "yanlis"); // kept for correction

    f->edtKullaniciSifre->setText("1234");
    f->accept();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->girisKabul());
    EXPECT_FALSE(f->sifreDegisimZorunlu());
    // After an accepted answer the window also loads the dealer's own account as the working
    // customer. Only the code is remembered in the settings.
    EXPECT_EQ(kullanici.CariKodu, "120.01.001"); // the dealer's own account is loaded
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value("Giris/bayi_kodu").toString(), "120.01.001");
    EXPECT_EQ(s.value("Giris/Pass").toString(), "");
    EXPECT_FALSE(iniMetni().contains("1234"));
}

// Enter logs in from whichever box has the focus, keypad Enter too; on "Vazgeç" it cancels.
TEST_F(GirisPenceresi, EnterLogsInFromEveryBox)
{
    const struct
    {
        const char *kutu;
        Qt::Key tus;
    } durumlar[] = {{"edtKullaniciKodu", Qt::Key_Return}, {"edtKullaniciSifre", Qt::Key_Return},
                    {"edtKullaniciSifre", Qt::Key_Enter}, {"cmbGirisSekli", Qt::Key_Return},
                    {"spnTerminal", Qt::Key_Return},      {"chkSifre", Qt::Key_Return}};
    for (const auto &d : durumlar) {
        auto f = pencere();
        f->edtKullaniciKodu->setText("120.01.001");
        f->edtKullaniciSifre->setText("1234");
        // The boxes are found by object name, so renaming a widget makes this lookup fail the
        // test.
        auto *kutu = f->findChild<QWidget *>(QString::fromLatin1(d.kutu));
        ASSERT_NE(kutu, nullptr) << d.kutu;
        kutu->setFocus();
        // The keypad Enter key arrives with KeypadModifier set, so it is sent that way here.
        QTest::keyClick(kutu, d.tus, d.tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_TRUE(f->girisKabul()) << d.kutu;
        EXPECT_FALSE(f->isVisible()) << d.kutu;
    }
    auto f = pencere();
    f->edtKullaniciKodu->setText("120.01.001");
    f->edtKullaniciSifre->setText("1234");
    // With the cancel button focused, Return presses that button instead of logging in.
    f->btnHayir->setFocus();
    QTest::keyClick(f->btnHayir, Qt::Key_Return);
    EXPECT_FALSE(f->girisKabul());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(GirisPenceresi, InitialPasswordMakesTheChangeCompulsoryAndCancelEndsWithoutLogin)
{
    auto f = pencere();
    f->edtKullaniciKodu->setText("120.01.001");
    f->edtKullaniciSifre->setText(metin::IlkSifre);
    // The initial password on terminal 2 is accepted but flags the compulsory change, which the
    // window reports through sifreDegisimZorunlu().
    f->spnTerminal->setValue(2);
    f->accept();
    EXPECT_TRUE(f->girisKabul());
    EXPECT_TRUE(f->sifreDegisimZorunlu());

    auto g = pencere();
    g->edtKullaniciKodu->setText("P01");
    g->btnHayir->click();
    EXPECT_FALSE(g->isVisible());
    EXPECT_FALSE(g->girisKabul());
}

// The dealer's account cannot be loaded after an accepted answer: the error reaches the handler,
// the window stays, and "Vazgeç" ends without a session.
TEST_F(GirisPenceresi, CancelAfterAnErrorThatFollowedAnAcceptedLoginStartsNoSession)
{
    {
        auto c = CompanyDb::openEmbedded(sirket);
        // Rebuilding VW_CARI with only two columns lets the login itself succeed, while loading
        // the dealer's account afterwards throws out of accept().
        executeSql(*c, "DROP VIEW VW_CARI");
        executeSql(*c, "CREATE VIEW VW_CARI AS SELECT CARI_KOD, CARI_ISIM FROM TB_CARISABIT");
    }
    auto f = pencere();
    f->edtKullaniciKodu->setText("120.01.001");
    f->edtKullaniciSifre->setText("1234");
    EXPECT_ANY_THROW(f->accept());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->girisKabul());

    f->btnHayir->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->girisKabul());
    // Cancelling after the error rejects the dialog, so the caller starts no session.
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

// The screenshot aid logs in by itself; with a real server in the settings it is refused and
// the login window is left to the user.
TEST_F(GirisPenceresi, DemoLoginAidIsRefusedWhenAServerIsConfigured)
{
    DemoGiris::TBilgi bilgi;
    bilgi.kod = "120.01.001";
    bilgi.sifre = "1234";
    // engel returns an empty reason when nothing blocks the aid, as on the embedded company.
    EXPECT_TRUE(DemoGiris::engel(*ayarlar).isEmpty()); // the embedded demo company

    // A program key together with a host encrypted under it makes sunucuTanimli() true. A new
    // TProperties is needed because the key is read when the settings object is made.
    const QString anahtar = yeniProgramAnahtari();
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Connect/ProgramKey", anahtar);
        s.setValue("Connect/Host", sifrele("127.0.0.1", anahtar));
    }
    TProperties sunuculu(ini);
    ASSERT_TRUE(sunuculu.sunucuTanimli());
    EXPECT_FALSE(DemoGiris::engel(sunuculu).isEmpty());
    // kur refuses with a reason as well, and the window built on these settings must not log in on
    // its own.
    EXPECT_FALSE(DemoGiris::kur(bilgi, sunuculu).isEmpty());

    TDataListeModul sunucuDm(sunuculu, kullanici);
    TfrmGirisEkrani f(sunuculu, sunucuDm, kullanici, kasa);
    f.show();
    // The short wait gives any timer-driven automatic login the chance to run. The empty boxes and
    // the absence of messages show it did not.
    QTest::qWait(50);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.edtKullaniciKodu->text().isEmpty());
    EXPECT_TRUE(f.edtKullaniciSifre->text().isEmpty());
    EXPECT_FALSE(f.girisKabul());
    EXPECT_TRUE(kayit.mesajlar().isEmpty());
}

TEST_F(GirisPenceresi, EndingResultsCloseTheWindowAfterTheirMessage)
{
    auto f = pencere();
    // findData(0) selects the representative mode, whatever the entry's position. There "YOK"
    // gives code 2, whose reaction ends the program, so the window closes after the message.
    f->cmbGirisSekli->setCurrentIndex(f->cmbGirisSekli->findData(0));
    f->edtKullaniciKodu->setText("YOK");
    f->edtKullaniciSifre->setText("1234");
    f->accept();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->girisKabul());
    EXPECT_EQ(kayit.mesajlar(), QStringList{metin::GirisSonuc2});
}

TEST_F(GirisPenceresi, RememberedPasswordLivesInTheCredentialStoreOnly)
{
    // CI runs this test twice: with a store started for it, and with none.
    const QByteArray beklenen = qgetenv("VELUNOR_KASA");
    if (beklenen == "var")
        ASSERT_TRUE(kasa.kullanilabilir());
    else if (beklenen == "yok")
        ASSERT_FALSE(kasa.kullanilabilir());
    auto f = pencere();
    if (!kasa.kullanilabilir()) {
        // No store on this machine: the box is off and says why.
        EXPECT_FALSE(f->chkSifre->isEnabled());
        EXPECT_TRUE(f->lblKasa->isVisible());
        f->edtKullaniciKodu->setText("120.01.001");
        f->edtKullaniciSifre->setText("1234");
        f->accept();
        EXPECT_TRUE(f->girisKabul());
        EXPECT_FALSE(iniMetni().contains("1234"));
        return;
    }
    f->edtKullaniciKodu->setText("120.01.001");
    f->edtKullaniciSifre->setText("1234");
    f->chkSifre->setChecked(true);
    f->accept();
    ASSERT_TRUE(f->girisKabul());
    QSettings s(ini, QSettings::IniFormat);
    // The ticked box is saved as "-1", while the password goes only to the store under the dealer
    // code.
    EXPECT_EQ(s.value("Giris/PassChk").toString(), "-1");
    EXPECT_EQ(s.value("Giris/Pass").toString(), "");
    EXPECT_FALSE(iniMetni().contains("1234"));
    EXPECT_EQ(kasa.oku("120.01.001").value_or(QString()), "1234");

    // The next start fills the password from the store; unticking forgets it.
    auto g = pencere();
    // A new window reads the ticked state from the settings and the password back from the store.
    EXPECT_TRUE(g->chkSifre->isChecked());
    EXPECT_EQ(g->edtKullaniciSifre->text(), "1234");
    g->chkSifre->setChecked(false);
    // Unticking and then cancelling still removes the stored password.
    g->reject();
    EXPECT_FALSE(kasa.oku("120.01.001").has_value());
}

TEST_F(Giris, PresenceAnnouncesKeepsAliveAndReannouncesAfterADrop)
{
    QTcpServer servis;
    // The service listens on the fixed default port, so a port already taken on the machine fails
    // the test here.
    ASSERT_TRUE(servis.listen(QHostAddress::LocalHost, TVarlikBaglantisi::VarsayilanPort))
        << "port 10255 is taken on this machine";
    const QString anahtar = yeniProgramAnahtari();
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Connect/ProgramKey", anahtar);
        s.setValue("Connect/Host", sifrele("127.0.0.1", anahtar));
    }
    // The program key is read when the settings object is made.
    ayarlar = std::make_unique<TProperties>(ini);
    dm = std::make_unique<TDataListeModul>(*ayarlar, kullanici);
    kullanici.CariKodu = "120.01.001";
    kullanici.TerninalNo = 3;
    // Waits up to 50 times 100 ms for a whole line before reading, so a slow first write does not
    // yield an empty string.
    auto satirOku = [](QTcpSocket *s) {
        for (int i = 0; i < 50 && !s->canReadLine(); ++i)
            s->waitForReadyRead(100);
        return QString::fromUtf8(s->readLine());
    };

    dm->varlikBaslat();
    EXPECT_TRUE(dm->tmrKontrol->isActive());
    ASSERT_TRUE(servis.waitForNewConnection(3000));
    QTcpSocket *baglanti = servis.nextPendingConnection();
    // The announcement is the customer code, then ".t" and the terminal, then ".v" and the program
    // version, ended by CRLF. With terminal 3 it starts "120.01.001.t3.v".
    EXPECT_EQ(satirOku(baglanti), "120.01.001.t3.v" + ProgramVersiyonu() + "\r\n");

    // The timer slot is called directly, so no real wait is needed. On a live link each tick sends
    // "PNG".
    dm->tmrKontrolTimer();
    EXPECT_EQ(satirOku(baglanti), "PNG\r\n");

    // The service drops the link; the next tick announces again.
    baglanti->disconnectFromHost();
    // Waits up to 20 times 50 ms until the client sees the link as down, so the next tick takes
    // the reconnect path.
    for (int i = 0; i < 20 && dm->TCPClient->bagliMi(); ++i)
        QTest::qWait(50);
    dm->tmrKontrolTimer();
    if (!servis.hasPendingConnections())
        dm->tmrKontrolTimer(); // the first tick may only notice the loss
    ASSERT_TRUE(servis.waitForNewConnection(3000));
    EXPECT_EQ(satirOku(servis.nextPendingConnection()), "120.01.001.t3.v" + ProgramVersiyonu() + "\r\n");

    // Through the maker's host there is no presence link at all.
    dm->kapat();
    ayarlar->ZEQHost = true;
    dm->varlikBaslat();
    EXPECT_FALSE(dm->tmrKontrol->isActive());
    EXPECT_FALSE(servis.waitForNewConnection(300));
}
