#pragma once
#include "catalogue/TCalismaSayfasi.h"

#include <functional>

class QDateEdit;
class TAnalizListesi;
class TConnection;
class TProgramUser;

// The stock page (tabStok): today's arrivals, best sellers and the customer's brand analysis.
class TStokSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TStokSayfasi(QWidget *parent = nullptr);

    static const QString BugunGiren;  // "Bugün Giren Ürünler"
    static const QString EnCokSatan;  // "En Çok Satan Ürünler"
    static const QString MarkaSatis;  // "Marka Satış Analizi"
    static const QString OnGunUyarisi; // "En Fazla 10 Gün aralık sorgulayabilirsiniz..."

    // After login: the session's connection and user; "Excel'e Aktar" only for representatives.
    void kur(TConnection &conn, const TProgramUser &user);
    // The row hand-over of the product lists (the main window's add-to-basket entry and picture window).
    void urunEylemleri(const std::function<void(const QString &)> &sepeteEkle,
                       const std::function<void(const QString &, const QString &)> &resimAc);

    TAnalizListesi *lstBugunGiren = nullptr;
    TAnalizListesi *lstEnCokSatan = nullptr;
    TAnalizListesi *lstMarkaAnaliz = nullptr;
    QDateEdit *dtBaslangic = nullptr;
    QDateEdit *dtBitis = nullptr;

protected:
    // Today's arrivals are read each time the page comes up.
    void showEvent(QShowEvent *e) override;

private:
    const TProgramUser *m_user = nullptr;
};
