#pragma once
#include "catalogue/TCalismaSayfasi.h"
#include "server/RecordSet.h"

#include <functional>

class QComboBox;
class QDialog;
class QDateEdit;
class TAnalizListesi;
class TConnection;
class TGridModel;
class TSiparisOnaySayfasi;
class TSiparisBakiyeIslemSayfasi;
class TSiparisIslemleriSayfasi;
class TIslemlerSayfasi;
class TBabsSayfasi;

// The office users' sales-support page (tabSatisDestek): order approval, order balance work,
// shipping lists, company-wide commission and brand analysis, critical stock, BA/BS and the
// operations tab.
class TSatisDestekSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TSatisDestekSayfasi(QWidget *parent = nullptr);

    static const QString SiparisOnay;      // "Sipariş Onay"
    static const QString SevkeHazir;       // "Sevke Hazır"
    static const QString SevkEdilemeyen;   // "Sevk Edilemeyen"
    static const QString TumPlasiyerPrim;  // "Tüm Plasiyer Prim Hesabı"
    static const QString KritikStok;       // "Kritik Stok Raporu"
    static const QString MarkaSatis;       // "Marka Satiş Analizi"
    static const QString Bulunamayan;      // "Bulunamayan Aramalar"

    // The representatives of the customer cards into both representative lists (kept when none).
    void plasiyerleriDoldur(TConnection &conn);
    // After login: the lists work on the session's connection.
    void kur(TConnection &conn);

    // Order merging for a customer (the waybill work's window, modal); the list is read again after.
    std::function<void(const QString &cariKod)> siparisBirlestir;

    TSiparisOnaySayfasi *tabSiparisOnay = nullptr;
    TSiparisBakiyeIslemSayfasi *tabSiparisBakiyeIslem = nullptr; // "Sipariş Bakiye İşlemleri"
    TSiparisIslemleriSayfasi *tabSiparisIslemleri = nullptr;      // "İşlemler": waybill, line closing
    TIslemlerSayfasi *tabIslemler = nullptr; // "İşlemler": group maintenance, word corrections
    TBabsSayfasi *tabBABS = nullptr; // "BA - BS" of every customer
    TAnalizListesi *lstSevkeHazir = nullptr;
    TAnalizListesi *lstSevkEdilemeyen = nullptr;
    TAnalizListesi *lstTumPrim = nullptr;
    TAnalizListesi *lstKritikStok = nullptr;
    TAnalizListesi *lstMarka = nullptr;
    // Searches that found nothing (or nothing in stock), grouped; a double click or Enter shows
    // who searched.
    TAnalizListesi *lstBulunamayan = nullptr;
    QDateEdit *dtBulunamayanBas = nullptr; // 29 days before today
    QDateEdit *dtBulunamayanBit = nullptr; // today
    // The window of who searched a group (a row of lstBulunamayan), not yet shown.
    QDialog *arayanlarPenceresi(int satir);
    QComboBox *cmbPlsPrim = nullptr;       // representative of the company-wide commission
    QComboBox *cmbPlasiyer = nullptr;      // representative of the company-wide brand analysis
    QDateEdit *dtPrimBaslangic = nullptr;
    QDateEdit *dtPrimBitis = nullptr;
    QComboBox *cmbMarkaBas = nullptr;
    QComboBox *cmbMarkaBit = nullptr;
    QTableView *grdPlsPrimView = nullptr;
    TGridModel *grdPlsPrimModel = nullptr;

private:
    TRecordSet m_bulunamayanKayit; // the log rows behind the groups shown
};
