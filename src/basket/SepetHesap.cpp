/*
 * Reads a customer's account figures and derives the basket screen's limit check and lock text
 * from them. hesapDurumuOku fills a THesapDurumu using two queries, and kalan and limitiAsar then
 * work on that value. When the read succeeded, kilitMetni uses its state letter rather than the
 * user's.
 */
#include "basket/SepetHesap.h"

#include "server/Query.h"
#include "server/Tutar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

double THesapDurumu::kalan() const { return Tutar::kurus(limit - bakiye); }

bool THesapDurumu::limitiAsar(double sepetToplami) const
{
    // Without a positive limit nothing exceeds it. For example, a limit of 1000 and a balance of
    // 800 leave 200: a basket total of 250 exceeds it, while 200 does not.
    return limitVar() && Tutar::kucuk(kalan(), sepetToplami);
}

THesapDurumu hesapDurumuOku(TConnection &conn, const QString &cariKodu, int vadeGecmisGun)
{
    THesapDurumu h;
    // The balance from the customer's own movements: the balance view sums every customer's
    // movements before it is filtered on the embedded database (120,000 rows: 80 ms).
    const TRecordSet r = openQuery(
        conn,
        QStringLiteral("SELECT C.RISK_LIMITI, C.CARI_DURUMU,\n"
                       "(SELECT ISNULL(SUM(H.BORC), 0) - ISNULL(SUM(H.ALACAK), 0) FROM TBLCAHAR H WHERE H.CARI_KOD=C.CARI_KOD) "
                       "AS BAKIYE\nFROM VW_CARI C WHERE C.CARI_KOD=:CARIKOD"),
        {{QStringLiteral("CARIKOD"), cariKodu}});
    // With no account row, the result stays unread with zero figures, and the overdue procedure is
    // not called.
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
        // GUN may be absent from the procedure's result, and then the age stays at 0.
        if (v.hasField(QStringLiteral("GUN")))
            h.gecikmeGunu = int(v.asInteger(QStringLiteral("GUN")));
    }
    return h;
}

QString kilitMetni(const THesapDurumu &h, const TProgramUser &user, const TProperties &ayarlar)
{
    // The checks run in this order, so the terminal's order permission comes before any account
    // lock.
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
