#pragma once
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TConnection;
class TGridModel;
class TProgramUser;

// Sales-support page, tab "Sipariş Onay" (tabSiparisOnay): the orders waiting to be processed
// over every customer. The main window's one-minute timer (office users only) polls it; new
// rows alert with a sound and the desktop notice unless the user is looking at this tab.
class TSiparisOnaySayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TSiparisOnaySayfasi(QWidget *parent = nullptr);

    void kur(TConnection &conn, const TProgramUser &user);

    QLineEdit *edtAra = nullptr;     // incremental search: focuses the first matching row
    QLineEdit *edtFiltre = nullptr;  // keeps only the rows containing the text
    QTableView *grdSiparisKontrol = nullptr;
    TGridModel *grdSiparisKontrolModel = nullptr;
    QLabel *lblKayitSayisi = nullptr; // rows, under "Sipariş No"
    QLabel *lblToplam = nullptr;      // sum of "Tutar"
    QPushButton *btnSiparisAc = nullptr;
    QPushButton *btnYenile = nullptr;
    QPushButton *btnKilitle = nullptr;
    QCheckBox *chkSes = nullptr;
    QCheckBox *chkMesaj = nullptr;
    QCheckBox *chkKilit = nullptr;
    QAction *mnHataGoster = nullptr;

    // Hooks of the main window.
    // The program's notification sound; the main window may put its own sound here.
    std::function<void()> bildirimSesi;
    // The desktop notice: text and row count (the main window's PopupMessage).
    std::function<void(const QString &, int)> masaustuBildirimi;
    // The order window for an order number, modal; the list is read again when it returns.
    std::function<void(qint64)> siparisPenceresi;
    // Whether the program is the active application (the poll's own answer wins when given).
    std::function<bool()> programAktif;

    // The row under focus in the list's own order, -1 when none.
    int odakSatiri() const;

public Q_SLOTS:
    // One poll step: read the list again, then alert as the check boxes say. Errors are
    // swallowed; the next step tries again.
    void yoklama(bool programAktifMi);
    void btnYenileClick();
    void btnSiparisAcClick();
    void btnKilitleClick();
    void mnHataGosterClick();

protected:
    // The list is read when the tab comes up, without an alert: the user is looking at it.
    void showEvent(QShowEvent *e) override;

private:
    bool listeyiOku();
    void altBilgiYaz();
    void araDegisti(const QString &metin);

    QSortFilterProxyModel *m_filtre = nullptr;
    TConnection *m_conn = nullptr;
    const TProgramUser *m_user = nullptr;
};
