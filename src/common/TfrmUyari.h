#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Modal message window of the message routine: one picture by kind, the text, "Tamam".
class TfrmUyari : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUyari(QWidget *parent = nullptr);

    // Kind 0 information/success (imgOlumlu), 1 attention (imgDikkat), 2 warning (imgUyari).
    void mesajAyarla(const QString &text, int tur);

    QLabel *lblMesaj = nullptr;
    QLabel *imgOlumlu = nullptr;
    QLabel *imgDikkat = nullptr;
    QLabel *imgUyari = nullptr;
    QPushButton *btnTamam = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void btnTamamClick();
};
