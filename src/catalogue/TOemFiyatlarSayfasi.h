#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// OEM price search (TabOemFiyatlar), shown by "Oem Fiyatlar" when the company has no OEM web page.
// The search box, the vehicle list and "Bul" have no action yet, and nothing fills the grid.
class TOemFiyatlarSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TOemFiyatlarSayfasi(QWidget *parent = nullptr);

    QLineEdit *edtOemSorgulama = nullptr;
    QComboBox *cmbArac = nullptr;
    QPushButton *btnBul = nullptr;
    QTableView *grdOemFiyat = nullptr;
    TGridModel *grdOemFiyatModel = nullptr;
};
