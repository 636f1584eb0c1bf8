/*
 * Declares the page listing every customer's watch-list rows. It only becomes active once kur
 * supplies a connection, and it reloads on each show or on a refresh press.
 */
#pragma once
#include <QWidget>

class QAction;
class QPushButton;
class QTableView;
class TConnection;
class TGridModel;
class TProgramUser;

// Representatives' page, tab "Takip Listesi Kontrol" (tabTakipKontrol): every customer's list.
class TTakipKontrolSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TTakipKontrolSayfasi(QWidget *parent = nullptr);

    void kur(TConnection &conn, const TProgramUser &user);

    QPushButton *btnYenile = nullptr;
    QTableView *grdTakipKontrol = nullptr;
    TGridModel *grdTakipKontrolModel = nullptr;
    QAction *mnExcel = nullptr;

public Q_SLOTS:
    void btnYenileClick();
    void mnExcelClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Null until kur; every slot that reads the server checks this first.
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
};
