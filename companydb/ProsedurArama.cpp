// Catalogue search procedures of the embedded company database: the search itself (ap_Liste,
// ap_ListeNew, in AramaMotoru) and the lists of the search panel.
#include "companydb/AramaMotoru.h"
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/Query.h"

namespace {

// Parameter names shared by both search procedures, so ap_Liste and ap_ListeNew accept exactly the
// same arguments.
const QStringList AramaParametreleri = {
    QStringLiteral("METIN"),     QStringLiteral("MARKA"),     QStringLiteral("CARIKOD"),
    QStringLiteral("ANAGRUP"),   QStringLiteral("ALTGRUP1"),  QStringLiteral("ALTGRUP2"),
    QStringLiteral("ARACMARKA"), QStringLiteral("ARACMODEL"), QStringLiteral("MUADIL"),
    QStringLiteral("TAMAMLAYICI"), QStringLiteral("STOKDURUM"), QStringLiteral("KMP"),
    QStringLiteral("YENI"),      QStringLiteral("ISPLASIYER")};

} // namespace

// Registers each search-panel procedure on p. Each add takes a name, its parameter names, K::Reads
// and a lambda that builds the result on the given connection.
void aramaProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;
    // ap_Liste and ap_ListeNew differ only in the flag passed to Arama::liste: false here, true
    // below.
    p.add(QStringLiteral("ap_Liste"), AramaParametreleri, K::Reads,
          [](TConnection &c, const TProcArgs &a) { return Arama::liste(c, a, false); });
    p.add(QStringLiteral("ap_ListeNew"), AramaParametreleri, K::Reads,
          [](TConnection &c, const TProcArgs &a) { return Arama::liste(c, a, true); });

    p.add(QStringLiteral("ap_Marka"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, QStringLiteral("SELECT MARKA FROM TB_MARKA ORDER BY MARKA"));
    });
    // Vehicle makes are sorted by SIRA first; the name only breaks ties within the same SIRA.
    p.add(QStringLiteral("ap_AracMarka"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, QStringLiteral("SELECT ARAC_MARKA FROM TB_ARACMARKA ORDER BY SIRA, ARAC_MARKA"));
    });
    p.add(QStringLiteral("ap_AracModel"), {QStringLiteral("MARKA")}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // MARKA is trimmed before it is bound, so a value padded with spaces still matches the
        // stored make.
        return kayitlar(c, QStringLiteral("SELECT ARAC_MODEL FROM TB_ARACMODEL WHERE ARAC_MARKA = :MARKA ORDER BY ARAC_MODEL"),
                        {{QStringLiteral("MARKA"), a.text(QStringLiteral("MARKA")).trimmed()}});
    });
    // The first row stands for "all groups": the client sends no group for the first item.
    p.add(QStringLiteral("ap_AnaKategori"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        // The 'TÜMÜ' row gets S = 0 and every real group gets S = 1, so ORDER BY S keeps it first
        // whatever the names. For example, a group named 'AKÜ' still sorts after it.
        return kayitlar(c, QStringLiteral("SELECT '' AS GRUP_KODU, 'TÜMÜ' AS GRUP_ISIM, 0 AS S "
                                          "UNION ALL SELECT GRUP_KODU, GRUP_ISIM, 1 FROM TB_STOKGRUP WHERE SEVIYE = 1 "
                                          "ORDER BY S, GRUP_ISIM"));
    });
    // KOD: the main group's code followed by '%'.
    p.add(QStringLiteral("ap_AltKategori"), {QStringLiteral("KOD")}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // UST_GRUP is compared with LIKE, so the caller's trailing '%' matters: without it, only
        // an exact parent code matches.
        return kayitlar(c, QStringLiteral("SELECT GRUP_KODU, GRUP_ISIM FROM TB_STOKGRUP WHERE SEVIYE = 2 "
                                          "AND UST_GRUP LIKE :KOD ORDER BY GRUP_ISIM"),
                        {{QStringLiteral("KOD"), a.text(QStringLiteral("KOD")).trimmed()}});
    });
    // Level-3 groups are not filtered by parent; every one is returned.
    p.add(QStringLiteral("ap_AltKategori2"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        return kayitlar(c, QStringLiteral("SELECT GRUP_KODU, GRUP_ISIM FROM TB_STOKGRUP WHERE SEVIYE = 3 ORDER BY GRUP_ISIM"));
    });
    p.add(QStringLiteral("ap_GetStokOEM"), {QStringLiteral("STOKKODU")}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // OEM codes come in SIRA order and are aliased BILGI, the same column name that
        // ap_GetStokBilgi returns.
        return kayitlar(c, QStringLiteral("SELECT OEM_KODU AS BILGI FROM TB_STOKOEM WHERE STOK_KODU = :S ORDER BY SIRA"),
                        {{QStringLiteral("S"), a.text(QStringLiteral("STOKKODU")).trimmed()}});
    });
    p.add(QStringLiteral("ap_GetStokBilgi"), {QStringLiteral("STOKKODU")}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // The query has no ORDER BY, so several BILGI rows for one stock code come back in no
        // defined order.
        return kayitlar(c, QStringLiteral("SELECT BILGI FROM TBLSTOKBIL WHERE STOK_KODU = :S"),
                        {{QStringLiteral("S"), a.text(QStringLiteral("STOKKODU")).trimmed()}});
    });
}
