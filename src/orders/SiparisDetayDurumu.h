#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantHash>
#include <functional>

class QWidget;
class TAyar;
class TConnection;
class TErpOturumu;
class TProgramUser;
class TProperties;

// The session's objects the order desk windows work with.
struct TSiparisOrtami
{
    TConnection *conn = nullptr;
    const TProgramUser *user = nullptr;
    const TProperties *ayarlar = nullptr;
    const TAyar *ayar = nullptr;
};

// The order window's state as the transfer reads it: the order as shown and the ERP fields the
// user filled. Header and line values are keyed by the upper-case column name of the header
// and line queries (SIPARIS_NO, KAYIT_CARIKODU, ISKOSUL, ...; STOK_KODU, MIKTAR, ISK1, ...).
struct TSiparisDetayDurumu
{
    QVariantHash baslik;
    QList<QVariantHash> kalemler; // in list order
    bool kalemlerAcik = false;    // the lines query is open (an empty list then means no lines)
    bool KosuluygulamasiVarMi = false;
    TErpOturumu *erp = nullptr;   // the window's session, open
    QString belgeNo;              // ERP document number ("Sipariş No" of the ERP group)
    QDate tarih;                  // ERP document date
    bool basim = false;           // print the ERP document after the transfer
    QString cevap;                // reply to the customer
    QString secilenPlasiyerKodu;  // chosen in the sales-rep list; empty when none or hidden
    std::function<void()> belgeNoOdakla; // focuses "Sipariş No" (the transfer asks when it is empty)
};
