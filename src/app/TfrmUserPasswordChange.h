#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class TConnection;
class TProgramUser;

// Replaces the login password of the session user. Opened from the main window, and
// compulsorily after a login with the initial password: then it cannot be left until the
// password has been changed.
class TfrmUserPasswordChange : public QDialog
{
    Q_OBJECT
public:
    TfrmUserPasswordChange(TConnection &conn, TProgramUser &user, QWidget *parent = nullptr);

    // Change compulsory: cancelling and closing are refused while set.
    bool Zorunlu = false;

    QLineEdit *edtOldPassword = nullptr;
    QLineEdit *edtNewPassword = nullptr;
    QLineEdit *edtConfirmPassword = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // Escape, "İptal" and the close box all end here.
    void reject() override;

public Q_SLOTS:
    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TConnection &m_conn;
    TProgramUser &m_user;

    void FormShow();
    bool FormKeyPress(QKeyEvent *event);
    bool FormCloseQuery();
};
