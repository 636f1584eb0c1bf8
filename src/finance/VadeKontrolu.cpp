/*
 * Builds the overdue-debt warning text and runs the overdue check. When the setting is on,
 * ap_VadeKontrolSistemi is called with the customer and the configured past-day count. Its S1
 * amount is shown as a warning only when it is above the lower limit.
 */
#include "finance/VadeKontrolu.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Query.h"
#include "server/Tutar.h"
#include "session/TProperties.h"

QString vadeUyariMetni(double tutar, const QString &ekMesaj)
{
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") + Bicim::formatFloat(QStringLiteral("###,##0.00"), tutar)
           + QStringLiteral(" TL Dir.") + ekMesaj;
}

bool vadeKontrolu(TConnection &conn, const TProperties &ayarlar, const QString &cariKodu)
{
    if (!ayarlar.Vade_UyariSistemi)
        return false;
    const TRecordSet rs = openQuery(conn, QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"),
                                    {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("VADE"), ayarlar.Vade_GecmisGun}});
    // No row means nothing to compare, so no warning and false.
    if (rs.isEmpty())
        return false;
    const double s1 = rs.asFloat(QStringLiteral("S1"));
    // Compared at the cent: an amount equal to the limit does not exceed it.
    if (Tutar::karsilastir(s1, ayarlar.Vade_AltLimit) <= 0)
        return false;
    MesajGoster(vadeUyariMetni(s1, ayarlar.Vade_Mesaj), 1);
    return true;
}
