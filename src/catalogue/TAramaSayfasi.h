#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class TGridModel;

// The search page (tabArama): banners, legend of stock states, search criteria, the result
// grid with the OEM numbers, the scrolling line and the price panel. The search itself fills it.
class TAramaSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TAramaSayfasi(QWidget *parent = nullptr);

    // Banner area: two pictures side by side, arrows placed by the main window on resize.
    QWidget *pnlBanner = nullptr;
    QLabel *imgBanner = nullptr;
    QLabel *imgBanner2 = nullptr;
    QToolButton *btnBannerIleri = nullptr;
    QToolButton *btnBannerGeri = nullptr;
    QWidget *pnlLejant = nullptr;
    QWidget *pnlKriter = nullptr;
    QLineEdit *edtHizliArama = nullptr;
    QPushButton *btnBul = nullptr;
    QLabel *ledHaber = nullptr;     // scrolling line
    QTableView *grdArama = nullptr;
    TGridModel *grdAramaModel = nullptr;
    QWidget *pnlIskonto = nullptr;  // price panel

    // Colour of campaign rows, shown in the legend.
    void setKampanyaRengi(const QColor &renk);

public Q_SLOTS:
    void temizle();          // F3
    void hizliAramaOdakla(); // Ctrl+F and the "Arama" button
    void resimGoster();      // Ctrl+R: picture of the selected product (filled by the pictures)

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *m_lblKampanya = nullptr;
};
