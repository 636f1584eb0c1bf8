#include "orders/SiparisTakip.h"
#include "common/Yardimci.h"
#include "server/Query.h"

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

TRecordSet bekleyenler(TConnection &conn, bool kilitlilerGelmesin)
{
    // Unchecked: the parameter goes without a value.
    return openQuery(conn, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"),
                     {{QStringLiteral("KILIT"), kilitlilerGelmesin ? QVariant(QStringLiteral("H")) : QVariant()}});
}

void tekrarDene(TConnection &conn, qint64 siparisNo)
{
    executeSql(conn, QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"),
               {{QStringLiteral("SIPARIS_NO"), siparisNo}});
}

void kilitle(TConnection &conn, qint64 siparisNo, const QString &sifre, const QString &aciklama,
             const QString &kullanici)
{
    executeSql(conn,
               QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,"
                              "kilit_kullanici=:kullanici where siparis_no=:siparis_no"),
               {{QStringLiteral("sifre"), SifreOzeti(sifre)},
                {QStringLiteral("aciklama"), aciklama.left(150)},
                {QStringLiteral("kullanici"), kullanici},
                {QStringLiteral("siparis_no"), siparisNo}});
}

void kilitAc(TConnection &conn, qint64 siparisNo)
{
    executeSql(conn, QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no"),
               {{QStringLiteral("siparis_no"), siparisNo}});
}

bool sifreDogru(const QString &yazilan, const QString &saklananOzet)
{
    // The digest of a case-changed password differs, so the comparison stays case-sensitive.
    return !yazilan.isEmpty() && !saklananOzet.isEmpty() && SifreOzeti(yazilan) == saklananOzet.trimmed().toUpper();
}

} // namespace SiparisTakip
