/*
 * Builds the statements and grid columns of the two stock-movement windows. The customer-based
 * window reads a year's movement table chosen from TB_STOKTABLO. kaynakAdi checks that table name
 * before it is pasted after FROM, likeSabit escapes the codes bound to the LIKE parameters, and
 * cariHareketleri adds a derived discount column to the result. The all-movements window runs a
 * stored procedure instead, and its columns colour each row by the in/out code through satirRengi.
 */
#include "catalogue/StokHareket.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QRegularExpression>

namespace StokHareket {

TRecordSet yillar(TConnection &conn)
{
    // Callers pick a SIRKET value from this result and pass it as the movement source of the other
    // functions.
    return openQuery(conn, QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
}

QString kaynakAdi(const QString &sirket)
{
    // Accepts one to four identifiers joined by dots, such as TBL or db.dbo.TBL; spaces, quotes,
    // brackets and semicolons all fail, so only a name can reach the statement text.
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*){0,3}$"));
    const QString s = sirket.trimmed();
    if (!ad.match(s).hasMatch())
        throw TDbError(QStringLiteral("Stok hareketleri okunuyor"), QString(),
                       QStringLiteral("Stok hareket yılı geçersiz: \"%1\"").arg(sirket));
    // The trimmed name is returned, while the error message quotes the value as it came in.
    return s;
}

QString likeSabit(const QString &kod)
{
    QString s;
    s.reserve(kod.size() + 8);
    // Each wildcard or bracket becomes a one-character class, so "A_1%" turns into "A[_]1[%]". No
    // '%' is appended, so the pattern matches the whole code and nothing else.
    for (QChar c : kod) {
        if (c == QLatin1Char('[') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            s += QLatin1Char('[') + c + QLatin1Char(']');
        else
            s += c;
    }
    return s;
}

QString cariHareketSql(const QString &sirket)
{
    // Only the source name is spliced into the text; the stock and customer codes travel as bound
    // parameters.
    return QStringLiteral(
               "SELECT INCKEYNO,STOK_KODU,FISNO ,STHAR_GCMIK ,STHAR_GCKOD ,STHAR_TARIH,IRSALIYE_NO,IRSALIYE_TARIH,SUBE_KODU,"
               "STHAR_NF ,STHAR_BF ,STHAR_ACIKLAMA ,STHAR_SATISK ,STHAR_MALFISK,STHAR_KDV,STRA_SATISK5,STHAR_FTIRSIP,"
               "STHAR_DOVFIAT,STHAR_DOVTIP,STHAR_SATISK2,LISTE_FIAT ,STHAR_HTUR ,STHAR_ODEGUN,STRA_SATISK3,STRA_SATISK4,"
               "STHAR_BGTIP,STHAR_SIPNUM,STHAR_CARIKOD ,STHAR_SIP_TURU,STRA_SATISK6,PLASIYER_KODU,"
               "(STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI,"
               "CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END CLC_GIRIS_MIK,"
               "CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END CLC_CIKIS_MIK FROM ") +
           kaynakAdi(sirket) +
           QStringLiteral(" WHERE (((STOK_KODU LIKE :STOKKOD) AND (STHAR_HTUR <> 'N')))"
                          " AND STHAR_CARIKOD LIKE :CARIKOD ORDER BY  STOK_KODU ASC , STHAR_TARIH ASC , INCKEYNO ASC");
}

TRecordSet cariHareketleri(TConnection &conn, const QString &sirket, const QString &stokKodu, const QString &cariKodu)
{
    const TRecordSet r = openQuery(conn, cariHareketSql(sirket),
                                   {{QStringLiteral("STOKKOD"), likeSabit(stokKodu)}, {QStringLiteral("CARIKOD"), likeSabit(cariKodu)}});
    // STHAR_SATISK1: the ERP keeps the first sales discount divided by 100000.
    QStringList alanlar = r.fieldNames();
    // The new column goes after every column of the result, which is the order the row copy below
    // relies on.
    alanlar << QStringLiteral("STHAR_SATISK1");
    const int isk = r.fieldIndex(QStringLiteral("STHAR_SATISK"));
    TRecordSet::Builder b(alanlar);
    b.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i) {
        QVector<QVariant> satir;
        satir.reserve(alanlar.size());
        for (int c = 0; c < r.fieldCount(); ++c)
            satir << r.cell(i, c);
        // Worked number: a stored STHAR_SATISK of 0.00012 gives 12 here.
        satir << r.cell(i, isk).toDouble() * 100000;
        b.addRow(std::move(satir));
    }
    return b.finish();
}

QVector<TGridColumn> cariKolonlari(bool dovizGizli)
{
    const QString para = QStringLiteral(",0.00;-,0.00");
    QVector<TGridColumn> k = {
        {QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), 80, QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("FISNO"), QStringLiteral("Belge No"), 110},
        {QStringLiteral("STHAR_HTUR"), QStringLiteral("Tip"), 40},
        {QStringLiteral("STHAR_NF"), QStringLiteral("Fiyat"), 90, para},
        {QStringLiteral("KDVLI"), QStringLiteral("Kdv'li Fiyat"), 90, para},
        {QStringLiteral("STHAR_DOVTIP"), QStringLiteral("Döviz Tipi"), 70},
        {QStringLiteral("STHAR_DOVFIAT"), QStringLiteral("Döviz Fiyat"), 80, para},
        {QStringLiteral("SUBE_KODU"), QStringLiteral("Şube Kodu"), 70},
        {QStringLiteral("CLC_GIRIS_MIK"), QStringLiteral("Giriş Miktarı"), 90, QStringLiteral(",0;-,0")},
        {QStringLiteral("CLC_CIKIS_MIK"), QStringLiteral("Çıkış Miktarı"), 90, QStringLiteral(",0;-,0")},
    };
    // Positions 4 to 6 are KDVLI, STHAR_DOVTIP and STHAR_DOVFIAT, so the VAT-included price hides
    // together with the currency columns; reordering the list above means changing these indices.
    for (int i : {4, 5, 6})
        k[i].visible = !dovizGizli;
    return k;
}

TRecordSet tumHareketler(TConnection &conn, const QString &stokKodu, int subeKodu, const QString &sirket)
{
    // The year's source goes in as the bound YIL parameter, so it does not pass through kaynakAdi.
    return openQuery(conn, QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL"),
                     {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("SUBEKODU"), subeKodu}, {QStringLiteral("YIL"), sirket}});
}

QColor satirRengi(const QString &gcKod)
{
    return gcKod == QLatin1String("G") ? QColor(255, 191, 191) : QColor(193, 255, 193);
}

QVector<TGridColumn> tumKolonlar()
{
    const auto renk = [](const TRecordSet &r, int row) {
        // The field index is looked up for each painted cell, so the colour follows STHAR_GCKOD
        // wherever that column sits in the result.
        return satirRengi(r.cell(row, r.fieldIndex(QStringLiteral("STHAR_GCKOD"))).toString());
    };
    QVector<TGridColumn> k = {
        {QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), 80, QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), 110},
        {QStringLiteral("STHAR_HTUR"), QStringLiteral("Tipi"), 40},
        {QStringLiteral("STHAR_NF"), QStringLiteral("Fiyat"), 90, QStringLiteral(",0.0000;-,0.0000")},
        {QStringLiteral("KDVLI"), QStringLiteral("Kdv'li Fiyat"), 90, QStringLiteral(",0.00;-,0.00")},
        {QStringLiteral("STHAR_DOVTIP"), QStringLiteral("Doviz Tipi"), 70},
        {QStringLiteral("STHAR_DOVFIAT"), QStringLiteral("Döviz Fiyat"), 80, QStringLiteral(",0.00;-,0.00")},
        {QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu"), 70},
        {QStringLiteral("CLC_GIRIS_MIK"), QStringLiteral("Giriş Miktarı"), 90, QStringLiteral(",0;-,0")},
        {QStringLiteral("CLC_CIKIS_MIK"), QStringLiteral("Çıkış Miktarı"), 90, QStringLiteral(",0;-,0")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160},
        {QStringLiteral("STHAR_GCKOD"), QStringLiteral("STHAR_GCKOD"), 40},
    };
    // STHAR_GCKOD stays listed but hidden; the row colour reads the code from the result, not from
    // this column.
    k.last().visible = false;
    for (TGridColumn &c : k)
        c.background = renk;
    // Positions 8 and 9 are the incoming and outgoing quantities, which get sum footers.
    k[8].footer = TFooterKind::Sum;
    k[9].footer = TFooterKind::Sum;
    return k;
}

} // namespace StokHareket
