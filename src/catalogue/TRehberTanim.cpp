/*
 * Maps each lookup kind to a fixed definition and turns a definition plus the user's typed texts
 * into one parameterised search statement. rehberTanimi runs first; rehberSorgusu reads the
 * source, fields and sort from its result. Neither keeps any state, so a kind always yields the
 * same definition.
 */
#include "catalogue/TRehberTanim.h"
#include "common/Yardimci.h"
#include "server/SqlText.h"

#include <QStringList>

namespace {

// Columns shared by the stock and equivalent-group lookups, which differ only in returned column,
// sort and focus field.
QVector<TRehberAlan> stokAlanlari()
{
    return {{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 80},
            {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 200},
            {QStringLiteral("grup_kodu"), QStringLiteral("Grup Kodu"), 80},
            {QStringLiteral("kod_1"), QStringLiteral("Kod 1"), 80},
            {QStringLiteral("kod_2"), QStringLiteral("Kod 2"), 80},
            {QStringLiteral("MUADIL_GRUP"), QStringLiteral("Muadil Grup"), 80}};
}

// Columns of the three open-basket lookups, which differ only in the widths of the code and name
// columns: 100/400 for the salesperson basket against 80/300 for the other two.
QVector<TRehberAlan> sepetAlanlari(int kodGenislik, int isimGenislik)
{
    return {{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), kodGenislik},
            {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), isimGenislik},
            {QStringLiteral("ilce"), QStringLiteral("ilçe"), 100},
            {QStringLiteral("il"), QStringLiteral("İl"), 100},
            {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
            {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40}};
}

} // namespace

// Every enumerator has a case; a value outside them falls through the switch and returns the
// default definition, with empty title, source and fields and width 800.
TRehberTanim rehberTanimi(TRehberListType tur)
{
    TRehberTanim t;
    switch (tur) {
    case TRehberListType::rbCari:
        t.baslik = QStringLiteral("Cari Rehber");
        // Each source ends in a 1=1 condition so that rehberSorgusu can append every search line
        // as " and ..." without checking whether it is the first.
        t.tableName = QStringLiteral("VW_CARIBAKIYE where 1=1");
        t.returnField = QStringLiteral("cari_kod");
        t.alanlar = {{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
                     {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                     {QStringLiteral("tel1"), QStringLiteral("Telefon"), 80},
                     {QStringLiteral("il"), QStringLiteral("İl"), 80},
                     {QStringLiteral("ilce"), QStringLiteral("İlçe"), 80},
                     {QStringLiteral("BAKIYE_R"), QStringLiteral("Bakiye"), 100, QStringLiteral(",0.00;-,0.00")},
                     {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
                     {QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 80}};
        t.sortField = QStringLiteral("cari_kod");
        t.focusControlName = QStringLiteral("cari_isim");
        t.genislik = 950;
        break;
    case TRehberListType::rbStok:
        t.baslik = QStringLiteral("Stok Rehber");
        t.tableName = QStringLiteral("vw_liste where 1=1");
        t.returnField = QStringLiteral("stok_kodu");
        t.alanlar = stokAlanlari();
        t.sortField = QStringLiteral("stok_kodu");
        // No focusControlName is set, so it stays empty and the stock lookup opens with no field
        // focused.
        t.genislik = 800;
        break;
    case TRehberListType::rbPlsAcikSepet:
        t.baslik = QStringLiteral("Plasiyer Açık Sepet Rehberi");
        t.tableName = QStringLiteral("vw_pls_aciksepet where 1=1");
        t.returnField = QStringLiteral("cari_kodu");
        t.alanlar = sepetAlanlari(100, 400);
        t.sortField = QStringLiteral("cari_kodu");
        t.genislik = 1000;
        break;
    case TRehberListType::rbTumAcikSepet:
        t.baslik = QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi");
        t.tableName = QStringLiteral("vw_pls_aciksepet where 1=1");
        t.returnField = QStringLiteral("cari_kodu");
        t.alanlar = sepetAlanlari(80, 300);
        t.sortField = QStringLiteral("cari_kodu");
        t.genislik = 880;
        break;
    case TRehberListType::rbMusteriAcikSepet:
        t.baslik = QStringLiteral("Müşteri Açık Sepet Rehberi");
        t.tableName = QStringLiteral("vw_musteri_aciksepet where 1=1");
        t.returnField = QStringLiteral("cari_kodu");
        t.alanlar = sepetAlanlari(80, 300);
        t.sortField = QStringLiteral("cari_kodu");
        t.genislik = 900;
        break;
    case TRehberListType::rbBekleyenSip:
        t.baslik = QStringLiteral("Bekleyen Sipariş Rehberi");
        t.tableName = QStringLiteral("VW_SIPARIS_TESLIM where 1=1");
        t.returnField = QStringLiteral("sipno");
        t.alanlar = {{QStringLiteral("sipno"), QStringLiteral("Sipariş No"), 120},
                     {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100},
                     {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
                     {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 100}};
        // The sort text goes verbatim after ORDER BY, so a direction can ride along; here the
        // newest orders come first.
        t.sortField = QStringLiteral("TARIH DESC");
        // Differs in case from the field "Tarih", so this lookup opens without a focused field.
        t.focusControlName = QStringLiteral("tarih");
        t.genislik = 700;
        break;
    case TRehberListType::rbMusteriSiparis:
        t.baslik = QStringLiteral("Müşteri Sipariş Rehberi");
        t.tableName = QStringLiteral("VW_MUSTERI_SIPARIS where 1=1");
        t.returnField = QStringLiteral("FATIRS_NO");
        t.alanlar = {{QStringLiteral("FATIRS_NO"), QStringLiteral("Sipariş No"), 120},
                     {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 100},
                     {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220},
                     {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100}};
        t.sortField = QStringLiteral("TARIH DESC");
        // Spelled exactly like this kind's field "TARIH", so unlike the pending-order lookup this
        // one opens with the date field focused.
        t.focusControlName = QStringLiteral("TARIH");
        t.genislik = 700;
        break;
    case TRehberListType::rbMuadil:
        t.baslik = QStringLiteral("Muadil Rehberi");
        t.tableName = QStringLiteral("vw_liste where 1=1");
        // Reads the same view and fields as the stock lookup but hands back the group column
        // rather than the stock code.
        t.returnField = QStringLiteral("MUADIL_GRUP");
        t.alanlar = stokAlanlari();
        t.sortField = QStringLiteral("MUADIL_GRUP");
        t.focusControlName = QStringLiteral("stok_adi");
        t.genislik = 800;
        break;
    case TRehberListType::rbTamamlayici:
        t.baslik = QStringLiteral("Tamamlayıcı Rehberi");
        t.tableName = QStringLiteral("TB_TAMAMLAYICI_URUN WHERE 1=1");
        t.returnField = QStringLiteral("TAMAMLAYICI_ID");
        t.alanlar = {{QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("Tamamlayıcı ID"), 100},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Tamamlayıcı Grubu"), 300}};
        t.sortField = QStringLiteral("TAMAMLAYICI_ID");
        t.focusControlName = QStringLiteral("ACIKLAMA");
        t.genislik = 500;
        break;
    case TRehberListType::rbMusteri:
        // Shares the title of rbCari but reads VW_CARI and lists only three fields, so the dialog
        // is narrower.
        t.baslik = QStringLiteral("Cari Rehber");
        t.tableName = QStringLiteral("VW_CARI where 1=1");
        t.returnField = QStringLiteral("cari_kod");
        t.alanlar = {{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
                     {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                     {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), 80}};
        t.sortField = QStringLiteral("cari_kod");
        t.focusControlName = QStringLiteral("cari_isim");
        t.genislik = 580;
        break;
    }
    return t;
}

// Example: for the stock definition with dolu {(stok_adi, "fren"), (grup_kodu, "")} and empty
// kisit, the result has three lines: "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP
// from vw_liste where 1=1", " and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange(:P1,'')" and
// " ORDER BY stok_kodu", with P1 bound to the converted text wrapped in %.
TRehberSorgu rehberSorgusu(const TRehberTanim &tanim, const QList<QPair<QString, QString>> &dolu,
                           const QString &kisit)
{
    QStringList adlar;
    for (const TRehberAlan &a : tanim.alanlar)
        adlar.append(a.ad);

    TRehberSorgu s;
    QStringList satirlar;
    satirlar.append(QStringLiteral("select ") + adlar.join(QLatin1Char(',')) + QStringLiteral(" from ") + tanim.tableName);
    for (const auto &[alan, metin] : dolu) {
        if (metin.isEmpty())
            continue;
        // Field names are the program's own constants; only the typed text varies, and it is bound.
        const QString ad = QStringLiteral("P%1").arg(s.parametreler.size() + 1);
        satirlar.append(QStringLiteral(" and dbo.af_EngChange(") + alan + QStringLiteral(",'') LIKE dbo.af_EngChange(:") + ad +
                        QStringLiteral(",'')"));
        // The % on both sides makes it a contains search; the typed text goes through
        // TurkceHarfCevir and then SqlText::likeMetni before being wrapped.
        s.parametreler.append({ad, QStringLiteral("%") + SqlText::likeMetni(TurkceHarfCevir(metin)) + QStringLiteral("%")});
    }
    // The restriction lines come after the search conditions and before ORDER BY, which must stay
    // last.
    if (!kisit.isEmpty())
        satirlar.append(kisit);
    if (!tanim.sortField.isEmpty())
        satirlar.append(QStringLiteral(" ORDER BY ") + tanim.sortField);
    // Lines are joined with newlines; each appended condition already starts with a space and
    // "and", so it chains onto the 1=1 of the source.
    s.sql = satirlar.join(QLatin1Char('\n'));
    return s;
}
