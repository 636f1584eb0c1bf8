#pragma once
#include "basket/TfrmSiparisEkle.h" // TMiktarKutusu
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Stok Güncelleme": the new quantity of one order line (a whole number above zero, read by the
// add-to-basket dialog's rules; removing a line is "Satir Sil"). The caller runs the update when
// the dialog ends with "Güncelle".
class TfrmSepetStokGuncel : public QDialog
{
    Q_OBJECT
public:
    struct TSatir
    {
        qint64 fIncKeyNo = 0;
        QString stokKodu, stokAdi;
        double brutFiyat = 0, stokBakiye = 0, koliAdedi = 0, miktar = 0;
    };
    explicit TfrmSepetStokGuncel(const TSatir &satir, QWidget *parent = nullptr);

    qint64 fIncKeyNo() const { return m_satir.fIncKeyNo; }
    int miktar() const;

    QLineEdit *edtStokKodu, *edtStokAdi, *edtBrutFiyat, *edtStokBakiye, *edtKoliAdedi;
    TMiktarKutusu *edtMiktar;
    QPushButton *btnGuncelle, *btnIptal;

private:
    TSatir m_satir;
    void btnGuncelleClick();
};
