#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;
class TGridModel;

// The basket page (tabSepet): basket rows, notes, totals and "Sipariş Gönder".
class TSepetSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TSepetSayfasi(QWidget *parent = nullptr);

    QTableView *grdSepet = nullptr;
    TGridModel *grdSepetModel = nullptr;
    QPushButton *btnSiparisGonder = nullptr;

    bool girisVar() const { return m_girisVar; }

public Q_SLOTS:
    // Reloads the working customer's basket (filled by the basket).
    void sepetYenile();

protected:
    // Reloads the basket each time the page comes up, once a login was accepted.
    void showEvent(QShowEvent *e) override;

private:
    bool m_girisVar = false;
};
