/*
 * Reads one customer's row from VW_CARI into the session user, then signals the change. The metin
 * lambda checks that each column exists and yields empty text when there is no row.
 */
#include "session/MusteriYukle.h"
#include "session/TBildirim.h"
#include "session/TProgramUser.h"
#include "server/Query.h"

void MusteriYukle(TConnection &conn, TProgramUser &user, const QString &Cari_kod, int)
{
    const TRecordSet rs = openQuery(conn, QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"),
                                    {{QStringLiteral("cari_kod"), Cari_kod}});
    // Set before the row is checked, so an unknown code still becomes the working customer.
    user.CariKodu = Cari_kod;
    const bool var = !rs.isEmpty();
    // A missing column raises an error even without a row, as reading the field would on the server.
    auto metin = [&](const char *alan) {
        if (!rs.hasField(QLatin1String(alan)))
            rs.value(QLatin1String(alan)); // throws
        return var ? rs.asString(QLatin1String(alan)) : QString();
    };
    user.Cariisim = metin("cari_isim");
    user.CariAdres = metin("adres1");
    user.CariIl = metin("il");
    user.CariIlce = metin("ilce");
    user.CariTel = metin("tel1");
    user.Durumu = metin("cari_durumu");
    user.AyniCari = metin("AYNICARI");
    user.KosulKodu = metin("kosul_kodu");
    // Read only for the column check; the flag itself is taken as a bool below.
    metin("IS_KARGOLIMIT");
    user.KargoLimitAktif = var && rs.asBool(QStringLiteral("IS_KARGOLIMIT"));
    Q_EMIT TBildirim::ornek().musteriDegisti();
}
