#include "companydb/ProsedurSozlesmesi.h"
#include "companydb/CompanyDb.h"
#include "companydb/ProcedureHost.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/RecordSet.h"
#include "server/SunucuBetikleri.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Sample values name demo rows through these marks; the document generator fills them in.
//   {STOK} an item, {SIPARIS} an order number, {MUADIL} an equivalents group, {SEPETCARI} a
//   customer with a basket, {YIL} the movement source of the latest year, {ILK}/{SON} the first day of last
//   year and today.
TProsedurSozlesmesi s(const char *ad, const char *aciklama, std::initializer_list<const char *> parametreler,
                      std::initializer_list<const char *> ornek = {})
{
    TProsedurSozlesmesi p;
    p.ad = QString::fromLatin1(ad);
    p.aciklama = QString::fromUtf8(aciklama);
    for (const char *t : parametreler) {
        // "NAME TYPE" or "NAME TYPE OUTPUT".
        QStringList parca = QString::fromLatin1(t).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool cikis = parca.size() > 2 && parca.last() == QLatin1String("OUTPUT");
        if (cikis)
            parca.removeLast();
        p.parametreler.append({parca.takeFirst(), parca.join(QLatin1Char(' ')), cikis});
    }
    for (const char *o : ornek)
        p.ornek.append(QString::fromUtf8(o));
    return p;
}

#define CARI "CARIKOD VARCHAR(35)"
#define PLASIYER "PLASIYERKODU VARCHAR(15)"
// The search's parameters and a sample search.
#define ARAMA                                                                                                          \
    "METIN VARCHAR(100)", "MARKA VARCHAR(30)", CARI, "ANAGRUP VARCHAR(15)", "ALTGRUP1 VARCHAR(15)",                  \
        "ALTGRUP2 VARCHAR(15)", "ARACMARKA VARCHAR(30)", "ARACMODEL VARCHAR(40)", "MUADIL VARCHAR(15)",              \
        "TAMAMLAYICI VARCHAR(250)", "STOKDURUM VARCHAR(4)", "KMP BIT", "YENI BIT", "ISPLASIYER BIT"
#define ARAMA_ORNEK "FREN", "", "120.01.001", "", "", "", "", "", "", "", "", "0", "0", "0"
#define SEPET CARI, "PLASIYERMI CHAR(1)", PLASIYER, "TERMINALNO INT", "TUMU BIT"

} // namespace

const QList<TProsedurSozlesmesi> &prosedurSozlesmeleri()
{
    static const QList<TProsedurSozlesmesi> liste = [] {
        QList<TProsedurSozlesmesi> l = {
            s("ap_AltKategori", "Second-level stock groups under a main group (LIKE pattern).", {"KOD VARCHAR(15)"}, {"%"}),
            s("ap_AltKategori2", "Third-level stock groups.", {}),
            s("ap_AnaKategori", "Main stock groups, with an 'all' row first.", {}),
            s("ap_AracMarka", "Vehicle brands.", {}),
            s("ap_AracModel", "Models of a vehicle brand.", {"MARKA VARCHAR(30)"}, {""}),
            s("ap_BABS", "BA/BS form lines of a customer.", {CARI}, {"120.01.001"}),
            s("ap_BUGUNGIREN", "Items that arrived between two dates, with the customer's prices.", {CARI, "ILK DATETIME", "SON DATETIME"},
              {"120.01.001", "{ILK}", "{SON}"}),
            s("ap_BankaBilgileri", "The distributor's bank accounts.", {}),
            s("ap_BankaBuyukTaksit", "Banks and their largest instalment counts.", {}),
            s("ap_BankaMakbuz", "Card-payment receipt of one payment.", {"KOD INT"}, {"1"}),
            s("ap_BekleyenSiparis", "Orders waiting for the office; KILIT 'H' leaves locked ones out.", {"KILIT CHAR(1)"}, {"E"}),
            s("ap_BolgeYaslandirmaListesi", "Aging of the customers of a representative (NULL: all).", {PLASIYER}, {"P01"}),
            s("ap_CariHareket", "Account movements of a customer this year.", {CARI}, {"120.01.001"}),
            s("ap_CariMarkaAnaliz", "A customer's purchases by brand.", {CARI}, {"120.01.001"}),
            s("ap_CariMarkaAnalizDetay", "A customer's purchases by brand and item.", {CARI}, {"120.01.001"}),
            s("ap_CekSenet", "Pending cheques and notes of a customer.", {CARI}, {"120.01.001"}),
            s("ap_CokSatan", "Best-selling items with the customer's prices.", {CARI}, {"120.01.001"}),
            s("ap_FiyatiDegisen", "Items whose price changed in the last days.", {CARI, "DAY INT"}, {"120.01.001", "90"}),
            s("ap_GetBannerNew", "Banners of a place ('L', 'R', 'F').", {"YER CHAR(1)"}, {"L"}),
            s("ap_GetFooter", "Footer pictures.", {}),
            s("ap_GetMessage", "The next message for a user at login ('A') or by the poll ('P').",
              {"PLAKODU VARCHAR(15)", CARI, "TERMINALNO INT", "YERI CHAR(1)"}, {"", "120.01.001", "1", "A"}),
            s("ap_GetMessage2", "A periodic message due again for a user.", {"PLAKODU VARCHAR(15)", CARI, "TERMINALNO INT"},
              {"", "120.01.001", "1"}),
            s("ap_GetPlasiyer", "Representatives for the order window.", {}),
            s("ap_GetStokBilgi", "Information lines of an item.", {"STOKKODU VARCHAR(35)"}, {"{STOK}"}),
            s("ap_GetStokHareket", "Stock movements of an item in a branch and year; YIL is the year's movement source as TB_STOKTABLO.SIRKET names it.",
              {"STOKKODU VARCHAR(35)", "SUBEKODU INT", "YIL VARCHAR(100)"},
              {"{STOK}", "0", "{YIL}"}),
            s("ap_GetStokOEM", "OEM numbers of an item.", {"STOKKODU VARCHAR(35)"}, {"{STOK}"}),
            s("ap_GetYuruyenYazi", "Scrolling texts for a user.", {"PLAKODU VARCHAR(15)", CARI}, {"", "120.01.001"}),
            s("ap_HareketsizStok", "Items without movement for some days.", {CARI, "DAY INT"}, {"120.01.001", "90"}),
            s("ap_KatalogListesi", "Catalogues and their addresses.", {}),
            s("ap_KritikStok", "Items at or below their critical quantity.", {}),
            s("ap_Liste",
              "Product search (list view).",
              {ARAMA}, {ARAMA_ORNEK}),
            s("ap_ListeNew",
              "Product search (catalogue view, with pictures).",
              {ARAMA}, {ARAMA_ORNEK}),
            s("ap_LoginKontrol", "Checks a login: user code, password digest, terminal, representative or dealer.",
              {"GIRISKODU VARCHAR(35)", "PASS VARCHAR(32)", "TERMINALNO INT", "ISPLASIYER BIT", "ISKONTROL BIT"},
              {"120.01.001", "81DC9BDB52D04DC20036DBD8313ED055", "1", "0", "1"}),
            s("ap_MSiparisBak", "Open ERP order lines of a customer between two dates.", {"CARKODS VARCHAR(35)", "ILKTARIH DATETIME", "SONTARIH DATETIME"},
              {"120.01.001", "{ILK}", "{SON}"}),
            s("ap_Marka", "Brands.", {}),
            s("ap_MuadilStok", "Items of an equivalents group with the customer's prices.", {CARI, "MUADILID INT"},
              {"120.01.001", "{MUADIL}"}),
            s("ap_OncekiSeneCariHareket", "Account movements of a customer last year.", {CARI}, {"120.01.001"}),
            s("ap_OncekiSeneCariToplam", "Debit and credit totals of a customer last year.", {CARI}, {"120.01.001"}),
            s("ap_OnlineMusteri", "Users connected now, for a representative.", {PLASIYER, "COMPANY VARCHAR(30)"}, {"P01", ""}),
            s("ap_PlasiyerPrim", "A representative's commission between two dates.", {PLASIYER, "BASLAMA DATETIME", "BITIS DATETIME"},
              {"P01", "{ILK}", "{SON}"}),
            s("ap_PlsMarkaAnaliz", "A representative's sales by brand over months of this year.", {PLASIYER, "STARTMONTH INT", "ENDMONTH INT"},
              {"P01", "1", "12"}),
            s("ap_PlsOdemeAnalizi", "A representative's collections by kind between two dates.", {PLASIYER, "BAS DATETIME", "BIT DATETIME"},
              {"P01", "{ILK}", "{SON}"}),
            s("ap_PlsSiparisBakiye", "Open order balances of a representative's customers.", {PLASIYER, "SUBEKODU INT"}, {"P01", "0"}),
            s("ap_SanalPOSOdeme", "Card payments between two dates (NULL representative: all).", {PLASIYER, "BASLAMA DATETIME", "BITIS DATETIME"},
              {"P01", "{ILK}", "{SON}"}),
            s("ap_Sepet", "The basket's rows, with its totals as output parameters.",
              {SEPET, "BRUTTUTAR FLOAT OUTPUT", "SATIRISK FLOAT OUTPUT", "TOPLAMISK FLOAT OUTPUT", "KDV FLOAT OUTPUT"},
              {"{SEPETCARI}", "H", "", "1", "1"}),
            s("ap_SepetDelete", "Empties the basket (the ticked rows, or all with TUMU).", {SEPET}, {"{SEPETCARI}", "H", "", "1", "1"}),
            s("ap_SevkEdilemeyenStok", "Ordered items that cannot be shipped.", {}),
            s("ap_SevkTipleriNew", "Shipping methods of a kind.", {"TIP CHAR(1)"}, {"N"}),
            s("ap_SevkeHazirStok", "Orders ready to ship.", {}),
            s("ap_Siparis", "A customer's orders, approved ('E') or not.", {CARI, "ONAY CHAR(1)"}, {"120.01.001", "H"}),
            s("ap_SiparisAnaliz", "Orders of a representative between two dates.", {PLASIYER, "BASLANGIC DATETIME", "BITIS DATETIME"},
              {"P01", "{ILK}", "{SON}"}),
            s("ap_SiparisAnalizDetay", "Order lines of a representative between two dates.", {PLASIYER, "BASLANGIC DATETIME", "BITIS DATETIME"},
              {"P01", "{ILK}", "{SON}"}),
            s("ap_SiparisBakiyeIslemleri", "Open ship and cancel requests on order balances.", {}),
            s("ap_SiparisDetay", "Lines of a customer's orders, approved ('E') or not.", {CARI, "ONAY CHAR(1)"}, {"120.01.001", "H"}),
            s("ap_SiparisDetayKalem", "Lines of one order for the order window.", {"siparis_no INT"}, {"{SIPARIS}"}),
            s("ap_SiparisKaydet", "Turns the basket's ticked rows (or all) into an order and empties them from the basket.",
              {SEPET, "SIPARISNOT VARCHAR(280)", "SEVKTIPI VARCHAR(30)", "SEVKFIRMA VARCHAR(60)", "GONDERENID VARCHAR(35)",
               "NAKLIYE BIT"},
              {"{SEPETCARI}", "H", "", "1", "1", "", "", "", "{SEPETCARI}", "0"}),
            s("ap_StokMusteriSiparis", "Open customer orders of an item.", {"STOKKODU VARCHAR(35)", "SUBEKODU INT"}, {"{STOK}", "0"}),
            s("ap_TakipListesi", "A customer's watch list.", {CARI}, {"120.01.001"}),
            s("ap_TakipListesiTum", "Every customer's watch list.", {}),
            s("ap_VadeKontrolSistemi", "Overdue amount of a customer past a number of days.", {CARI, "VADE INT"}, {"120.01.001", "0"}),
            s("ap_ZiyaretListesi", "Visits of a representative between two dates.", {"PLSKODU VARCHAR(15)", "BAS DATETIME", "BIT DATETIME"},
              {"P01", "{ILK}", "{SON}"}),
        };
        std::sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.ad.compare(b.ad, Qt::CaseInsensitive) < 0; });
        return l;
    }();
    return liste;
}

namespace {

// Tables and views a statement names, seen while SQLite prepares it (triggers included).
struct TErisim
{
    QSet<QString> okunan, yazilan, gorunum;
};

int yetki(void *veri, int kod, const char *a1, const char *, const char *, const char *icteki)
{
    auto *e = static_cast<TErisim *>(veri);
    const QString tablo = QString::fromUtf8(a1 ? a1 : "");
    if (tablo.startsWith(QLatin1String("sqlite_")))
        return SQLITE_OK;
    if (kod == SQLITE_READ && !tablo.isEmpty())
        e->okunan.insert(tablo);
    if ((kod == SQLITE_INSERT || kod == SQLITE_UPDATE || kod == SQLITE_DELETE) && !tablo.isEmpty())
        e->yazilan.insert(tablo);
    if (icteki)
        e->gorunum.insert(QString::fromUtf8(icteki));
    return SQLITE_OK;
}

QString tabloListesi(const QSet<QString> &adlar)
{
    if (adlar.isEmpty())
        return QStringLiteral("none");
    QStringList l(adlar.cbegin(), adlar.cend());
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (QString &t : l) {
        // The demo's per-year movement views carry the year in their name.
        static const QRegularExpression yillik(QStringLiteral("^STHAR_\\d{4}$"));
        if (yillik.match(t).hasMatch()) {
            t = QStringLiteral("`STHAR_<year>` (the year's source named in `TB_STOKTABLO`)");
            continue;
        }
        const QString neden = SunucuBetikleri::betiklenmeyenTablolar().value(t);
        t = QStringLiteral("`%1`").arg(t) + (neden.isEmpty() ? QString()
                                             : neden == QLatin1String("ERP") ? QStringLiteral(" (ERP)")
                                                                              : QStringLiteral(" (embedded only)"));
    }
    return l.join(QStringLiteral(", "));
}

QString ilkDeger(TConnection &c, const QString &sql)
{
    const TRecordSet r = openQuery(c, sql);
    return r.isEmpty() ? QString() : r.cell(0, 0).toString();
}

} // namespace

QString prosedurBelgesi()
{
    QTemporaryDir dizin;
    auto c = CompanyDb::openEmbedded(dizin.filePath(QStringLiteral("belge.db")));
    CompanyDb::seed(*c, CompanyDb::TestStockItems);
    const QMap<QString, QString> isaret = {
        {QStringLiteral("{STOK}"), ilkDeger(*c, QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT"))},
        {QStringLiteral("{SIPARIS}"), ilkDeger(*c, QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis"))},
        {QStringLiteral("{MUADIL}"), ilkDeger(*c, QStringLiteral("SELECT MIN(muadil_id) FROM tb_muadil_urun"))},
        {QStringLiteral("{YIL}"), ilkDeger(*c, QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC"))},
        {QStringLiteral("{SEPETCARI}"), ilkDeger(*c, QStringLiteral("SELECT MIN(cari_kodu) FROM tb_sepet WHERE plasiyermi = 'H'"))},
        {QStringLiteral("{ILK}"), ilkDeger(*c, QStringLiteral("SELECT DATEADD(YY, DATEDIFF(YY, 0, GETDATE()) - 1, 0)"))},
        {QStringLiteral("{SON}"), ilkDeger(*c, QStringLiteral("SELECT GETDATE()"))},
    };
    QSet<QString> gorunumler;
    const TRecordSet g = openQuery(*c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
    for (int i = 0; i < g.recordCount(); ++i)
        gorunumler.insert(g.cell(i, 0).toString());

    auto host = companyProcedures();
    QString md;
    md += QStringLiteral(
        "# Stored procedures the client calls\n\n"
        "Generated from the embedded procedure host and its contract table (`companydb/ProsedurSozlesmesi.cpp`) by\n"
        "`velunor-companydb procedures docs/PROSEDURLER.md`; do not edit by hand (a test compares the two).\n\n"
        "Every procedure is called as `EXEC name a, b, ...` with the arguments by position; output parameters are\n"
        "read after the last result. Result columns are read by name, without regard to case. The bodies are the\n"
        "distributor's choice: what is listed under *reads* and *writes* is what the embedded implementation\n"
        "touches on a sample call (tables marked *(ERP)* are the ERP's, *(embedded only)* are the embedded\n"
        "database's own machinery and have no counterpart in the server scripts). Procedures that write run in\n"
        "one transaction.\n");
    for (const TProsedurSozlesmesi &p : prosedurSozlesmeleri()) {
        md += QStringLiteral("\n## %1\n\n%2\n\n").arg(p.ad, p.aciklama);
        if (p.parametreler.isEmpty()) {
            md += QStringLiteral("No parameters.\n\n");
        } else {
            md += QStringLiteral("| Parameter | Type | Direction |\n|---|---|---|\n");
            for (const TProsedurParametresi &a : p.parametreler)
                md += QStringLiteral("| @%1 | %2 | %3 |\n").arg(a.ad, a.tur, a.cikis ? QStringLiteral("out") : QStringLiteral("in"));
            md += QLatin1Char('\n');
        }
        QVector<QVariant> degerler;
        for (int i = 0; i < p.parametreler.size(); ++i) {
            if (p.parametreler[i].cikis) {
                degerler.append(QVariant());
                continue;
            }
            QString v = p.ornek.value(i);
            for (auto it = isaret.cbegin(); it != isaret.cend(); ++it)
                v.replace(it.key(), it.value());
            degerler.append(v);
        }
        TErisim erisim;
        QString sonucMetni;
        sqlite3_set_authorizer(c->sqliteHandle(), yetki, &erisim);
        c->beginTransaction();
        try {
            const TProcedureResult r = host->call(*c, p.ad, degerler);
            sonucMetni = r.hasRecords ? QStringLiteral("Result columns: `%1`.").arg(r.records.fieldNames().join(QStringLiteral("`, `")))
                                      : QStringLiteral("No result rows.");
        } catch (const TDbError &e) {
            sonucMetni = QStringLiteral("The sample call was refused: %1").arg(e.driverText());
        }
        c->rollback();
        sqlite3_set_authorizer(c->sqliteHandle(), nullptr, nullptr);
        // A view's name comes both as a read and as the place of its tables' reads.
        QSet<QString> okunanGorunum, okunanTablo;
        for (const QString &g : std::as_const(erisim.gorunum))
            if (gorunumler.contains(g))
                okunanGorunum.insert(g);
        for (const QString &t : std::as_const(erisim.okunan))
            (gorunumler.contains(t) ? okunanGorunum : okunanTablo).insert(t);
        md += sonucMetni + QLatin1Char('\n');
        md += QStringLiteral("Reads: %1.").arg(tabloListesi(okunanTablo));
        if (!okunanGorunum.isEmpty())
            md += QStringLiteral(" Views: %1.").arg(tabloListesi(okunanGorunum));
        md += QStringLiteral(" Writes: %1.\n").arg(tabloListesi(erisim.yazilan));
    }
    return md;
}
