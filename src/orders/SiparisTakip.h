#pragma once
#include "server/RecordSet.h"
#include <QString>

class TConnection;

// Server calls of order tracking: the customer's order lists, the office's approval list, the
// retry of a failed order and the order lock.
namespace SiparisTakip {

// ONAY of the orders page: "H" the not-approved tab, "E" the approved tab.
TRecordSet siparisler(TConnection &conn, const QString &cariKodu, const QString &onay);
TRecordSet siparisDetaylari(TConnection &conn, const QString &cariKodu, const QString &onay);
// Waiting orders; kilitlilerGelmesin leaves the locked ones out.
TRecordSet bekleyenler(TConnection &conn, bool kilitlilerGelmesin);
// "Tekrar Dene": the failed order is waiting again.
void tekrarDene(TConnection &conn, qint64 siparisNo);

// Lock with a password (kept as its digest only), the reason and the locking user.
void kilitle(TConnection &conn, qint64 siparisNo, const QString &sifre, const QString &aciklama,
             const QString &kullanici);
void kilitAc(TConnection &conn, qint64 siparisNo);
// Whether a typed password opens the lock whose stored value is given (case-sensitive): its
// digest, or the password itself as earlier clients stored it.
bool sifreDogru(const QString &yazilan, const QString &saklanan);

} // namespace SiparisTakip
