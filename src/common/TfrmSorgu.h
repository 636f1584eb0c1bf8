#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Modal yes/no question of the confirmation routine: "Evet" accepts, "Hayır" or Escape rejects.
class TfrmSorgu : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSorgu(QWidget *parent = nullptr);

    void mesajAyarla(const QString &text);

    QLabel *imgSoru = nullptr;
    QLabel *lblMesaj = nullptr;
    QPushButton *btnEvet = nullptr;
    QPushButton *btnHayir = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void btnEvetClick();
    void btnHayirClick();
};
