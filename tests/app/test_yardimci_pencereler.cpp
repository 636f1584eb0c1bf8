// The small windows of the main window: calculator, key list, about window, desktop alert and
// the representative box.
#include "app/TTemsilciKutusu.h"
#include "app/TfrmAbout.h"
#include "app/TfrmCalculator.h"
#include "app/TfrmPopupMessage.h"
#include "app/TfrmTusBilgi.h"
#include "app/THesapMakinasi.h"
#include "session/TProgramUser.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Keys as characters; C clears everything, E is CE, < is backspace, ± changes the sign.
QString tusla(const QString &tuslar)
{
    // A fresh calculator for each sequence, so every case starts from the display "0".
    THesapMakinasi h;
    for (QChar c : tuslar) {
        // C, E and < call their own methods. Every other character goes through karakter, which
        // must accept it, so a mistyped table entry fails instead of being skipped.
        if (c == QLatin1Char('C'))
            h.temizle();
        else if (c == QLatin1Char('E'))
            h.girisTemizle();
        else if (c == QLatin1Char('<'))
            h.geriSil();
        else
            EXPECT_TRUE(h.karakter(c)) << qPrintable(tuslar);
    }
    // Only the final display text is compared; states in between are not checked.
    return h.ekran();
}

} // namespace

TEST(HesapMakinasi, KeySequencesGiveTheDisplay)
{
    // Each entry pairs keys with the expected display, using a comma for decimals and a dot for
    // thousands. For example, "2+3*4=" gives 5 after "*", then 5×4 = 20. "200+10%" gives 10% of
    // 200 = 20, and "=" adds it for 220. After "*", "10%" is 10/100 = 0,1, so "50*10%=" is 5.
    // "2+3==" repeats "+3": 5, then 8.
    const struct
    {
        const char *tuslar;
        const char *ekran;
    } durumlar[] = {
        {"", "0"},
        {"12+7=", "19"},
        {"0,1+0,2=", "0,3"},
        {"0.1+0.2-0.3=", "0"},
        {"1,1-1=", "0,1"},
        {"0,1*3=", "0,3"},
        {"2+3*4=", "20"},               // left to right, as pressed
        {"5+*2=", "10"},                // a second operator replaces the first
        {"5-8=", "-3"},
        {"1234567*1000=", "1.234.567.000"},
        {"1/3=", "0,333333333333333"},
        {"1/3*3=", "1"},
        {"1/3+0*3=", "1"},
        {"1,1-1,0999=", "0,0001"},       // no binary residue below the 15th digit
        {"2/3=", "0,666666666666667"},
        {"1234,5", "1.234,5"},          // typing: grouped, the fraction as typed
        {"0,50", "0,50"},
        {"0,50=", "0,5"},
        {",5", "0,5"},
        {"1,2,3", "1,23"},              // one separator only
        {"00012", "12"},
        {"1234567890123456", "123.456.789.012.345"}, // 15 digits at most
        {"999999999999999+1=", "1E+15"},
        {"0,0000000001/1000=", "1E-13"},
        {"2+3==", "8"},                 // "=" again repeats "+ 3"
        {"5+=", "10"},
        {"200+10%", "20"},              // % of the first number after + and −
        {"200+10%=", "220"},
        {"200-5%=", "190"},
        {"50*10%=", "5"},               // a hundredth after × and ÷
        {"50%", "0,5"},
        {"5±", "-5"},
        {"5+3±=", "2"},
        {"0±", "0"},
        {"12=±", "-12"},
        {"12<", "1"},
        {"12<<<", "0"},
        {"12=<", "12"},                 // a result is not edited
        {"12+5E3=", "15"},
        {"12+5C", "0"},
        {"12+5C3=", "3"},
        {"2/0=", "Sıfıra bölünemez"},
        {"0/0=", "Sonuç tanımsız"},
        {"2/0=+", "Sıfıra bölünemez"},  // operators wait for a new number
        {"2/0=5", "5"},
        {"2/0=E", "0"},
        {"99999999999*99999999999=", "9,9999999998E+21"},
    };
    // Streaming the key sequence identifies the failing row of the table.
    for (const auto &d : durumlar)
        EXPECT_EQ(tusla(QString::fromUtf8(d.tuslar)), QString::fromUtf8(d.ekran)) << d.tuslar;
}

TEST(HesapMakinasi, PendingOperationAndValue)
{
    THesapMakinasi h;
    // "1234,5*" leaves a pending multiplication. The pending text shows the first operand grouped,
    // followed by the × sign.
    for (QChar c : QStringLiteral("1234,5*"))
        h.karakter(c);
    EXPECT_EQ(h.islemMetni(), QStringLiteral("1.234,5 \u00D7"));
    h.karakter(QLatin1Char('2'));
    // esittir finishes 1234,5 × 2 = 2469 and clears the pending text.
    h.esittir();
    EXPECT_EQ(h.islemMetni(), QString());
    EXPECT_DOUBLE_EQ(h.deger(), 2469.0);
    // A character that is not a calculator key is refused with false.
    EXPECT_FALSE(h.karakter(QLatin1Char('a')));
}

TEST(HesapMakinasi, WindowTakesButtonsAndKeyboard)
{
    TfrmCalculator frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Hesap Makinası"));
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));

    // The buttons are looked up by object name in dugmeler. The clicks compute 7 × 6 = 42.
    for (const char *ad : {"btn7", "btnCarp", "btn6", "btnEsittir"})
        QTest::mouseClick(frm.dugmeler.value(QString::fromLatin1(ad)), Qt::LeftButton);
    EXPECT_EQ(frm.lblEkran->text(), QStringLiteral("42"));

    // Numeric keypad: same key codes with the keypad modifier; Enter is "=".
    QTest::keyClick(&frm, Qt::Key_Escape);
    QTest::keyClick(&frm, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(&frm, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClick(&frm, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&frm, Qt::Key_Plus, Qt::KeypadModifier);
    // After "+", the pending line shows the typed operand "1,5" and the sign.
    EXPECT_EQ(frm.lblIslem->text(), QStringLiteral("1,5 +"));
    QTest::keyClick(&frm, Qt::Key_2, Qt::KeypadModifier);
    // Keypad Enter acts as "=": 1,5 + 2 = 3,5.
    QTest::keyClick(&frm, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(frm.lblEkran->text(), QStringLiteral("3,5"));
    // Backspace on a result changes nothing, as in "12=<", so the typed "*2=" works on 3,5 and
    // gives 7.
    QTest::keyClick(&frm, Qt::Key_Backspace);
    QTest::keyClicks(&frm, QStringLiteral("*2="));
    EXPECT_EQ(frm.lblEkran->text(), QStringLiteral("7"));

    // Escape clears first and closes only a clear calculator.
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_EQ(frm.lblEkran->text(), QStringLiteral("0"));
    EXPECT_TRUE(frm.isVisible());
    // The display is now "0", so this second Escape closes the window.
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
}

// A default user gets only the general panel, 235 wide, with no representative panel. A user with
// KullaniciTipi 1 and Plasiyermi "E" gets both panels and a width of 541.
TEST(TusBilgisi, KeysPerUserKind)
{
    const QStringList genel = {
        QStringLiteral("Enter"), QStringLiteral("Bul"), QStringLiteral("F3"), QStringLiteral("Temizle"),
        QStringLiteral("F12"), QStringLiteral("İskonto Ekranı"), QStringLiteral("Ctrl + F"), QStringLiteral("Hızlı Arama"),
        QStringLiteral("Ctrl + S"), QStringLiteral("Sepet"), QStringLiteral("Ctrl + R"), QStringLiteral("Resim"),
        QStringLiteral("Ctrl + H"), QStringLiteral("Hesap Makinası"), QStringLiteral("Ctrl + D"),
        QStringLiteral("Muadil Stoklar"), QStringLiteral("F11"), QStringLiteral("Banner Ekranı")};
    const QStringList temsilci = {
        QStringLiteral("Ctrl + M"), QStringLiteral("Plasiyer Açık Sepet Rehberi"),
        QStringLiteral("Ctrl + N"), QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"),
        QStringLiteral("Ctrl + B"), QStringLiteral("Müşteri Açık Sepet Rehberi"),
        QStringLiteral("Ctrl + 1"), QStringLiteral("Müşteri Değiştirme Rehberi")};
    // Label texts are collected in the order findChildren returns them. The expected lists, key
    // then description, therefore also fix the order of the labels.
    auto metinler = [](QWidget *pnl) {
        QStringList out;
        for (QLabel *l : pnl->findChildren<QLabel *>())
            out << l->text();
        return out;
    };

    TProgramUser bayi;
    TfrmTusBilgi frmBayi(bayi);
    EXPECT_EQ(frmBayi.windowTitle(), QStringLiteral("Tuş Bilgisi"));
    EXPECT_EQ(frmBayi.grpKisaYollar->title(), QStringLiteral("Kısa Yollar"));
    EXPECT_EQ(frmBayi.width(), 235);
    EXPECT_EQ(metinler(frmBayi.pnlGenel), genel);
    EXPECT_EQ(frmBayi.pnlTemsilci, nullptr);

    TProgramUser plasiyer;
    plasiyer.KullaniciTipi = 1;
    plasiyer.Plasiyermi = QStringLiteral("E");
    TfrmTusBilgi frmPlasiyer(plasiyer);
    // The window is shown so layout sets the label widths before they are compared with size hints
    // below.
    frmPlasiyer.show();
    EXPECT_EQ(frmPlasiyer.width(), 541);
    EXPECT_EQ(metinler(frmPlasiyer.pnlGenel), genel);
    // The assertion stops the test before a null panel would be passed to metinler.
    ASSERT_NE(frmPlasiyer.pnlTemsilci, nullptr);
    EXPECT_EQ(metinler(frmPlasiyer.pnlTemsilci), temsilci);
    // Every description fits beside its key.
    for (QLabel *l : frmPlasiyer.findChildren<QLabel *>())
        EXPECT_GE(l->width(), l->sizeHint().width()) << qPrintable(l->text());
}

TEST(Hakkinda, VersionAndCompany)
{
    // The company name is passed with surrounding spaces; the label must show it trimmed. A
    // default-constructed window shows its own fixed name.
    TfrmAbout frm(QStringLiteral("  Lindqar Otomotiv A.Ş. "));
    EXPECT_EQ(frm.lblVersiyon->text(), QStringLiteral("Versiyon: ") + ProgramVersiyonu());
    // The version must be non-empty, or the previous check would pass on two empty strings.
    EXPECT_FALSE(ProgramVersiyonu().isEmpty());
    EXPECT_EQ(frm.lblFirma->text(), QStringLiteral("Lindqar Otomotiv A.Ş."));
    EXPECT_FALSE(frm.imgLogo->pixmap().isNull());
    EXPECT_EQ(frm.btnTamam->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(TfrmAbout().lblFirma->text(), QStringLiteral("Lindqar"));
}

TEST(PopupMessage, FadesInStaysFadesOutAndFreesItself)
{
    // PopupMessage builds and shows the window itself, and the window deletes itself at the end.
    // The QPointer turns null then, which is how freeing is checked. The count 3 appears in the
    // title.
    QPointer<TfrmPopupMessage> p = TfrmPopupMessage::PopupMessage(QStringLiteral("Onay bekleyen sipariş var"), 3);
    EXPECT_EQ(p->lblBaslik->text(), QStringLiteral("Uyari (3)"));
    EXPECT_EQ(p->lblMesaj->text(), QStringLiteral("Onay bekleyen sipariş var"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
    // Bottom-right corner of the available area.
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(alan.contains(p->frameGeometry()));
    EXPECT_LE(alan.right() - p->frameGeometry().right(), 16);
    EXPECT_LE(alan.bottom() - p->frameGeometry().bottom(), 16);

    // Giris ticks every 25 ms, raising opacity by 0,1 over ten ticks. Gosterim then holds for 3000
    // ms. One tick switches to Cikis at 50 ms, and ten ticks lower opacity back to zero before
    // Bitti.
    EXPECT_EQ(p->asama(), TfrmPopupMessage::Asama::Giris);
    EXPECT_EQ(p->tmrAlert->interval(), 25);
    EXPECT_TRUE(p->tmrAlert->isActive());
    EXPECT_DOUBLE_EQ(p->windowOpacity(), 0.0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(p->asama(), TfrmPopupMessage::Asama::Giris) << i;
        // Calling the timer slot directly steps the phases without waiting for real time.
        p->tmrAlertTimer();
        EXPECT_NEAR(p->windowOpacity(), i / 10.0, 0.01) << i;
    }
    EXPECT_EQ(p->asama(), TfrmPopupMessage::Asama::Gosterim);
    EXPECT_EQ(p->tmrAlert->interval(), 3000);

    // The first tick after the display phase only changes the phase and interval; opacity is still
    // 1.
    p->tmrAlertTimer();
    EXPECT_EQ(p->asama(), TfrmPopupMessage::Asama::Cikis);
    EXPECT_EQ(p->tmrAlert->interval(), 50);
    EXPECT_NEAR(p->windowOpacity(), 1.0, 0.01);
    for (int i = 1; i <= 10; ++i) {
        p->tmrAlertTimer();
        EXPECT_NEAR(p->windowOpacity(), 1.0 - i / 10.0, 0.01) << i;
    }
    EXPECT_EQ(p->asama(), TfrmPopupMessage::Asama::Bitti);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->tmrAlert->isActive());
    // Deletion is deferred, so posted DeferredDelete events are sent here to let the QPointer
    // become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}

TEST(PopupMessage, ClickSignalsOnceAndCrossCloses)
{
    QPointer<TfrmPopupMessage> p = TfrmPopupMessage::PopupMessage(QStringLiteral("Yeni sipariş"), 1);
    QSignalSpy tik(p.data(), &TfrmPopupMessage::tiklandi);
    // Clicking the message emits tiklandi exactly once and closes the popup, which then frees
    // itself as in the timed case.
    QTest::mouseClick(p->lblMesaj, Qt::LeftButton);
    EXPECT_EQ(tik.count(), 1);
    EXPECT_FALSE(p->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());

    QPointer<TfrmPopupMessage> q = TfrmPopupMessage::PopupMessage(QStringLiteral("Yeni sipariş"), 2);
    QSignalSpy tik2(q.data(), &TfrmPopupMessage::tiklandi);
    // The close button hides the popup without emitting tiklandi.
    QTest::mouseClick(q->btnKapat, Qt::LeftButton);
    EXPECT_EQ(tik2.count(), 0);
    EXPECT_FALSE(q->isVisible());
    // The second popup's deferred deletion runs before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test gets a new embedded company database in its own temporary directory, seeded with the
// test stock items. TearDown closes the connection before the directory is removed.
class TemsilciKutusuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        conn = CompanyDb::openEmbedded(m_dir.filePath(QStringLiteral("sirket.db")));
        CompanyDb::seed(*conn, CompanyDb::TestStockItems);
    }
    void TearDown() override { conn.reset(); }

    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> conn;
};

TEST_F(TemsilciKutusuTest, FilledFromTheCardAndLinkToTheMobile)
{
    // Adds a representative card T99 holding a name, a mobile number and an email.
    executeSql(*conn,
               QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES (:K, :A, :C, :E)"),
               {{QStringLiteral("K"), QStringLiteral("T99")},
                {QStringLiteral("A"), QStringLiteral("Ayşe Yılmaz")},
                {QStringLiteral("C"), QStringLiteral("0532 123 45 67")},
                {QStringLiteral("E"), QStringLiteral("ayse@lindqar.example")}});
    TTemsilciKutusu kutu;
    // The box starts hidden and appears only after a successful doldur.
    EXPECT_TRUE(kutu.isHidden());
    EXPECT_EQ(kutu.objectName(), QStringLiteral("grpTemsilci"));

    ASSERT_TRUE(kutu.doldur(*conn, QStringLiteral("t99"))); // codes compare without case
    EXPECT_FALSE(kutu.isHidden());
    EXPECT_EQ(kutu.lblTemsilciAdi->text(), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(kutu.lblTemsilciCep->text(), QStringLiteral("0532 123 45 67"));
    EXPECT_EQ(kutu.lblTemsilciEmail->text(), QStringLiteral("ayse@lindqar.example"));
    // The name is drawn in white, and the message icon is 40×40.
    EXPECT_EQ(kutu.lblTemsilciAdi->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(kutu.imgMesaj->iconSize(), QSize(40, 40));

    TKayitliEtkilesim kayit;
    // While kayit exists, the addresses the box opens are collected in it. The mobile "0532 123 45
    // 67" loses its spaces and gets a leading 9, giving phone=905321234567.
    QTest::mouseClick(kutu.imgMesaj, Qt::LeftButton);
    EXPECT_EQ(kayit.adresler(), QStringList{QStringLiteral("https://api.whatsapp.com/send?phone=905321234567")});

    // A card of the demo company shows as its row holds it.
    const TRecordSet p01 = openQuery(*conn, QStringLiteral("SELECT ACIKLAMA, CEPTEL FROM TB_PLSKAYIT WHERE KOD='P01'"));
    ASSERT_FALSE(p01.isEmpty());
    ASSERT_TRUE(kutu.doldur(*conn, QStringLiteral("P01")));
    EXPECT_EQ(kutu.lblTemsilciAdi->text(), p01.asString(QStringLiteral("ACIKLAMA")));
    EXPECT_EQ(kutu.lblTemsilciCep->text(), p01.asString(QStringLiteral("CEPTEL")));
}

TEST_F(TemsilciKutusuTest, HiddenWithoutACardOrOnError)
{
    TTemsilciKutusu kutu;
    // A successful fill comes first, so the next checks show that a failed fill hides an already
    // visible box.
    ASSERT_TRUE(kutu.doldur(*conn, QStringLiteral("P01")));
    EXPECT_FALSE(kutu.doldur(*conn, QStringLiteral("YOK")));
    EXPECT_TRUE(kutu.isHidden());
    // An empty code also returns false and keeps the box hidden.
    EXPECT_FALSE(kutu.doldur(*conn, QString()));
    EXPECT_TRUE(kutu.isHidden());

    // An optional feature: a failing read leaves the box hidden and reports nothing.
    TKayitliEtkilesim kayit;
    // Dropping the card table makes the read fail. doldur must return false without throwing, and
    // kayitlar must stay empty.
    executeSql(*conn, QStringLiteral("DROP TABLE TB_PLSKAYIT"));
    EXPECT_NO_THROW(EXPECT_FALSE(kutu.doldur(*conn, QStringLiteral("P01"))));
    EXPECT_TRUE(kutu.isHidden());
    EXPECT_TRUE(kayit.kayitlar.isEmpty());
}

TEST(TemsilciKutusu, MessageAddress)
{
    // Spaces are removed and a 9 is put in front: " 0 555 000 11 22 " becomes 905550001122.
    EXPECT_EQ(temsilciMesajAdresi(QStringLiteral(" 0 555 000 11 22 ")),
              QStringLiteral("https://api.whatsapp.com/send?phone=905550001122"));
    const QString uzun = temsilciMesajAdresi(QString(400, QLatin1Char('1')));
    // Four hundred digits are cut so the whole address is 300 characters long.
    EXPECT_EQ(uzun.size(), 300);
    EXPECT_TRUE(uzun.startsWith(QStringLiteral("https://api.whatsapp.com/send?phone=91111")));
    // What the card holds besides digits stays inside the phone value.
    EXPECT_EQ(temsilciMesajAdresi(QStringLiteral("0555&text=x #1+")),
              QStringLiteral("https://api.whatsapp.com/send?phone=90555%26text%3Dx%231%2B"));
    const QString kesik = temsilciMesajAdresi(QString(400, QLatin1Char('&')));
    EXPECT_LE(kesik.size(), 300);
    // When cutting to 300, each "&" grows to "%26", and the cut falls between whole escapes, so
    // the address ends with a complete "%26".
    EXPECT_TRUE(kesik.endsWith(QStringLiteral("%26"))) << kesik.toStdString();
}
