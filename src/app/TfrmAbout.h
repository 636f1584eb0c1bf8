#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// About window: the program's picture, the company, the version, the maker and "Tamam".
// The main window shows it modally from the help button and frees it.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // firma: the company's program caption (TProperties::Company); empty gives the distributor's name.
    explicit TfrmAbout(const QString &firma = QString(), QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblFirma = nullptr;
    QLabel *lblVersiyon = nullptr;
    QLabel *lblYapimci = nullptr;
    QPushButton *btnTamam = nullptr;
};
