// The add-to-basket dialog's upper panel shows values it does not let the user edit; its labels
// must still read well over the main window's colours.
#include "app/TfrmListeMain.h"
#include "basket/SepeteEkle.h"
#include "basket/TfrmSiparisEkle.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double parlaklik(const QColor &c)
{
    auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// Contrast ratio of two colours (1 to 21); 4.5 is the usual floor for body text.
double karsitlik(const QColor &a, const QColor &b)
{
    const double x = parlaklik(a), y = parlaklik(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

TEST(SiparisEkleRenkleri, UpperLabelsReadWellOnTheWindowColour)
{
    TfrmListeMain ana;
    TfrmSiparisEkle dlg(TSepetBaglami{}, &ana);
    dlg.show();
    ASSERT_FALSE(dlg.pnlUst->isEnabled());
    const QList<QLabel *> etiketler = dlg.pnlUst->findChildren<QLabel *>();
    ASSERT_GE(etiketler.size(), 5);
    for (const QLabel *l : etiketler) {
        const QPalette p = l->palette();
        EXPECT_GE(karsitlik(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Disabled, QPalette::Window)),
                  4.5)
            << l->text().toStdString();
    }
    for (const QLineEdit *e : dlg.pnlUst->findChildren<QLineEdit *>()) {
        const QPalette p = e->palette();
        EXPECT_GE(karsitlik(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)), 4.5)
            << e->objectName().toStdString();
    }
}

// The stock state box is shown disabled; its dot keeps the state's own colour ("Var" green, not
// the grey of "Arayınız..").
TEST(SiparisEkleRenkleri, StockStateDotKeepsItsColourInTheDisabledBox)
{
    TfrmListeMain ana;
    TfrmSiparisEkle dlg(TSepetBaglami{}, &ana);
    dlg.show();
    ASSERT_FALSE(dlg.cmbDurum->isEnabled());
    ASSERT_GE(dlg.cmbDurum->count(), 6);
    for (int i = 0; i < dlg.cmbDurum->count(); ++i) {
        const QIcon simge = dlg.cmbDurum->itemIcon(i);
        const QSize boy = dlg.cmbDurum->iconSize();
        const QColor acik = simge.pixmap(boy, QIcon::Normal).toImage().pixelColor(boy.width() / 2, boy.height() / 2);
        const QColor kapali = simge.pixmap(boy, QIcon::Disabled).toImage().pixelColor(boy.width() / 2, boy.height() / 2);
        EXPECT_EQ(kapali.name(), acik.name()) << dlg.cmbDurum->itemText(i).toStdString();
    }
}
