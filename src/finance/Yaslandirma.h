#pragma once
#include "server/RecordSet.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

class QWidget;
class TConnection;
class TRapor;

// Aging of one customer's balance: which debits make up the open balance (settled first in,
// first out), how many days each is past due, and the amount-weighted average delay.

struct TYaslandirmaSatiri
{
    QDateTime tarih;
    QString fisno;    // up to 15 characters
    QString aciklama; // up to 50 characters
    QDateTime vade;
    double tutar = 0; // open amount
    double adat = 0;  // gun x tutar
    int key = 0;      // 1, 2, 3 ... in insertion order
    double gun = 0;   // days past due, negative when not yet due
    double toplamTutar = 0;
};

struct TYaslandirmaSonucu
{
    QVector<TYaslandirmaSatiri> satirlar;
    double agirlikli = 0; // sum of adat
    int cariGun = 0;      // agirlikli / balance, ties to even
    QDate odemeTarihi;    // today + cariGun
    // false when the recorded debits do not cover the balance (or there are none): every debit
    // is then listed whole, and the rest of the balance, which no dated debit explains, has no row.
    bool kapsandi = true;
};

// Days past due of a due date against today: whole days, truncated toward zero.
double gecikmeGunu(const QDateTime &vade, const QDate &bugun);

// The movements as the aging statement returns them (date order; BELGE_NO, TARIH, ACIKLAMA,
// VADE_TARIHI, BORC), the balance (> 0) and today.
TYaslandirmaSonucu yaslandirmaHesapla(const TRecordSet &hareketler, double bakiye, const QDate &bugun);

// The aging table as the report's data set: tarih, fisno, aciklama, vade, TUTAR, adat, key, gun,
// TOPLAMTUTAR.
TRecordSet yaslandirmaKayitlari(const TYaslandirmaSonucu &s);

// The report of a customer with its variables bound (movements and customer card read on conn).
TRapor yaslandirmaRaporu(TConnection &conn, const QString &cariKodu, double borc);

// The aging report of a customer whose balance `borc` is known to be greater than 0, shown in
// preview. The statement tab, the order window and the visit window call this.
void yaslandirmaRaporuAc(QWidget *ebeveyn, TConnection &conn, const QString &cariKodu, double borc);

// The distributor's trade name printed in the heads of the account reports (company settings).
void setFirmaUnvan(const QString &unvan);
QString firmaUnvan();

// A number as plain decimal text with the user's decimal separator and no grouping.
QString duzSayi(double v);
