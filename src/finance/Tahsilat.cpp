/*
 * Holds the rules and SQL of the visit and collection screens as free functions over a
 * TConnection. They cover the collection kinds, the status-bar summary of a day's collections and
 * its text, the reads and writes of TB_ZIYARET and TB_TAHSILATLISTESI, the customer balance and
 * the visit-list procedure. Apart from the fixed kind list, nothing is kept between calls. Each
 * call runs a single statement, except yeniZiyaretKaydet, which runs up to two inside one
 * transaction.
 */
#include "finance/Tahsilat.h"
#include "server/Connection.h"
#include "server/MetinSiniri.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QLocale>
#include <cmath>

namespace Tahsilat {

const QStringList &sekiller()
{
    static const QStringList s{QStringLiteral("Nakit"),   QStringLiteral("Çek"),
                               QStringLiteral("Senet"),   QStringLiteral("Havale"),
                               QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                               QStringLiteral("Virman")};
    return s;
}

// Indexes 1 and 2 are Çek and Senet in sekiller(), so the list's order and this test must change
// together.
bool vadeGirilir(int sekil) { return sekil == 1 || sekil == 2; }

qint64 cifteYuvarla(double x)
{
    const double alt = std::floor(x);
    const double fark = x - alt;
    if (fark < 0.5)
        return qint64(alt);
    if (fark > 0.5)
        return qint64(alt) + 1;
    // Only an exact half gets here, and fmod of the floor tests for evenness: -2.5 has floor -3,
    // and fmod -1 sends it up to -2.
    return std::fmod(alt, 2.0) == 0 ? qint64(alt) : qint64(alt) + 1;
}

TOzet ozet(const TRecordSet &rs, const QDate &bugun)
{
    TOzet o;
    o.adet = rs.recordCount();
    const int miktar = rs.fieldIndex(QStringLiteral("TL_MIKTAR"));
    const int vade = rs.fieldIndex(QStringLiteral("TL_VADE"));
    qint64 kurus = 0;
    double agirlik = 0;
    for (int i = 0; i < o.adet; ++i) {
        const double m = Deger::toFloat(rs.cell(i, miktar));
        // The total is built from Tutar::kurusSayisi counts. The weight is the raw amount times
        // the day difference that Saat::gunFarki gives from today's midnight to the due date.
        kurus += Tutar::kurusSayisi(m);
        agirlik += double(Saat::gunFarki(QDateTime(bugun, QTime(0, 0)), Deger::toDateTime(rs.cell(i, vade)))) * m;
    }
    o.toplam = double(kurus) / 100.0;
    // A zero cent total, including one from amounts that cancel out, leaves ortalamaVade empty and
    // avoids a division by zero. Example: 100 at a 10-day difference and 300 at 30 give (1000 +
    // 9000) / 400 = 25, so the result is today plus 25 days.
    if (kurus != 0)
        o.ortalamaVade = bugun.addDays(cifteYuvarla(agirlik / o.toplam));
    return o;
}

QString toplamMetni(double toplam)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // The decimal sign comes from the default QLocale. In a comma locale, 1234.5 prints as 1234,50
    // and ends as 1234,5; 1200 prints as 1200,00, becomes 1200, and then loses the lone sign.
    QString s = l.toString(Tutar::kurus(toplam), 'f', 2);
    const QChar ayirac = l.decimalPoint().at(0);
    // The loop stops once the decimal sign is gone, so zeros of the whole part, as in 1200, are
    // never cut.
    while (s.contains(ayirac) && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(ayirac))
        s.chop(1);
    return s;
}

TRecordSet ziyaretAc(TConnection &conn, const QString &cariKod, const QDate &gun)
{
    return openQuery(conn, QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"),
                     {{QStringLiteral("cari_kod"), cariKod}, {QStringLiteral("tarih"), gun}});
}

TRecordSet tahsilatlariAc(TConnection &conn, const QString &cariKod, const QDate &gun)
{
    return openQuery(conn, QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"),
                     {{QStringLiteral("CARIKOD"), cariKod}, {QStringLiteral("TARIH"), gun}});
}

void tahsilatKaydet(TConnection &conn, const QString &cariKod, const QDate &tarih, const QString &sekil,
                    const QDate &vade, double miktar, const QString &not_, const QString &kaydeden)
{
    // Dates go out as midnight QDateTime values, and the note is cut by sinirliMetin to 200, the
    // same limit the form puts on its note box.
    executeSql(conn,
               QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,"
                              "TL_KAYDEDEN)VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"),
               {{QStringLiteral("CARIKOD"), cariKod},
                {QStringLiteral("TARIH"), QDateTime(tarih, QTime(0, 0))},
                {QStringLiteral("TAHSILATSEKLI"), sekil},
                {QStringLiteral("VADE"), QDateTime(vade, QTime(0, 0))},
                {QStringLiteral("MIKTAR"), miktar},
                {QStringLiteral("NOT"), sinirliMetin(not_, 200)},
                {QStringLiteral("KAYDEDEN"), kaydeden}});
}

void tahsilatSil(TConnection &conn, qint64 incKeyNo)
{
    executeSql(conn, QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"),
               {{QStringLiteral("inckeyno"), incKeyNo}});
}

bool yeniZiyaretKaydet(TConnection &conn, const TZiyaret &z)
{
    TTransaction islem(conn);
    // One statement decides and writes, under the lock the hints take on the server (and the
    // unique key of customer and day behind it).
    const int eklenen = executeSql(
        conn,
        QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                       "SELECT :cari_kod, :tarih, :giristarih, :cikistarih, :notlar WHERE NOT EXISTS "
                       "(SELECT 1 FROM TB_ZIYARET WITH (UPDLOCK, HOLDLOCK) WHERE cari_kod = :cari_kod AND tarih = :tarih)"),
        {{QStringLiteral("cari_kod"), z.cariKod},
         {QStringLiteral("tarih"), z.tarih},
         {QStringLiteral("giristarih"), z.giris},
         {QStringLiteral("cikistarih"), z.cikis},
         {QStringLiteral("notlar"), z.notlar}});
    // No inserted row means the visit already exists. With empty notes only its departure changes,
    // so notes already saved there are kept; otherwise departure and notes are both overwritten.
    if (eklenen == 0) {
        if (z.notlar.isEmpty())
            executeSql(conn, QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih WHERE cari_kod=:cari_kod AND tarih=:tarih"),
                       {{QStringLiteral("cikistarih"), z.cikis},
                        {QStringLiteral("cari_kod"), z.cariKod},
                        {QStringLiteral("tarih"), z.tarih}});
        else
            ziyaretGuncelle(conn, z);
    }
    // The insert and any update are committed together here.
    islem.commit();
    return eklenen > 0;
}

void ziyaretGuncelle(TConnection &conn, const TZiyaret &z)
{
    executeSql(conn,
               QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih, notlar=:notlar "
                              "WHERE cari_kod=:cari_kod AND tarih=:tarih"),
               {{QStringLiteral("cikistarih"), z.cikis},
                {QStringLiteral("notlar"), z.notlar},
                {QStringLiteral("cari_kod"), z.cariKod},
                {QStringLiteral("tarih"), z.tarih}});
}

std::optional<double> bakiye(TConnection &conn, const QString &cariKod)
{
    const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :CARIKOD"),
                                    {{QStringLiteral("CARIKOD"), cariKod}});
    if (rs.isEmpty())
        return std::nullopt;
    // Only BAKIYE of the record set's current row is read; a customer with a row and a zero
    // balance gives 0, not nullopt.
    return rs.asFloat(QStringLiteral("BAKIYE"));
}

TRecordSet ziyaretListesi(TConnection &conn, const QString &plasiyerKodu, const QDate &bas, const QDate &bit)
{
    TQuery q(conn);
    q.setSql(QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"));
    q.setParam(QStringLiteral("PLSKODU"), metinVeyaNull(plasiyerKodu));
    q.setParam(QStringLiteral("BAS"), bas);
    q.setParam(QStringLiteral("BIT"), bit);
    return q.open();
}

} // namespace Tahsilat
