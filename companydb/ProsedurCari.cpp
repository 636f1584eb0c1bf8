// Account movements of the embedded company database: the statement with its running balance,
// the previous year's statement and totals, the regional aging list and the overdue amount.
//
// Open debits are found the way the aging report finds them: the balance (debits minus credits)
// is settled first in, first out, so what stays open are the latest debits that together make up
// the balance; the oldest of them may be open only in part.
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TAcikBorc
{
    QDate vade;
    qint64 kurus = 0; // open part
};

struct THareket
{
    QDate vade;
    qint64 borc = 0;
    qint64 alacak = 0;
};

// Open debits of one customer's movements (in date order), latest first.
std::vector<TAcikBorc> acikBorclar(const std::vector<THareket> &h)
{
    qint64 kalan = 0;
    for (const THareket &x : h)
        kalan += x.borc - x.alacak;
    std::vector<TAcikBorc> acik;
    for (auto it = h.rbegin(); it != h.rend() && kalan > 0; ++it) {
        if (it->borc <= 0)
            continue;
        const qint64 parca = std::min(it->borc, kalan);
        acik.push_back({it->vade, parca});
        kalan -= parca;
    }
    return acik;
}

// Movements of the customers the filter selects, grouped by customer in date order.
template <class F>
void hareketleriOku(TConnection &c, const QString &kosul, TParams params, F musteriBitti)
{
    const TRecordSet rs = openQuery(c,
                                    QStringLiteral("SELECT H.CARI_KOD, H.VADE_TARIHI, H.TARIH, H.BORC, H.ALACAK FROM TBLCAHAR H "
                                                   "JOIN TB_CARISABIT C ON C.CARI_KOD = H.CARI_KOD WHERE ")
                                        + kosul + QStringLiteral(" ORDER BY H.CARI_KOD, H.TARIH, H.INC_KEY_NUMBER"),
                                    params);
    const int kod = rs.fieldIndex(QStringLiteral("CARI_KOD")), vade = rs.fieldIndex(QStringLiteral("VADE_TARIHI")),
              tarih = rs.fieldIndex(QStringLiteral("TARIH")), borc = rs.fieldIndex(QStringLiteral("BORC")),
              alacak = rs.fieldIndex(QStringLiteral("ALACAK"));
    QString onceki;
    std::vector<THareket> h;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString k = rs.cell(i, kod).toString();
        if (k.compare(onceki, Qt::CaseInsensitive) != 0 && !h.empty()) {
            musteriBitti(onceki, h);
            h.clear();
        }
        onceki = k;
        QDate v = rs.cell(i, vade).toDateTime().date();
        if (!v.isValid())
            v = rs.cell(i, tarih).toDateTime().date();
        h.push_back({v, Tutar::kurusSayisi(rs.cell(i, borc).toDouble()), Tutar::kurusSayisi(rs.cell(i, alacak).toDouble())});
    }
    if (!h.empty())
        musteriBitti(onceki, h);
}

QString yilBasi(int yil) { return QStringLiteral("%1-01-01 00:00:00").arg(yil, 4, 10, QLatin1Char('0')); }

} // namespace

void cariProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;

    // Every movement of the customer in date order; BAKIYE is the balance after the row.
    p.add(QStringLiteral("ap_CariHareket"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        return kayitlar(c,
                        QStringLiteral("SELECT TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK, "
                                       "ROUND(SUM(BORC - ALACAK) OVER (ORDER BY TARIH, INC_KEY_NUMBER), 2) AS BAKIYE, "
                                       "HAREKET_TURU FROM TBLCAHAR WHERE CARI_KOD = :CARIKOD "
                                       "ORDER BY TARIH, INC_KEY_NUMBER"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });

    // Last year's movements; the balance carries what came before.
    p.add(QStringLiteral("ap_OncekiSeneCariHareket"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        const int yil = Saat::bugun().year() - 1;
        return kayitlar(c,
                        QStringLiteral("SELECT tarih, BELGE_NO, VADE_TARIHI, BORC, ALACAK, BAKIYE, aciklama FROM ("
                                       "SELECT TARIH AS tarih, BELGE_NO, VADE_TARIHI, BORC, ALACAK, "
                                       "ROUND(SUM(BORC - ALACAK) OVER (ORDER BY TARIH, INC_KEY_NUMBER), 2) AS BAKIYE, "
                                       "ACIKLAMA AS aciklama, INC_KEY_NUMBER FROM TBLCAHAR WHERE CARI_KOD = :CARIKOD "
                                       "AND TARIH < :BITIS) X WHERE tarih >= :BASLANGIC ORDER BY tarih, INC_KEY_NUMBER"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()},
                         {QStringLiteral("BASLANGIC"), yilBasi(yil)},
                         {QStringLiteral("BITIS"), yilBasi(yil + 1)}});
    });

    p.add(QStringLiteral("ap_OncekiSeneCariToplam"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        const int yil = Saat::bugun().year() - 1;
        return kayitlar(c,
                        QStringLiteral("SELECT IFNULL(SUM(BORC), 0) AS TBORC, IFNULL(SUM(ALACAK), 0) AS TALACAK "
                                       "FROM TBLCAHAR WHERE CARI_KOD = :CARIKOD AND TARIH >= :BASLANGIC AND TARIH < :BITIS"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()},
                         {QStringLiteral("BASLANGIC"), yilBasi(yil)},
                         {QStringLiteral("BITIS"), yilBasi(yil + 1)}});
    });

    // S1: the open debits at least VADE days past due (and past due at all).
    p.add(QStringLiteral("ap_VadeKontrolSistemi"), {"CARIKOD", "VADE"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              const QDate bugun = Saat::bugun();
              const qint64 gun = std::max<qint64>(1, a.integer(QStringLiteral("VADE")));
              qint64 gecmis = 0, enEski = 0;
              hareketleriOku(c, QStringLiteral("H.CARI_KOD = :CARIKOD"),
                             {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}},
                             [&](const QString &, const std::vector<THareket> &h) {
                                 for (const TAcikBorc &b : acikBorclar(h))
                                     if (Saat::gunFarki(b.vade, bugun) >= gun) {
                                         gecmis += b.kurus;
                                         enEski = std::max(enEski, Saat::gunFarki(b.vade, bugun));
                                     }
                             });
              // GUN: days past due of the oldest overdue open debit (0 when none), for the basket's
              // account strip; S1 is what the overdue warning reads.
              TProcedureResult r;
              r.hasRecords = true;
              r.records = TRecordSet({QStringLiteral("S1"), QStringLiteral("GUN")},
                                     {QVariant(double(gecmis) / 100.0), QVariant(enEski)});
              return r;
          });

    // The customers of a representative (all with NULL) with their open debits in age buckets by
    // days past due: S1 up to 0 (not yet due; anything due later than 60 days counts here too),
    // S2 1-15, S3 16-30, S4 31-45, S5 46-90, S6 91 and older, so the buckets add up to the
    // balance. VADE is the amount-weighted average of the days past due. Customers without
    // movements are listed with zeros.
    p.add(QStringLiteral("ap_BolgeYaslandirmaListesi"), {"PLASIYERKODU"}, K::Reads,
          [](TConnection &c, const TProcArgs &a) {
              const bool hepsi = a.isNull(QStringLiteral("PLASIYERKODU"));
              const QString pls = a.text(QStringLiteral("PLASIYERKODU")).trimmed();
              const QString kosul = hepsi ? QStringLiteral("1 = 1") : QStringLiteral("C.PLASIYER_KODU = :PLS");
              const QDate bugun = Saat::bugun();

              struct TSatir
              {
                  qint64 bakiye = 0;
                  qint64 s[6] = {0, 0, 0, 0, 0, 0};
                  double adat = 0;
              };
              QHash<QString, TSatir> satirlar;
              auto oku = [&](const QString &k, const std::vector<THareket> &h) {
                  TSatir &s = satirlar[k.toUpper()];
                  for (const THareket &x : h)
                      s.bakiye += x.borc - x.alacak;
                  for (const TAcikBorc &b : acikBorclar(h)) {
                      const qint64 g = Saat::gunFarki(b.vade, bugun);
                      const int kova = g <= 0 ? 0 : g <= 15 ? 1 : g <= 30 ? 2 : g <= 45 ? 3 : g <= 90 ? 4 : 5;
                      s.s[kova] += b.kurus;
                      s.adat += double(g) * double(b.kurus);
                  }
              };
              if (hepsi)
                  hareketleriOku(c, kosul, {}, oku);
              else
                  hareketleriOku(c, kosul, {{QStringLiteral("PLS"), pls}}, oku);

              const TRecordSet kartlar =
                  hepsi ? openQuery(c, QStringLiteral("SELECT IFNULL(B.KOD_ACIKLAMA, '') AS KOD_ACIKLAMA, C.PLASIYER_KODU, "
                                                      "C.IL, C.ILCE, C.CARI_KOD, C.CARI_ISIM, C.KOSUL_KODU FROM TB_CARISABIT C "
                                                      "LEFT JOIN TB_BOLGE B ON B.BOLGE_KODU = C.BOLGE_KODU "
                                                      "ORDER BY C.BOLGE_KODU, C.CARI_KOD"))
                        : openQuery(c, QStringLiteral("SELECT IFNULL(B.KOD_ACIKLAMA, '') AS KOD_ACIKLAMA, C.PLASIYER_KODU, "
                                                      "C.IL, C.ILCE, C.CARI_KOD, C.CARI_ISIM, C.KOSUL_KODU FROM TB_CARISABIT C "
                                                      "LEFT JOIN TB_BOLGE B ON B.BOLGE_KODU = C.BOLGE_KODU "
                                                      "WHERE C.PLASIYER_KODU = :PLS ORDER BY C.BOLGE_KODU, C.CARI_KOD"),
                                    {{QStringLiteral("PLS"), pls}});
              const QStringList alanlar = {"KOD_ACIKLAMA", "PLASIYER_KODU", "IL", "ILCE", "CARI_KOD", "CARI_ISIM",
                                           "KOSUL_KODU", "VADE", "BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"};
              QVector<QVariant> hucreler;
              hucreler.reserve(kartlar.recordCount() * alanlar.size());
              for (int i = 0; i < kartlar.recordCount(); ++i) {
                  for (int k = 0; k < 7; ++k)
                      hucreler.append(kartlar.cell(i, k));
                  const TSatir s = satirlar.value(kartlar.cell(i, 4).toString().toUpper());
                  qint64 acik = 0;
                  for (qint64 v : s.s)
                      acik += v;
                  hucreler.append(acik > 0 ? std::nearbyint(s.adat / double(acik)) : 0.0);
                  hucreler.append(double(s.bakiye) / 100.0);
                  for (qint64 v : s.s)
                      hucreler.append(double(v) / 100.0);
              }
              TProcedureResult r;
              r.hasRecords = true;
              r.records = TRecordSet(alanlar, hucreler);
              return r;
          });
}
