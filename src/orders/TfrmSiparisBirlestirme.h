#pragma once
#include "TSiparisSatirPenceresi.h"

class QDateEdit;
class QLabel;

// "Sipariş Birleştirme": the selected open order lines of a customer become one sales waybill in
// the ERP, each line linked to its order line.
class TfrmSiparisBirlestirme : public TSiparisSatirPenceresi
{
    Q_OBJECT
public:
    TfrmSiparisBirlestirme(const TSiparisOrtami &ortam, QWidget *parent = nullptr);

    bool baslat() override;

    QLineEdit *edtIrsaliyeNo;
    QDateEdit *dtIrsTarih;
    QCheckBox *chkBasim;
    QLabel *lblSonuc;
    QPushButton *btnEvet;

public Q_SLOTS:
    void irsaliyeOlustur();

protected:
    bool kapatmaPenceresi() const override { return false; }
    void listeYuklendi() override;
    void secimDegisti() override;
    void belgeNoKontrol() override;

private:
    TRecordSet m_ekBilgi; // extra header texts of the first listed order (call 4)
    void irsaliyeNumarasi(const QString &seri);
    void sifirla();
};
