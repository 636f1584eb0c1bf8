#pragma once
#include <QWidget>

class QAction;
class QTableView;
class TConnection;
class TGridModel;
class TProgramUser;

// Orders page, tab "Takip Edilecek Stok Listesi" (tab_stoktakibi): the customer's watch list.
class TTakipListesiSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TTakipListesiSayfasi(QWidget *parent = nullptr);

    // After login: the page lists from now on, each time it comes up.
    void kur(TConnection &conn, const TProgramUser &user);

    QTableView *grdTakipListesi = nullptr;
    TGridModel *grdTakipListesiModel = nullptr;
    QAction *mnSatirSil = nullptr;

public Q_SLOTS:
    void yenile();
    // "Satır Sil": asks, deletes the focused row and lists again.
    void mnSatirSilClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
};
