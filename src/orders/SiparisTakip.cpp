/*
 * Server calls of order tracking: thin statements over stored procedures and TB_SIPARIS. The lock
 * keeps only a digest of the password, while sifreDogru also accepts a plain value stored by
 * earlier clients. Each call runs on the caller's connection with named parameters.
 */
#include "orders/SiparisTakip.h"
#include "common/Yardimci.h"
#include "server/MetinSiniri.h"
#include "server/Query.h"

#include <QRegularExpression>

namespace SiparisTakip {

TRecordSet siparisler(TConnection &conn, const QString &cariKodu, const QString &onay)
{
    return openQuery(conn, QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"),
                     {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("ONAY"), onay}});
}

TRecordSet siparisDetaylari(TConnection &conn, const QString &cariKodu, const QString &onay)
{
    return openQuery(conn, QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"),
                     {{QStringLiteral("CARIKOD"), cariKodu}, {QStringLiteral("ONAY"), onay}});
}

// KILIT gets "H" when locked orders are to be left out, and a null value otherwise.
TRecordSet bekleyenler(TConnection &conn, bool kilitlilerGelmesin)
{
    // Unchecked: the parameter goes without a value.
    return openQuery(conn, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"),
                     {{QStringLiteral("KILIT"), kilitlilerGelmesin ? QVariant(QStringLiteral("H")) : QVariant()}});
}

// ONAYLANMIS goes back to 'H' whatever the order's state is.
void tekrarDene(TConnection &conn, qint64 siparisNo)
{
    executeSql(conn, QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"),
               {{QStringLiteral("SIPARIS_NO"), siparisNo}});
}

// The reason passes through sinirliMetin with a limit of 150 before it is stored.
void kilitle(TConnection &conn, qint64 siparisNo, const QString &sifre, const QString &aciklama,
             const QString &kullanici)
{
    executeSql(conn,
               QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,"
                              "kilit_kullanici=:kullanici where siparis_no=:siparis_no"),
               {{QStringLiteral("sifre"), SifreOzeti(sifre)},
                {QStringLiteral("aciklama"), sinirliMetin(aciklama, 150)},
                {QStringLiteral("kullanici"), kullanici},
                {QStringLiteral("siparis_no"), siparisNo}});
}

// Only the flag and the stored password are cleared; the reason and the locking user stay.
void kilitAc(TConnection &conn, qint64 siparisNo)
{
    executeSql(conn, QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no"),
               {{QStringLiteral("siparis_no"), siparisNo}});
}

namespace {

// Exactly 32 hex digits of either case count as a digest.
bool ozetMi(const QString &s)
{
    static const QRegularExpression ozet(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return ozet.match(s).hasMatch();
}

} // namespace

// An empty typed or stored value never opens the lock. The stored digest is upper-cased before the
// comparison, so its case does not matter, while the typed password's case does.
bool sifreDogru(const QString &yazilan, const QString &saklanan)
{
    if (yazilan.isEmpty() || saklanan.isEmpty())
        return false;
    // Earlier clients stored the password itself: such a value is compared as it stands (the
    // unlock then clears it). The digest of a case-changed password differs, so both
    // comparisons stay case-sensitive.
    const QString s = saklanan.trimmed();
    // A legacy value is compared exactly as stored, without trimming.
    if (!ozetMi(s))
        return yazilan == saklanan;
    return SifreOzeti(yazilan) == s.toUpper();
}

} // namespace SiparisTakip
