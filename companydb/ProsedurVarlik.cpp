// ap_OnlineMusteri of the embedded company database: the representatives' "Online Müşteri" list.
//
// Rows come from TB_ONLINE, which the presence service keeps. PLASIYERKODU, when set, keeps the
// customers whose responsible representative it is; COMPANY, when set, keeps the rows of that
// company key. Columns: cari_kod, cari_isim (customer name, or the representative's name for a
// representative session), UIP, UTERM, UVERSIYON, SORGU_SAYISI (searches logged in TB_ARAMA by
// that user and terminal since the link was opened), AKTIF_SURE (the activity minutes the last
// of those searches logged), UTIME (link opened), PERIOD (time since then, as a time of day, so
// it starts again after 24 hours).
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QTime>

namespace {

// A row whose last sign of life is older than this was left by a service that died; clients
// ping every minute, so a live row is never near it.
constexpr int EskiSatirDakika = 5;

bool tabloVar(TConnection &c, const QString &ad)
{
    const TRecordSet t = openQuery(c, QStringLiteral("SELECT COUNT(*) AS N FROM sqlite_master WHERE type='table' AND "
                                                     "name = :AD COLLATE NOCASE"),
                                   {{QStringLiteral("AD"), ad}});
    return t.asInteger(QStringLiteral("N")) > 0;
}

TProcedureResult onlineMusteri(TConnection &c, const TProcArgs &a)
{
    const QString plasiyer = a.text(QStringLiteral("PLASIYERKODU")).trimmed();
    const QString sirket = a.text(QStringLiteral("COMPANY")).trimmed();
    const QDateTime simdi = Saat::simdi();

    // The search log belongs to the catalogue; without it the counts are zero.
    const bool aramaVar = tabloVar(c, QStringLiteral("TB_ARAMA"));
    QString sql = QStringLiteral("SELECT O.KULLANICI_KODU, O.TERMINAL_NO, O.VERSIYON, O.IP_ADRES, O.BAGLANMA_ZAMANI, "
                                 "COALESCE(C.CARI_ISIM, P.PLASIYER_ADI, '') AS ISIM, ");
    if (aramaVar)
        sql += QStringLiteral(
            "(SELECT COUNT(*) FROM TB_ARAMA A WHERE O.KULLANICI_KODU = A.KULLID AND A.TERMINALNO = O.TERMINAL_NO "
            "AND A.ZAMANI >= O.BAGLANMA_ZAMANI) AS SAYI, "
            "(SELECT A.AKTIFSURE FROM TB_ARAMA A WHERE O.KULLANICI_KODU = A.KULLID AND A.TERMINALNO = O.TERMINAL_NO "
            "AND A.ZAMANI >= O.BAGLANMA_ZAMANI ORDER BY A.ZAMANI DESC, A.ID DESC LIMIT 1) AS AKTIF ");
    else
        sql += QStringLiteral("0 AS SAYI, NULL AS AKTIF ");
    sql += QStringLiteral("FROM TB_ONLINE O "
                          "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = O.KULLANICI_KODU "
                          "LEFT JOIN TB_PLASIYER P ON P.PLASIYER_GIRIS_KODU = O.KULLANICI_KODU "
                          "WHERE O.SON_PING >= :ESIK");
    if (!plasiyer.isEmpty())
        sql += QStringLiteral(" AND C.PLASIYER_KODU = :PLASIYER");
    if (!sirket.isEmpty())
        sql += QStringLiteral(" AND O.SIRKET = :SIRKET");
    sql += QStringLiteral(" ORDER BY O.KULLANICI_KODU, O.TERMINAL_NO, O.BAGLANMA_ZAMANI");
    TQuery q(c);
    q.setSql(sql);
    q.setParam(QStringLiteral("ESIK"), simdi.addSecs(-60 * EskiSatirDakika));
    if (!plasiyer.isEmpty())
        q.setParam(QStringLiteral("PLASIYER"), plasiyer);
    if (!sirket.isEmpty())
        q.setParam(QStringLiteral("SIRKET"), sirket);
    TRecordSet r = q.open();

    TRecordSet::Builder b({QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), QStringLiteral("UIP"),
                           QStringLiteral("UTERM"), QStringLiteral("UVERSIYON"), QStringLiteral("SORGU_SAYISI"),
                           QStringLiteral("AKTIF_SURE"), QStringLiteral("UTIME"), QStringLiteral("PERIOD")});
    b.reserve(r.recordCount());
    for (r.first(); !r.eof(); r.next()) {
        const QDateTime baglanma = r.asDateTime(QStringLiteral("BAGLANMA_ZAMANI"));
        const qint64 saniye = qMax<qint64>(0, baglanma.secsTo(simdi));
        b.addRow({r.value(QStringLiteral("KULLANICI_KODU")), r.value(QStringLiteral("ISIM")),
                  r.value(QStringLiteral("IP_ADRES")), r.asInteger(QStringLiteral("TERMINAL_NO")),
                  r.value(QStringLiteral("VERSIYON")), r.asInteger(QStringLiteral("SAYI")),
                  r.isNull(QStringLiteral("AKTIF")) ? QVariant(0.0) : QVariant(r.asFloat(QStringLiteral("AKTIF"))), baglanma,
                  QTime::fromMSecsSinceStartOfDay(int((saniye % 86400) * 1000))});
    }
    TProcedureResult sonuc;
    sonuc.hasRecords = true;
    sonuc.records = b.finish();
    return sonuc;
}

} // namespace

void varlikProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    p.add(QStringLiteral("ap_OnlineMusteri"), {QStringLiteral("PLASIYERKODU"), QStringLiteral("COMPANY")},
          TEmbeddedProcedures::Reads, onlineMusteri);
}
