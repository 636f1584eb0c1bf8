// Password change: the checks in their order, where each kind of user keeps the password,
// and the compulsory mode of the window.
#include "app/SifreDegistirme.h"
#include "app/SifreKasasi.h"
#include "app/TfrmGirisEkrani.h"
#include "app/TfrmUserPasswordChange.h"
#include "app/metinler.h"
#include "session/TDataListeModul.h"
#include "session/TProperties.h"
#include "session/TProgramUser.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"
#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace m = metin::sifreDegistirme;

const QString DemoBayi = QStringLiteral("120.01.001");

// Builds a session directly, without logging in. Plasiyermi is "E" exactly for the kinds that keep
// their password as a representative.
TProgramUser kullanici(int tip, const QString &kod, const QString &cari, int terminal)
{
    TProgramUser u;
    u.KullaniciTipi = tip;
    u.KullaniciKodu = kod;
    u.CariKodu = cari;
    u.TerninalNo = terminal;
    u.Plasiyermi = TSifreDegistirme::plasiyerSifresi(tip) ? QStringLiteral("E") : QStringLiteral("H");
    return u;
}

// Each test opens a freshly seeded embedded company in its own directory. TearDown closes the
// connection at the end of the test.
class SifreDegistirmeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        conn = CompanyDb::openEmbedded(m_dir.filePath(QStringLiteral("sirket.db")));
        CompanyDb::seed(*conn, CompanyDb::TestStockItems);
    }
    void TearDown() override { conn.reset(); }

    // The stored digests the user's change may touch: the representative's one password, or
    // the eight terminal passwords of the customer account. Empty when there is no row.
    QStringList sifreler(const TProgramUser &u)
    {
        // Representative kinds read the one sifre of tb_plasiyer by login code. The others read
        // the eight terminal columns, of CariKodu for kind 0 and of the representative's own
        // account otherwise.
        const bool plasiyer = TSifreDegistirme::plasiyerSifresi(u.KullaniciTipi);
        // Kinds 3 and 4 keep theirs with their own account, whichever customer they work for.
        const QString hesap = u.KullaniciTipi == 0 ? u.CariKodu : plasiyerCarisi(u.KullaniciKodu);
        const TRecordSet rs = plasiyer
            ? openQuery(*conn, QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:k"),
                        {{QStringLiteral("k"), u.KullaniciKodu}})
            : openQuery(*conn, QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8 "
                                              "from tb_carisabit where cari_kod=:k"),
                        {{QStringLiteral("k"), hesap}});
        QStringList out;
        // Yields one value for a representative row, eight for a customer row, and an empty list
        // when no row matches.
        for (int c = 0; c < rs.fieldCount() && !rs.isEmpty(); ++c)
            out << rs.cell(0, c).toString();
        return out;
    }

    QString plasiyerCarisi(const QString &girisKodu)
    {
        return openQuery(*conn, QStringLiteral("select cari_kod from tb_plasiyer where plasiyer_giris_kodu=:k"),
                         {{QStringLiteral("k"), girisKodu}})
            .cell(0, 0)
            .toString();
    }

    // Declared first, so the directory is removed only after the connection to the database inside
    // it is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> conn;
    TKayitliEtkilesim etkilesim;
};

TEST_F(SifreDegistirmeTest, ChecksInOrderAndStorageByUserKind)
{
    // The demo dealer's terminal 3 gets a password of its own; terminal 1 keeps "1234".
    executeSql(*conn, QStringLiteral("update tb_carisabit set sifre3=:s where cari_kod=:k"),
               {{QStringLiteral("s"), SifreOzeti(QStringLiteral("uc33"))}, {QStringLiteral("k"), DemoBayi}});

    const TProgramUser temsilci = kullanici(1, QStringLiteral("P01"), DemoBayi, 1);
    const TProgramUser bayi3 = kullanici(0, DemoBayi, DemoBayi, 3);
    const TProgramUser bayi9 = kullanici(0, DemoBayi, DemoBayi, 9);
    // The quotes in this code reach no user, so the attempt ends as a wrong old password and no
    // row changes.
    const TProgramUser bilinmeyen = kullanici(2, QStringLiteral("X' OR '1'='1"), DemoBayi, 1);
    // Kind 3 working for the demo dealer: his own account's password is the one that changes.
    const TProgramUser tur3 = kullanici(3, QStringLiteral("B01"), DemoBayi, 1);
    const TProgramUser tur5 = kullanici(5, QStringLiteral("OFIS"), DemoBayi, 1);
    // If B01's account were the demo dealer's, the kind 3 case could not show which account's row
    // changed.
    ASSERT_NE(plasiyerCarisi(QStringLiteral("B01")), DemoBayi);

    using A = TSifreAlani;
    struct Durum
    {
        const char *ad;
        // Binds to the named users above, which outlive the table.
        const TProgramUser &u;
        const char *eski, *yeni, *tekrar;
        QString mesaj;
        A odak;
        // Index into the list from sifreler: 0 is the representative's password, or sifre1 for a
        // customer account, and 2 is sifre3.
        int degisenKolon; // -1: nothing may change
    };
    // Successes last: each changes a different user, the refusals before them see the demo data.
    const Durum durumlar[] = {
        {"old empty", temsilci, "", "yeni1", "yeni1", m::SifreBos, A::Eski, -1},
        {"all empty: old first", temsilci, "", "", "", m::SifreBos, A::Eski, -1},
        {"new empty", temsilci, "1234", "", "yeni1", m::SifreBos, A::Yeni, -1},
        {"repeat empty", temsilci, "1234", "yeni1", "", m::SifreBos, A::Tekrar, -1},
        {"repeat differs", temsilci, "1234", "yeni1", "yeni2", m::SifrelerUyusmuyor, A::Tekrar, -1},
        {"mismatch before same-as-old", temsilci, "1234", "1234", "12345", m::SifrelerUyusmuyor, A::Tekrar, -1},
        {"same as old, old wrong", temsilci, "yanlis", "yanlis", "yanlis", m::AyniSifre, A::Yeni, -1},
        {"same as old, old right", temsilci, "1234", "1234", "1234", m::AyniSifre, A::Yeni, -1},
        {"wrong old, representative", temsilci, "4321", "yeni1", "yeni1", m::EskiSifreYanlis, A::Eski, -1},
        {"terminal 1 password on terminal 3", bayi3, "1234", "yeni1", "yeni1", m::EskiSifreYanlis, A::Eski, -1},
        {"no such user, quote in the code", bilinmeyen, "1234", "yeni1", "yeni1", m::EskiSifreYanlis, A::Eski, -1},
        {"terminal 9 has no password column", bayi9, "1234", "yeni1", "yeni1", m::TerminalSifresiYok, A::Yok, -1},
        {"representative", temsilci, "1234", "Yeni.Şifre", "Yeni.Şifre", m::SifreDegistirildi, A::Yok, 0},
        {"dealer on terminal 3", bayi3, "uc33", "yeni3", "yeni3", m::SifreDegistirildi, A::Yok, 2},
        {"kind 3 keeps it with the customer", tur3, "1234", "yeni-b01", "yeni-b01", m::SifreDegistirildi, A::Yok, 0},
        {"kind above 4 keeps it as a representative", tur5, "1234", "yeni-ofis", "yeni-ofis", m::SifreDegistirildi,
         A::Yok, 0},
    };

    // The table fixes the check order: old, then new, then repeat must be non-empty; a mismatched
    // repeat comes before same-as-old; same-as-old comes before the old password is checked; a
    // wrong old password comes before the terminal column check.
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The digests are taken before every attempt, so a refusal is checked against the exact
        // state it started from.
        const QStringList once = sifreler(d.u);
        etkilesim.temizle();

        TSifreDegistirme kural(*conn, d.u);
        const TSifreSonucu s = kural.degistir(QString::fromUtf8(d.eski), QString::fromUtf8(d.yeni),
                                              QString::fromUtf8(d.tekrar));

        const bool basarili = d.degisenKolon >= 0;
        EXPECT_EQ(s.basarili, basarili);
        EXPECT_EQ(s.odak, d.odak);
        // Each attempt records exactly one message, of kind 0 on success and kind 2 on refusal.
        ASSERT_EQ(etkilesim.kayitlar.size(), 1);
        EXPECT_EQ(etkilesim.kayitlar[0].metin, d.mesaj);
        EXPECT_EQ(etkilesim.kayitlar[0].mesajTuru, basarili ? 0 : 2);

        // Only the one column may change, to the new digest. For the dealer on terminal 3, index 2
        // becomes SifreOzeti("yeni3") and the other seven stay as they were.
        QStringList beklenen = once;
        if (basarili)
            beklenen[d.degisenKolon] = SifreOzeti(QString::fromUtf8(d.yeni));
        EXPECT_EQ(sifreler(d.u), beklenen);
    }

    // The dealer's other terminals still log in with what they had.
    const QStringList bayi = sifreler(bayi3);
    // Terminals 1 and 2 keep "1234" and "xwv" after terminal 3's change.
    EXPECT_EQ(bayi[0], SifreOzeti(QStringLiteral("1234")));
    EXPECT_EQ(bayi[1], SifreOzeti(QStringLiteral("xwv")));
    // Kind 3 did not touch its representative row.
    EXPECT_EQ(sifreler(kullanici(1, QStringLiteral("B01"), QString(), 1)), QStringList{QString()});
}

TEST_F(SifreDegistirmeTest, ServerErrorReachesTheCallerAndChangesNothing)
{
    // The trigger aborts every update of tb_plasiyer, so the change must throw before any message
    // is recorded.
    executeSql(*conn, QStringLiteral("create trigger tr_kilit before update on tb_plasiyer "
                                     "begin select raise(abort, 'kilitli'); end"));
    const TProgramUser temsilci = kullanici(1, QStringLiteral("P01"), DemoBayi, 1);

    TSifreDegistirme kural(*conn, temsilci);
    EXPECT_THROW(kural.degistir(QStringLiteral("1234"), QStringLiteral("yeni1"), QStringLiteral("yeni1")), TDbError);
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
    EXPECT_EQ(sifreler(temsilci), QStringList{SifreOzeti(QStringLiteral("1234"))});
}

// The compulsory change after logging in with the initial password on terminal 2.
TEST_F(SifreDegistirmeTest, CompulsoryWindowCanOnlyBeLeftByChanging)
{
    // The parent's window colour should carry over to the form, which the palette check after
    // show() confirms.
    TProgramUser bayi = kullanici(0, DemoBayi, DemoBayi, 2);
    QWidget ana;
    QPalette p = ana.palette();
    p.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90));
    ana.setPalette(p);

    TfrmUserPasswordChange frm(*conn, bayi, &ana);
    EXPECT_EQ(frm.windowTitle(), m::Baslik);
    // The old password is shown in clear, while the new one and its repeat are masked.
    EXPECT_EQ(frm.edtOldPassword->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(frm.edtNewPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(frm.edtConfirmPassword->echoMode(), QLineEdit::Password);

    // Set before show(), so every way out of the window is refused from the start.
    frm.Zorunlu = true;
    frm.show();
    EXPECT_EQ(frm.palette().color(QPalette::Window), QColor(0x30, 0x60, 0x90));
    EXPECT_EQ(frm.focusWidget(), frm.edtOldPassword);

    // İptal, the close box and Escape are all refused with the same message.
    frm.btnCancel->click();
    // close() returns false, and Cancel and Escape each add the same refusal message.
    EXPECT_FALSE(frm.close());
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(etkilesim.mesajlar(), QStringList(3, m::IlkSifreZorunlu));

    // A refusal keeps the typed values and focuses the field concerned.
    etkilesim.temizle();
    frm.edtOldPassword->setText(QStringLiteral("xwv"));
    frm.edtNewPassword->setText(QStringLiteral("ab"));
    frm.edtConfirmPassword->setText(QStringLiteral("ac"));
    frm.btnOk->click();
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{m::SifrelerUyusmuyor});
    EXPECT_EQ(frm.focusWidget(), frm.edtConfirmPassword);
    EXPECT_EQ(frm.edtOldPassword->text(), QStringLiteral("xwv"));
    EXPECT_TRUE(frm.isVisible());

    // Enter walks the fields without pressing a button; on "Tamam" it presses it.
    etkilesim.temizle();
    frm.edtConfirmPassword->clear();
    frm.edtNewPassword->clear();
    frm.edtOldPassword->setFocus();
    // Return and Enter on the password boxes only move the focus and record no message. On the
    // focused OK button, Return presses it.
    QTest::keyClick(frm.edtOldPassword, Qt::Key_Return);
    EXPECT_EQ(frm.focusWidget(), frm.edtNewPassword);
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
    QTest::keyClicks(frm.edtNewPassword, QStringLiteral("kendi"));
    QTest::keyClick(frm.edtNewPassword, Qt::Key_Enter);
    EXPECT_EQ(frm.focusWidget(), frm.edtConfirmPassword);
    QTest::keyClicks(frm.edtConfirmPassword, QStringLiteral("kendi"));
    QTest::keyClick(frm.edtConfirmPassword, Qt::Key_Return);
    ASSERT_EQ(frm.focusWidget(), frm.btnOk);
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
    QTest::keyClick(frm.btnOk, Qt::Key_Return);

    EXPECT_EQ(etkilesim.mesajlar(), QStringList{m::SifreDegistirildi});
    EXPECT_EQ(etkilesim.kayitlar.value(0).mesajTuru, 0);
    // Success clears Zorunlu and accepts the dialog. Index 1 is sifre2, the column of terminal 2.
    EXPECT_FALSE(frm.Zorunlu);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(sifreler(bayi).value(1), SifreOzeti(QStringLiteral("kendi")));
}

// Kinds 3 and 4 on the product's road: the login window with the initial password, then the
// compulsory window, before any customer is chosen. The change must go through and the next
// login must take the new password.
TEST_F(SifreDegistirmeTest, KindsThreeAndFourLeaveTheCompulsoryWindowBeforeChoosingACustomer)
{
    TProperties ayarlar(m_dir.filePath(QStringLiteral("Ayarlar.ini")));
    TSifreKasasi kasa{QStringLiteral("VelunorTest")};
    // Each representative's own account gets the initial password in sifre1, which is the column
    // the representative-mode login checks for these kinds.
    for (const QString kod : {QStringLiteral("B01"), QStringLiteral("B02")}) {
        SCOPED_TRACE(kod.toStdString());
        const QString hesap = plasiyerCarisi(kod);
        ASSERT_FALSE(hesap.isEmpty());
        executeSql(*conn, QStringLiteral("update tb_carisabit set sifre1=:s where cari_kod=:k"),
                   {{QStringLiteral("s"), SifreOzeti(metin::IlkSifre)}, {QStringLiteral("k"), hesap}});

        TProgramUser oturum;
        TDataListeModul dm(ayarlar, oturum);
        dm.setGomuluSirket(m_dir.filePath(QStringLiteral("sirket.db")), &CompanyDb::prepareEmbedded);
        {
            TfrmGirisEkrani giris(ayarlar, dm, oturum, kasa);
            giris.show();
            // findData(0) selects the representative login mode.
            giris.cmbGirisSekli->setCurrentIndex(giris.cmbGirisSekli->findData(0));
            giris.edtKullaniciKodu->setText(kod);
            giris.edtKullaniciSifre->setText(metin::IlkSifre);
            giris.accept();
            ASSERT_TRUE(giris.girisKabul());
            ASSERT_TRUE(giris.sifreDegisimZorunlu());
        }
        EXPECT_TRUE(oturum.CariKodu.isEmpty()); // no customer chosen yet

        etkilesim.temizle();
        {
            // Built without a parent, on the module's own company connection.
            TfrmUserPasswordChange frm(dm.dbSirket(), oturum);
            frm.Zorunlu = true;
            frm.show();
            frm.edtOldPassword->setText(metin::IlkSifre);
            frm.edtNewPassword->setText(QStringLiteral("yeni-") + kod);
            frm.edtConfirmPassword->setText(QStringLiteral("yeni-") + kod);
            frm.btnOk->click();
            EXPECT_EQ(etkilesim.mesajlar(), QStringList{m::SifreDegistirildi});
            EXPECT_FALSE(frm.Zorunlu);
            EXPECT_FALSE(frm.isVisible());
        }

        // The session code must match the tried code, otherwise the logins would stop at 6 instead
        // of telling the old password (7) from the new one (0).
        oturum.KullaniciKodu = kod;
        EXPECT_EQ(dm.KullaniciGirisTest(kod, metin::IlkSifre, false, 0), 7);
        EXPECT_EQ(dm.KullaniciGirisTest(kod, QStringLiteral("yeni-") + kod, false, 0), 0);
    }
}

} // namespace
