#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// "Takip Listesine Ekle": the quantity the customer wants of an item he watches.
class TfrmTakipListesiEkle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTakipListesiEkle(QWidget *parent = nullptr);

    QString fStokKodu;
    QString fStokAdi;
    // Shows fStokKodu and fStokAdi and puts the focus on "Miktar".
    void doldur();

    int miktar() const;

    QLineEdit *edtStokKodu = nullptr;
    QLineEdit *edtStokAdi = nullptr;
    QSpinBox *numMiktar = nullptr;
    QPushButton *btnTakibeEkle = nullptr;
    QPushButton *btnIptal = nullptr;

public Q_SLOTS:
    // A quantity above 0 closes the dialog as accepted; otherwise the focus goes back to "Miktar".
    void btnTakibeEkleClick();
    void btnIptalClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
