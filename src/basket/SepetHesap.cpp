#include "basket/SepetHesap.h"

#include "server/Query.h"
#include "server/Tutar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

double THesapDurumu::kalan() const { return Tutar::kurus(limit - bakiye); }

bool THesapDurumu::limitiAsar(double sepetToplami) const
{
    return limitVar() && Tutar::kucuk(kalan(), sepetToplami);
}

THesapDurumu hesapDurumuOku(TConnection &conn, const QString &cariKodu, int vadeGecmisGun)
{
    THesapDurumu h;
    const TRecordSet r = openQuery(conn,
                                   QStringLiteral("SELECT B.BAKIYE, C.RISK_LIMITI, C.CARI_DURUMU FROM VW_CARIBAKIYE B, VW_CARI C\n"
                                                  "WHERE B.CARI_KOD=:CARIKOD AND C.CARI_KOD=B.CARI_KOD"),
                                   {{QStringLiteral("CARIKOD"), cariKodu}});
    if (r.isEmpty())
        return h;
    h.okundu = true;
    h.bakiye = r.asFloat(QStringLiteral("BAKIYE"));
    h.limit = r.asFloat(QStringLiteral("RISK_LIMITI"));
    h.durum = r.asString(QStringLiteral("CARI_DURUMU")).trimmed();
    const TRecordSet v = openQuery(conn, QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"),
                                   {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("VADE"), vadeGecmisGun}});
    if (!v.isEmpty()) {
        h.vadesiGecmis = v.asFloat(QStringLiteral("S1"));
        if (v.hasField(QStringLiteral("GUN")))
            h.gecikmeGunu = int(v.asInteger(QStringLiteral("GUN")));
    }
    return h;
}

QString kilitMetni(const THesapDurumu &h, const TProgramUser &user, const TProperties &ayarlar)
{
    if (!user.SiparisGecebilme)
        return QStringLiteral("Sipariş kilidi: bu terminalden sipariş gönderilemez");
    const QString durum = h.okundu ? h.durum : user.Durumu;
    if (ayarlar.TumKilit && durum == QLatin1String("C"))
        return QStringLiteral("Hesap kilitli: sipariş gönderilemez");
    if (ayarlar.FaturaKilit && durum == QLatin1String("B"))
        return QStringLiteral("Hesap fatura kilidinde: sipariş gönderilemez");
    return {};
}

bool hesapSifreli(const TProgramUser &user, const TProperties &ayarlar)
{
    return !user.temsilciMi() && ayarlar.IsHesapPassword;
}
