#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class TConnection;
class TProgramUser;

// "Şifrenizi giriniz..": a dealer's account password before the finance pages. The customer row
// holds one digest per terminal (sifre1 .. sifre8); the typed password's digest must equal the
// one of the session's terminal.
class TfrmNetsisSifre : public QDialog
{
    Q_OBJECT
public:
    TfrmNetsisSifre(TConnection &conn, const TProgramUser &user, QWidget *parent = nullptr);

    QLineEdit *edtKullaniciAdi = nullptr;
    QLineEdit *edtSifre = nullptr;
    QPushButton *btnTamam = nullptr;

    void btnTamamClick();

private:
    TConnection &m_conn;
    const TProgramUser &m_user;
};
