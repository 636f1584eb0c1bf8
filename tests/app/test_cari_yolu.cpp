// The account side through the real main window on the demo company: the finance password in
// front of "Finans", the statement behind it, and the overdue warning at login and before an
// order is sent.
#include "AnaPencereOrtami.h"
#include "ModalPencere.h"
#include "basket/TSepetSayfasi.h"
#include "finance/TCariHareketSayfasi.h"
#include "finance/TFinansSayfasi.h"
#include "finance/TfrmNetsisSifre.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TBildirim.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Fixture on the shared main-window environment, adding helpers that read the demo company's
// customers and count the overdue warnings the message recorder has caught.
class CariYolu : public TAnaPencereOrtami
{
protected:
    // The customers in code order; the demo's second one pays late.
    QString cari(int sira)
    {
        // Opens the company file anew on each call; the row index is zero-based, so cari(1) is the
        // second customer in code order, the late payer.
        auto c = CompanyDb::openExisting(sirket);
        return openQuery(*c, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD").cell(sira, 0).toString();
    }
    QStringList vadeUyarilari() const
    {
        // Keeps every recorded message holding the warning's fixed prefix, so the count is the
        // number of warnings since the recorder was last cleared.
        return kayit.mesajlar().filter(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız "));
    }
};

TEST_F(CariYolu, DealerEntersFinanceOnlyWithTheRightPassword)
{
    pencere();
    ASSERT_TRUE(baslat({"120.01.001", 1})); // the demo company asks for it
    // Opens Finance through its click handler and, while the password dialog is up, types the
    // given password and presses OK; the test requires the dialog to have been handled.
    auto sifreyle = [&](const char *sifre) {
        return pencereyle<TfrmNetsisSifre>(
            [&](TfrmNetsisSifre &d) {
                d.edtSifre->setText(QString::fromLatin1(sifre));
                d.btnTamam->click();
            },
            [&] { frm->btnFinansClick(); });
    };
    ASSERT_TRUE(sifreyle("yanlis"));
    EXPECT_TRUE(kayit.mesajlar().contains("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."));
    // A wrong password leaves the work area on some other page and records the exact refusal text.
    EXPECT_NE(frm->pgcWorkArea->currentWidget(), frm->tabFinans);

    ASSERT_TRUE(sifreyle("1234"));
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabFinans);
    // The right password opens Finance on its statement sub-page, where the account button loads
    // rows and a non-zero debt total.
    EXPECT_EQ(frm->tabFinans->aktifAltSayfa(), TFinansSayfasi::CariHareket);
    TCariHareketSayfasi *s = frm->tabFinans->tabCariHareket;
    s->btnCariHesap->click();
    EXPECT_GT(s->grdCariHareketModel->rowCount(), 0);
    EXPECT_NE(s->numBorcToplami->text(), "0,00");
}

TEST_F(CariYolu, OverdueWarningAtLoginAndBeforeAnOrderOnlyAboveTheLimit)
{
    // Held in a named array so constData() stays valid for the whole loop.
    const QByteArray gecikmeli = cari(1).toUtf8();
    const struct
    {
        const char *kod;
        int uyari;
    } durumlar[] = {{"120.01.001", 0}, {gecikmeli.constData(), 1}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.kod);
        // Recorder and user are reset each round so one login's warnings and state do not carry
        // into the next.
        kayit.temizle();
        kullanici = TProgramUser();
        pencere();
        ASSERT_TRUE(baslat({d.kod, 1}));
        EXPECT_EQ(vadeUyarilari().size(), d.uyari);
        if (d.uyari)
            EXPECT_TRUE(vadeUyarilari().first().endsWith(" TL Dir.Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödemenizi yapınız."));
        // The order send's step runs the same control.
        ASSERT_TRUE(frm->tabSepet->vadeUyarisi);
        frm->tabSepet->vadeUyarisi();
        // The hook adds one warning per run: the late payer goes from 1 to 2, the first customer
        // stays at 0.
        EXPECT_EQ(vadeUyarilari().size(), 2 * d.uyari);
        frm->ProgramClose();
    }
}

TEST_F(CariYolu, TerminalRightsHideTheStatementAndTheAgingButton)
{
    const struct
    {
        int hareket, yaslandirma;
    } durumlar[] = {{1, 1}, {0, 1}, {1, 0}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.hareket << d.yaslandirma);
        {
            auto c = CompanyDb::openExisting(sirket);
            executeSql(*c, "UPDATE TB_CARIYETKI SET HAREKET_GORME = :H, YASLANDIRMA_GORME = :Y "
                           "WHERE CARIKOD = '120.01.001' AND TERMINALNO = 1",
                       {{"H", d.hareket}, {"Y", d.yaslandirma}});
        }
        kullanici = TProgramUser();
        pencere();
        ASSERT_TRUE(baslat({"120.01.001", 1}));
        EXPECT_EQ(frm->tabFinans->altSayfaGorunur(TFinansSayfasi::CariHareket), d.hareket == 1);
        EXPECT_EQ(frm->tabFinans->tabCariHareket->btnYaslandirma->isHidden(), d.yaslandirma == 0);
        frm->ProgramClose();
    }
}

TEST_F(CariYolu, ACustomerChoiceEmptiesTheLoadedStatement)
{
    pencere();
    ASSERT_TRUE(baslat({"120.01.001", 1}));
    // The customer selection's signal (a representative's new customer).
    TCariHareketSayfasi *s = frm->tabFinans->tabCariHareket;
    s->btnCariHesapClick();
    ASSERT_GT(s->grdCariHareketModel->rowCount(), 0);
    // After the signal the loaded statement is emptied, its total shows zero and the page reports
    // itself not loaded.
    Q_EMIT TBildirim::ornek().cariHareketTemizlensin();
    EXPECT_EQ(s->grdCariHareketModel->rowCount(), 0);
    EXPECT_EQ(s->numBorcToplami->text(), "0,00");
    EXPECT_FALSE(s->yuklendi());
}

} // namespace
