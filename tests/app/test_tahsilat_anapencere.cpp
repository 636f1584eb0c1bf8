// Collections and the payment pages as the main window wires them after a login.
#include "AnaPencereOrtami.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "catalogue/TRehber.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "finance/TTaksitBandi.h"
#include "finance/TfrmTahsilat.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Each test gets the main-window environment with the catalogue picker replaced. Any lookup then
// resolves to customer 120.01.001 without a dialog.
class TahsilatAnaPencere : public TAnaPencereOrtami
{
protected:
    void SetUp() override
    {
        TAnaPencereOrtami::SetUp();
        TRehber::setSecici([](TRehberListType, const QStringList &) { return QStringLiteral("120.01.001"); });
    }
    void TearDown() override
    {
        TAnaPencereOrtami::TearDown();
        // The picker is cleared after the base teardown, so no later test inherits the stub.
        TRehber::setSecici({});
    }
};

} // namespace

TEST_F(TahsilatAnaPencere, RepresentativeRecordsACollectionAndListsIt)
{
    ASSERT_TRUE(baslat({"P01", 0}));
    EXPECT_TRUE(frm->btnSanalPos->isVisible()); // the demo company runs a virtual POS
    EXPECT_TRUE(frm->pnlBanka->isHidden());     // the strip belongs to another profile
    TTahsilatListesiSayfasi *tab = frm->tabPlasiyer->tabTahsil;
    bool acildi = false;
    // This hook runs in place of opening the collection window. It checks the customer code the
    // picker supplied, enters 1000, saves and confirms, all while the window is still alive.
    tab->pencereCalistir = [&](TfrmTahsilat &w) {
        acildi = true;
        w.show();
        EXPECT_EQ(w.edtCariKodu->text(), QStringLiteral("120.01.001"));
        w.numTahsilatMiktari->setValue(1000);
        w.btnKaydet->click();
        w.btnTamam->click();
    };
    tab->btnTahsilatKayit->click();
    ASSERT_TRUE(acildi);
    // The list is refreshed only after the window has closed. The row found by CARI_KOD must carry
    // the 1000 just saved.
    tab->btnTahsilatGetir->click();
    const TRecordSet &l = tab->grdTahsilatListesiModel->recordSet();
    const int satir = l.findFirst(QStringLiteral("CARI_KOD"), QStringLiteral("120.01.001"));
    ASSERT_GE(satir, 0);
    EXPECT_DOUBLE_EQ(l.cell(satir, l.fieldIndex(QStringLiteral("TAHSILAT"))).toDouble(), 1000.0);
}

TEST_F(TahsilatAnaPencere, SanalPosButtonFollowsTheCompanySetting)
{
    {
        // The scope closes this connection before the main window starts, so the setting is
        // already written when the window reads it.
        auto c = CompanyDb::openExisting(sirket);
        executeSql(*c, QStringLiteral("UPDATE TB_AYARLAR SET SANALPOS_ISACTIVE = 0"));
    }
    ASSERT_TRUE(baslat({"120.01.001", 1}));
    EXPECT_FALSE(frm->btnSanalPos->isVisible());
}
