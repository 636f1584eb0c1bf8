/*
 * Counts a customer's basket rows on the server, and treats any failure as zero rows.
 */
#include "basket/SepetDurumu.h"
#include "server/Query.h"

int sepetSatirSayisi(TConnection &conn, const QString &cariKodu)
{
    // An empty customer code gives 0 without running a query.
    if (cariKodu.isEmpty())
        return 0;
    try {
        const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT COUNT(*) AS ADET FROM tb_sepet WHERE cari_kodu=:CARIKOD"),
                                        {{QStringLiteral("CARIKOD"), cariKodu}});
        return rs.isEmpty() ? 0 : int(rs.asInteger(QStringLiteral("ADET")));
    } catch (const std::exception &) {
        return 0;
    }
}
