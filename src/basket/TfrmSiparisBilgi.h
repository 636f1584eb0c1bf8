#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class TConnection;
class TProgramUser;

// "Sipariş Bilgi": the shipping method of an order and, where the company tracks them, whether
// the order's remaining balance is to be followed. Created for one send.
class TfrmSiparisBilgi : public QDialog
{
    Q_OBJECT
public:
    // bakiyeTakibi: the company offers the balance-tracking choice.
    TfrmSiparisBilgi(TConnection &conn, const TProgramUser &user, bool bakiyeTakibi, QWidget *parent = nullptr);

    QGroupBox *grbSevkiyat = nullptr;
    QComboBox *cmbSevkSekli = nullptr;   // columns "Sevk Tipi" / "Açıklama"; first row: no choice
    QGroupBox *grbBakiyeTakibi = nullptr;
    QComboBox *cmbBakiyeTakibi = nullptr; // item data "BVAR" / "BYOK"
    QPushButton *btnTamam = nullptr;

    // Kind of shipping list a user sees: "M" dealer, "P" field representative, "S" anyone else.
    static QString sevkListesiTuru(const TProgramUser &user);

    // Reads the shipping methods once (also done when the dialog is first shown).
    void sevkTipleriniYukle();
    // The shipping method as the list displays it.
    QString sevkSekli() const;
    // "BVAR" or "BYOK" when the group is offered, empty otherwise.
    QString bakiyeTakibi() const;

public Q_SLOTS:
    void btnTamamClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TConnection &m_conn;
    const TProgramUser &m_user;
    bool m_bakiyeTakibi;
    bool m_yuklendi = false;
    int m_satirSayisi = 0;
};
