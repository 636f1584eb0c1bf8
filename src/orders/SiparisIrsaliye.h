#pragma once
#include "SiparisDetayDurumu.h"
#include "server/RecordSet.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>

class TErpOturumu;

// Opens the waybill window for a customer with its open order lines loaded, modally (the
// question after a transfer answered "yes").
void siparisIrsaliyesiAc(const TSiparisOrtami &ortam, const QString &cariKodu, QWidget *ebeveyn);

// Tests replace what the transfer opens after its waybill question; an empty function restores
// the waybill window.
void setAktarimIrsaliyeAcici(std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> acici);

// One line of a waybill: what ships against one open ERP order line.
struct TIrsaliyeSatiri
{
    QString stokKodu;
    QString fisNo;    // the ERP order (FISNO)
    int kalemNo = 0;  // its line (STRA_SIPKONT)
    QString aciklama; // the order header's description: the client's order number
    double miktar = 0; // to ship (KESILECEKMIK)
    double brutFiyat = 0, netFiyat = 0;
    std::array<double, 6> oranlar{};
    int depoKodu = 0;
    qint64 istekNo = 0; // the shipment request (INC_KEY_NO), 0 without one
};

// A waybill as the window asks for it.
struct TIrsaliye
{
    QString belgeNo, cariKodu;
    QDate tarih;
    QStringList ekAciklamalar; // ACIK1..ACIK14 of the first listed order; empty when it has none
    bool kosullu = false;      // pricing conditions apply
    QString plasiyerKodu;      // the card's representative, written when conditions do not apply
    bool istekleriKapat = false;
    QList<TIrsaliyeSatiri> satirlar; // in selection order, each with a quantity above 0
};

// A list row of the waybill window as a waybill line.
TIrsaliyeSatiri irsaliyeSatiri(const TRecordSet &liste, int satir);

// The waybill refused before anything was written: the text names the order lines that no
// longer allow it (closed, gone, or less open than the waybill would ship).
struct TIrsaliyeReddi
{
    QString mesaj;
};

// Writes the waybill through the ERP session in one transaction. Inside it, the open quantity
// and state of every order line the waybill touches are read again, so a list loaded before
// another user shipped or closed those lines cannot deliver more than was ordered; such a
// waybill is refused with TIrsaliyeReddi. Errors of the ERP or the database go on as thrown.
void irsaliyeYaz(const TSiparisOrtami &ortam, TErpOturumu &erp, const TIrsaliye &irsaliye);
