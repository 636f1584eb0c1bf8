#pragma once
#include "server/RecordSet.h"
#include <QString>
#include <optional>

class TConnection;

// Server calls and arithmetic of the order window: the header and its lines, the customer's
// balance, the margin grade, the totals after a line change, and the order's state changes.
namespace SiparisDetay {

TRecordSet baslik(TConnection &conn, qint64 siparisNo);
TRecordSet kalemler(TConnection &conn, qint64 siparisNo);
// The representatives the ERP document may carry (PLASIYER_KODU, PLASIYER_ACIKLAMA).
TRecordSet plasiyerler(TConnection &conn);

struct TBakiye
{
    double borc = 0;
    double alacak = 0;
    double bakiye = 0; // |borc - alacak|
};
// The account's debit and credit over its ERP movements; zeros when it has none.
TBakiye bakiye(TConnection &conn, const QString &kayitCariKodu);

// Margin grade "A".."H" of a margin in percent.
QString puanHarfi(double marj);
// The order's grade from its net total and purchase cost; nothing when the statement gives no
// row. A net total of 0 earns nothing, whatever the cost: "H".
std::optional<QString> puan(TConnection &conn, qint64 siparisNo);

// The header's figures after a line change.
struct TToplamlar
{
    double brut = 0;
    double iskonto = 0; // line and general discounts together
    double kdv = 0;
    double genelToplam = 0;
    double genelIsk1t = 0, genelIsk2t = 0, genelIsk3t = 0;
};
// The general discount amounts of the three rates over the amount after line discounts; each
// rate works on what the earlier ones left. Rounded to the cent.
void genelIskontolar(double satirSonrasi, double oran1, double oran2, double oran3, TToplamlar &t);
// Sums the lines with the header's rates (the general factor bound as a value) and writes the
// header's totals, rounded to the cent.
TToplamlar toplamlariYenile(TConnection &conn, qint64 siparisNo, const QString &cariKodu, double oran1,
                            double oran2, double oran3);

// State changes. Each returns false when no waiting order (or line) was hit.
bool muhasebeOnayla(TConnection &conn, qint64 siparisNo, const QString &kullanici);
bool siparisiSil(TConnection &conn, qint64 siparisNo, const QString &kullanici);
// Line changes with the header's totals in the same transaction.
bool satirSil(TConnection &conn, qint64 inckeyno, qint64 siparisNo, const QString &cariKodu, double oran1,
              double oran2, double oran3);
bool miktarGuncelle(TConnection &conn, qint64 inckeyno, double miktar, qint64 siparisNo, const QString &cariKodu,
                    double oran1, double oran2, double oran3);

// The ERP's branch-parameter statement for a branch number.
QString subeParametresiSql(int subeKodu);

} // namespace SiparisDetay
