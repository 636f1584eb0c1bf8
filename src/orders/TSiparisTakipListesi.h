#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TConnection;
class TGridModel;
class TProgramUser;

// One order list of the orders page ("Onaylanmamış Siparişler" or "Onaylanmış Siparişler"):
// the customer's order headers above, the lines of the focused order below ("Stok Bilgileri").
// Loaded each time the tab comes up, never polled.
class TSiparisTakipListesi : public QWidget
{
    Q_OBJECT
public:
    // onay: "H" not approved, "E" approved.
    TSiparisTakipListesi(const QString &onay, const char *ad, QWidget *parent = nullptr);

    void kur(TConnection &conn, const TProgramUser &user);

    QTableView *grdSiparis = nullptr;
    TGridModel *grdSiparisModel = nullptr;
    QLabel *lblStokBilgileri = nullptr;
    QTableView *grdSiparisDetay = nullptr;
    TGridModel *grdSiparisDetayModel = nullptr;
    QPushButton *btnTekrarSiparis = nullptr;       // the whole focused order
    QPushButton *btnSeciliTekrarSiparis = nullptr; // the selected lines of it

    // Reorder through the basket's insert road: every line of the focused order, or only the
    // lines selected in the lines grid.
    void tekrarSiparis(bool yalnizSecili);

Q_SIGNALS:
    void sepetDegisti();

public Q_SLOTS:
    void yenile();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void detayGoster();
    qint64 seciliSiparisNo() const;

    QString m_onay;
    QSortFilterProxyModel *m_detayFiltre = nullptr;
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
};
