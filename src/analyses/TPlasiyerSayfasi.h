#pragma once
#include "catalogue/TCalismaSayfasi.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QSpinBox;
class TAnalizListesi;
class TAramaSorgulamaSayfasi;
class TConnection;
class TGridModel;
class TProgramUser;
class TTakipKontrolSayfasi;
class TMusteriSiparisBakiyeSayfasi;
class TSanalPosRaporuSayfasi;
class TTahsilatListesiSayfasi;

// The representatives' page (tabPlasiyer): their analyses, commission, collections and visits,
// regional aging, customer order balances, the watch-list control, the card-payment report and
// the online customers.
class TPlasiyerSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TPlasiyerSayfasi(QWidget *parent = nullptr);

    static const QString SiparisAnaliz;   // "Plasiyer Sipariş Analiz"
    static const QString HareketsizStok;  // "Hareketsiz Stok"
    static const QString FiyatiDegisen;   // "Fiyatı Değişen Ürünler"
    static const QString PrimHesabi;      // "Plasiyer Prim Hesabı"
    static const QString MarkaSatis;      // "Marka Satış Analizi"
    static const QString TahsilatIade;    // "Tahsilat ve İade Analizi"
    static const QString SanalPosRaporu;  // "Sanal Pos Raporu"
    static const QString AramaSorgulama;  // "Arama Sorgulama"
    static const QString TakipKontrol;    // "Takip Listesi Kontrol"
    static const QString OnlineMusteri;   // "Online Müşteri"

    // After login: the session's connection and user, and the company key of the connection
    // settings (the online customers of this company).
    void kur(TConnection &conn, const TProgramUser &user, const QString &sirketAnahtari);
    void urunEylemleri(const std::function<void(const QString &)> &sepeteEkle,
                       const std::function<void(const QString &, const QString &)> &resimAc);

    TAramaSorgulamaSayfasi *tabAramaSorgulama = nullptr; // the customers' logged searches
    TTakipKontrolSayfasi *tabTakipKontrol = nullptr;     // every customer's watch list
    TMusteriSiparisBakiyeSayfasi *tabMusteriSiparisBakiye = nullptr; // "Müşteri Sipariş Bakiyeleri"
    TTahsilatListesiSayfasi *tabTahsil = nullptr;        // visits and collections
    TSanalPosRaporuSayfasi *tabPlsSanalPos = nullptr;    // card payments of the customers

    TAnalizListesi *lstSiparisAnaliz = nullptr;
    TAnalizListesi *lstHareketsiz = nullptr;
    TAnalizListesi *lstFiyatiDegisen = nullptr;
    TAnalizListesi *lstPrim = nullptr;
    TAnalizListesi *lstMarka = nullptr;
    TAnalizListesi *lstOdeme = nullptr;
    TAnalizListesi *lstOnline = nullptr;
    QDateEdit *dtSiparisBaslangic = nullptr;
    QDateEdit *dtSiparisBitis = nullptr;
    QSpinBox *spnHareketsizGun = nullptr;
    QSpinBox *spnFiyatGun = nullptr;
    QDateEdit *dtPrimBaslangic = nullptr;
    QDateEdit *dtPrimBitis = nullptr;
    QComboBox *cmbMarkaBas = nullptr;
    QComboBox *cmbMarkaBit = nullptr;
    QComboBox *cmbOdemeBas = nullptr;
    QComboBox *cmbOdemeBit = nullptr;

    QTableView *grdPrimView = nullptr;          // the representative's commission
    TGridModel *grdPrimModel = nullptr;
    QTableView *grdPlsSanalPOSView = nullptr;   // card payments of the representative's customers
    TGridModel *grdPlsSanalPOSModel = nullptr;

private:
    const TProgramUser *m_user = nullptr;
    QString m_sirket;
};
