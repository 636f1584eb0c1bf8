// Embedded procedures of the catalogue's product information: equivalents with the customer's
// prices, the stock movements of a year and the web catalogue list.
#include "companydb/AramaMotoru.h"
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QRegularExpression>

namespace {

// Serves three read-only embedded procedures for the product catalogue, registered by
// katalogProsedurleriniKaydet. muadilStok runs the search with the customer code and an
// equivalents group, then copies its record set into a fixed column list. stokHareket first
// resolves the year to a table name from TB_STOKTABLO and only then builds its statement, so an
// unknown year fails before any movement query runs. The catalogue list is an inline lambda over
// TB_KATALOG, ordered by SIRA and then name. Islem is the operation label of the error thrown for
// an unknown year.
const QString Islem = QStringLiteral("Stok hareketleri okunuyor");

// The members of an equivalents group as the search prices them for the customer.
TProcedureResult muadilStok(TConnection &c, const TProcArgs &a)
{
    const QStringList adlar = {QStringLiteral("CARIKOD"), QStringLiteral("MUADIL")};
    const QString grup = a.text(QStringLiteral("MUADILID")).trimmed();
    TProcedureResult bos;
    bos.hasRecords = true;
    // An empty group skips the search, so the result still has every column of alanlar but no
    // rows.
    const TRecordSet liste =
        grup.isEmpty() ? TRecordSet() : Arama::liste(c, TProcArgs(adlar, {a.text(QStringLiteral("CARIKOD")), grup}), false).records;
    // Each pair is output column, then the search's field name; the field is looked up by name, so
    // a field the search does not return yields index -1.
    static const QList<std::pair<QString, QString>> alanlar = {
        {QStringLiteral("IMG"), QStringLiteral("IMG")},
        {QStringLiteral("STOK_KODU"), QStringLiteral("stok_kodu")},
        {QStringLiteral("STOK_ADI"), QStringLiteral("stok_adi")},
        {QStringLiteral("MARKA"), QStringLiteral("Marka")},
        {QStringLiteral("URETICI_KODU"), QStringLiteral("uretici_kodu")},
        {QStringLiteral("br1_payda"), QStringLiteral("br1_payda")},
        {QStringLiteral("STOK_DURUM"), QStringLiteral("stok_durum")},
        {QStringLiteral("STOK_DURUM1"), QStringLiteral("stok_durum1")},
        {QStringLiteral("STOK_DURUM2"), QStringLiteral("stok_durum2")},
        {QStringLiteral("STOK_BAKIYE"), QStringLiteral("stok_bakiye")},
        {QStringLiteral("STOK_BAKIYE1"), QStringLiteral("stok_bakiye1")},
        {QStringLiteral("STOK_BAKIYE2"), QStringLiteral("stok_bakiye2")},
        {QStringLiteral("NETMALIYET"), QStringLiteral("netmaliyet")},
        {QStringLiteral("KDVNETMALIYET"), QStringLiteral("KDVNETMALIYET")},
    };
    QStringList ad;
    QVector<int> kaynak;
    // The comma operator appends to both lists in each pass, so ad[i] and kaynak[i] always refer
    // to the same column.
    for (const auto &[hedef, alan] : alanlar)
        ad << hedef, kaynak << liste.fieldIndex(alan);
    TRecordSet::Builder b(ad);
    b.reserve(liste.recordCount());
    for (int i = 0; i < liste.recordCount(); ++i) {
        QVector<QVariant> r;
        r.reserve(ad.size());
        for (int k : kaynak)
            r << (k >= 0 ? liste.cell(i, k) : QVariant());
        b.addRow(std::move(r));
    }
    bos.records = b.finish();
    return bos;
}

// YIL is the year's movement source as TB_STOKTABLO names it; it goes into the statement only
// when the table lists it and it is a plain name.
QString hareketKaynagi(TConnection &c, const QString &yil)
{
    // A table name cannot be a bound parameter and is spliced in with arg(), so the name read back
    // must be a plain identifier.
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const TRecordSet r = openQuery(c, QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO WHERE SIRKET = :S"),
                                   {{QStringLiteral("S"), yil.trimmed()}});
    // Only the first matching row is used; no row, or a name that fails the pattern, throws before
    // any movement query is built.
    if (r.isEmpty() || !ad.match(r.cell(0, 0).toString()).hasMatch())
        throw TDbError(Islem, QString(), QStringLiteral("Stok hareket yılı tanımlı değil: %1").arg(yil));
    return r.cell(0, 0).toString();
}

// KDVLI is the net price with VAT added, e.g. 100 at STHAR_KDV 18 gives 118. BAKIYE is the signed
// quantity: 'G' rows count plus, every other code counts minus, so 5 with code 'C' gives -5.
TProcedureResult stokHareket(TConnection &c, const TProcArgs &a)
{
    // hareketKaynagi returns only the name stored in TB_STOKTABLO, never the caller's text, and it
    // throws when the year is unknown.
    const QString kaynak = hareketKaynagi(c, a.text(QStringLiteral("YIL")));
    // The code is compared whole (no pattern), so an item's movements are only its own.
    return kayitlar(
        c,
        QStringLiteral("SELECT STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, STHAR_NF * (1 + STHAR_KDV / 100) AS KDVLI, "
                       "STHAR_DOVTIP, STHAR_DOVFIAT, DEPO_KODU, "
                       "CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK, "
                       "CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END AS CLC_CIKIS_MIK, "
                       "STHAR_ACIKLAMA AS ACIKLAMA, STHAR_GCKOD, "
                       "CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END AS BAKIYE "
                       "FROM %1 WHERE STOK_KODU = :STOK AND SUBE_KODU = :SUBE "
                       "ORDER BY STHAR_TARIH, INCKEYNO")
            .arg(kaynak),
        {{QStringLiteral("STOK"), a.text(QStringLiteral("STOKKODU")).trimmed()},
         {QStringLiteral("SUBE"), a.integer(QStringLiteral("SUBEKODU"))}});
}

} // namespace

void katalogProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;
    // Each registration gives the procedure name, its parameter names, the Reads kind and the
    // handler.
    p.add(QStringLiteral("ap_MuadilStok"), {QStringLiteral("CARIKOD"), QStringLiteral("MUADILID")}, K::Reads, muadilStok);
    p.add(QStringLiteral("ap_GetStokHareket"), {QStringLiteral("STOKKODU"), QStringLiteral("SUBEKODU"), QStringLiteral("YIL")},
          K::Reads, stokHareket);
    p.add(QStringLiteral("ap_KatalogListesi"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        // No parameters; rows come ordered by SIRA and then by name within equal SIRA.
        return kayitlar(c, QStringLiteral("SELECT katalogisim, katalogadres FROM TB_KATALOG ORDER BY SIRA, katalogisim"));
    });
}
