#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Transfer error of an order: shows the ERP's error text read-only. exec() gives Accepted for
// "Tekrar Dene" (the caller queues the order again) and Rejected for "İptal".
class TfrmHataAciklama : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHataAciklama(QWidget *parent = nullptr);

    void hataAyarla(const QString &HATAACK);
    // True once "Tekrar Dene" closed the window.
    bool tekrarDenenecek() const { return result() == QDialog::Accepted; }

    QPlainTextEdit *memHATAACK;
    QPushButton *btnTekrarDene;
    QPushButton *btnIptal;

public Q_SLOTS:
    void btnTekrarDeneClick();
    void btnIptalClick();

protected:
    void showEvent(QShowEvent *event) override;
};
