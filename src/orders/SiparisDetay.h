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
// The order's figures from its lines as stored: each line's gross and net to the cent from its
// unit prices (the net price the order was saved with carries all seven rates and the extra
// discount), then the header's general rates over the sum of the nets.
TToplamlar toplamlariHesapla(TConnection &conn, qint64 siparisNo, double oran1, double oran2, double oran3);
// The same, written into the header.
TToplamlar toplamlariYenile(TConnection &conn, qint64 siparisNo, double oran1, double oran2, double oran3);

// Where an order stands for a change of the office desk.
enum class TSiparisHali { Bekliyor, Yok, Silindi, Aktarildi, Hatali, Kilitli };
// Takes the order's header row for the rest of the open transaction, so a second writer of the
// same order waits until this one ends, and tells its state as it is now.
TSiparisHali siparisiTut(TConnection &conn, qint64 siparisNo);
// Why a change was refused, for the user.
QString haliMesaji(TSiparisHali hal);
// The text shown when the lines a window loaded are no longer the order's.
extern const QString DegistiMesaji;

// State changes. Each returns false when no waiting order was hit.
bool muhasebeOnayla(TConnection &conn, qint64 siparisNo, const QString &kullanici);
bool siparisiSil(TConnection &conn, qint64 siparisNo, const QString &kullanici);

// The order's header and a line as the window loaded them; a line change applies only when
// both still stand.
struct TSatirKopyasi
{
    qint64 siparisNo = 0;
    double genel1 = 0, genel2 = 0, genel3 = 0;
    qint64 inckeyno = 0;
    double miktar = 0; // the quantity the window showed
};
// Line changes with the header's totals in the same transaction, only on a waiting, unlocked
// order and only when the line still holds what the window showed. The answer is empty when
// done, otherwise the reason nothing was written.
QString satirSil(TConnection &conn, const TSatirKopyasi &satir);
QString miktarGuncelle(TConnection &conn, const TSatirKopyasi &satir, double yeniMiktar);
// The totals of a waiting order computed again (after the quantity dialog however it ended);
// nothing is written to an order that no longer waits.
void toplamlariTazele(TConnection &conn, const TSatirKopyasi &siparis);

// The ERP's branch-parameter statement for a branch number.
QString subeParametresiSql(int subeKodu);

} // namespace SiparisDetay
