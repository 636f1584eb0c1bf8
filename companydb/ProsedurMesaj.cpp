// Content procedures of the embedded company database: the messages of the login and of the two
// polls (ap_GetMessage, ap_GetMessage2), the banner and footer lists (ap_GetBannerNew,
// ap_GetFooter) and the scrolling texts (ap_GetYuruyenYazi).
//
// Addressee: a dealer session sends (empty, customer code), a representative (rep code, empty).
// A row addresses everyone (HEDEF 'H'), the dealers (HEDEF 'B', one customer or all when CARI_KOD
// is empty) or the representatives (HEDEF 'P', likewise), on one terminal or all (TERMINAL_NO 0).
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"
#include "server/Saat.h"

namespace {

const QString HedefSarti = QStringLiteral(
    "R.AKTIF = 'E' AND (R.HEDEF = 'H' "
    "OR (R.HEDEF = 'B' AND :CARI <> '' AND (R.CARI_KOD = '' OR R.CARI_KOD = :CARI)) "
    "OR (R.HEDEF = 'P' AND :PLA <> '' AND (R.PLASIYER_KODU = '' OR R.PLASIYER_KODU = :PLA)))");

struct TMuhatap
{
    QString plasiyer;
    QString cari;
    qint64 terminal = 0;
    // Who the display log names: the customer for a dealer, the rep code for a representative.
    QString musteri() const { return cari.isEmpty() ? plasiyer : cari; }
};

TMuhatap muhatap(const TProcArgs &a, bool terminalVar)
{
    TMuhatap m;
    m.plasiyer = a.text(QStringLiteral("PLAKODU")).trimmed();
    m.cari = a.text(QStringLiteral("CARIKOD")).trimmed();
    if (terminalVar)
        m.terminal = a.integer(QStringLiteral("TERMINALNO"));
    return m;
}

// A message poll's statement with the party's parameters, at this moment.
TProcedureResult mesajSorgusu(TConnection &c, const QString &sql, const TMuhatap &m)
{
    return kayitlar(c, sql,
                    {{QStringLiteral("CARI"), m.cari},
                     {QStringLiteral("PLA"), m.plasiyer},
                     {QStringLiteral("TERM"), m.terminal},
                     {QStringLiteral("SIMDI"), Saat::simdi()},
                     {QStringLiteral("MUS"), m.musteri()}});
}

QString mesajSarti()
{
    return HedefSarti + QStringLiteral(" AND (R.TERMINAL_NO = 0 OR R.TERMINAL_NO = :TERM) "
                                       "AND (R.BASLANGIC IS NULL OR R.BASLANGIC <= :SIMDI) "
                                       "AND (R.BITIS IS NULL OR R.BITIS >= :SIMDI)");
}

// Login ('A'): the first login message, at every login. Periodic ('P'): the first periodic
// message not yet shown to this addressee on this terminal.
TProcedureResult mesaj(TConnection &c, const TProcArgs &a)
{
    const TMuhatap m = muhatap(a, true);
    const bool giris = a.text(QStringLiteral("YERI")).trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("SELECT R.TIP, R.ACIKLAMA, R.INCKEYNO, R.RESIM FROM TB_REKLAM R WHERE ") + mesajSarti();
    if (giris)
        sql += QStringLiteral(" AND R.YERI = 'A'");
    else
        sql += QStringLiteral(" AND R.YERI = 'P' AND NOT EXISTS (SELECT 1 FROM TB_REKLAMDETAY D WHERE "
                              "D.reklam_id = R.INCKEYNO AND D.terminal_no = :TERM AND D.musteri_id = :MUS)");
    sql += QStringLiteral(" ORDER BY R.INCKEYNO LIMIT 1");
    return mesajSorgusu(c, sql, m);
}

// Second poll: a periodic message shown before whose repeat interval has passed since then.
TProcedureResult mesaj2(TConnection &c, const TProcArgs &a)
{
    const TMuhatap m = muhatap(a, true);
    const QString sql =
        QStringLiteral("SELECT R.TIP AS tip, R.ACIKLAMA, R.INCKEYNO AS inckeyno, R.RESIM FROM TB_REKLAM R WHERE ") +
        mesajSarti() +
        QStringLiteral(" AND R.YERI = 'P' AND R.TEKRAR_DAKIKA > 0 AND EXISTS (SELECT 1 FROM TB_REKLAMDETAY D WHERE "
                       "D.reklam_id = R.INCKEYNO AND D.terminal_no = :TERM AND D.musteri_id = :MUS AND "
                       "D.GOSTERIM_ZAMANI <= datetime(:SIMDI, '-' || R.TEKRAR_DAKIKA || ' minutes')) "
                       "ORDER BY R.INCKEYNO LIMIT 1");
    return mesajSorgusu(c, sql, m);
}

const QString ResimAlanlari =
    QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, STOKKODU, URETICIKODU FROM TB_BANNER ");

TProcedureResult banner(TConnection &c, const TProcArgs &a)
{
    return kayitlar(c, ResimAlanlari + QStringLiteral("WHERE YER = :YER AND AKTIF = 'E' ORDER BY INCKEYNO"),
                    {{QStringLiteral("YER"), a.text(QStringLiteral("YER")).trimmed().toUpper()}});
}

TProcedureResult footer(TConnection &c, const TProcArgs &)
{
    return kayitlar(c, ResimAlanlari + QStringLiteral("WHERE YER = 'F' AND AKTIF = 'E' ORDER BY INCKEYNO DESC"));
}

TProcedureResult yuruyenYazi(TConnection &c, const TProcArgs &a)
{
    const TMuhatap m = muhatap(a, false);
    return kayitlar(c,
                    QStringLiteral("SELECT R.YAZI AS yazi, R.SURE AS sure FROM TB_YURUYENYAZI R WHERE ") + HedefSarti +
                        QStringLiteral(" ORDER BY R.SIRA, R.ID"),
                    {{QStringLiteral("CARI"), m.cari}, {QStringLiteral("PLA"), m.plasiyer}});
}

} // namespace

void mesajProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    const QString pla = QStringLiteral("PLAKODU"), cari = QStringLiteral("CARIKOD"), term = QStringLiteral("TERMINALNO");
    p.add(QStringLiteral("ap_GetMessage"), {pla, cari, term, QStringLiteral("YERI")}, TEmbeddedProcedures::Reads, mesaj);
    p.add(QStringLiteral("ap_GetMessage2"), {pla, cari, term}, TEmbeddedProcedures::Reads, mesaj2);
    p.add(QStringLiteral("ap_GetBannerNew"), {QStringLiteral("YER")}, TEmbeddedProcedures::Reads, banner);
    p.add(QStringLiteral("ap_GetFooter"), {}, TEmbeddedProcedures::Reads, footer);
    p.add(QStringLiteral("ap_GetYuruyenYazi"), {pla, cari}, TEmbeddedProcedures::Reads, yuruyenYazi);
}
