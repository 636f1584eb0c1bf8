#pragma once
#include "TSiparisSatirPenceresi.h"

// "Sipariş Kapatma": open ERP order lines that will not be delivered are marked closed in the
// ERP's order-line and stock-movement tables through the ERP's query object.
class TfrmSiparisKapatma : public TSiparisSatirPenceresi
{
    Q_OBJECT
public:
    TfrmSiparisKapatma(const TSiparisOrtami &ortam, QWidget *parent = nullptr);

    QPushButton *btnEvet;

    // The two statements run for each line; the values are bound, never pasted.
    static const QString SipatraKapat;
    static const QString StharKapat;

public Q_SLOTS:
    void siparisleriKapat();

protected:
    bool kapatmaPenceresi() const override { return true; }
};

// Opens the closing window for a customer with its lines loaded (a cancellation request).
void siparisKapatmaAc(const TSiparisOrtami &ortam, const QString &cariKodu, bool istekler, QWidget *ebeveyn);
