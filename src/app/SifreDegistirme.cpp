#include "app/SifreDegistirme.h"

#include "session/TProgramUser.h"
#include "common/Yardimci.h"
#include "server/Query.h"

namespace m = metin::sifreDegistirme;

namespace {

TSifreSonucu red(const QString &mesaj, TSifreAlani odak)
{
    return {false, mesaj, 2, odak};
}

TSifreSonucu basari()
{
    return {true, m::SifreDegistirildi, 0, TSifreAlani::Yok};
}

} // namespace

TSifreDegistirme::TSifreDegistirme(TConnection &conn, const TProgramUser &user)
    : m_conn(conn)
    , m_user(user)
{
}

bool TSifreDegistirme::plasiyerSifresi(int kullaniciTipi)
{
    return kullaniciTipi == 1 || kullaniciTipi == 2 || kullaniciTipi > 4;
}

TSifreSonucu TSifreDegistirme::degistir(const QString &eski, const QString &yeni, const QString &tekrar)
{
    const TSifreSonucu sonuc = denetle(eski, yeni, tekrar);
    MesajGoster(sonuc.mesaj, sonuc.mesajTuru);
    return sonuc;
}

TSifreSonucu TSifreDegistirme::denetle(const QString &eski, const QString &yeni, const QString &tekrar)
{
    if (eski.isEmpty())
        return red(m::SifreBos, TSifreAlani::Eski);
    if (yeni.isEmpty())
        return red(m::SifreBos, TSifreAlani::Yeni);
    if (tekrar.isEmpty())
        return red(m::SifreBos, TSifreAlani::Tekrar);
    if (tekrar != yeni)
        return red(m::SifrelerUyusmuyor, TSifreAlani::Tekrar);
    // Before the server is asked: the same text is refused whether or not the old one is right.
    if (eski == yeni)
        return red(m::AyniSifre, TSifreAlani::Yeni);

    const QString eskiOzet = SifreOzeti(eski);
    const QString yeniOzet = SifreOzeti(yeni);
    return plasiyerSifresi(m_user.KullaniciTipi) ? plasiyerde(eskiOzet, yeniOzet) : caride(eskiOzet, yeniOzet);
}

TSifreSonucu TSifreDegistirme::plasiyerde(const QString &eskiOzet, const QString &yeniOzet)
{
    const QString kodu = m_user.KullaniciKodu;
    const TRecordSet rs = openQuery(m_conn, QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                                    {{QStringLiteral("kodu"), kodu}});
    // No such user: the typed password cannot be right.
    if (rs.isEmpty() || rs.asString(QStringLiteral("sifre")) != eskiOzet)
        return red(m::EskiSifreYanlis, TSifreAlani::Eski);

    executeSql(m_conn, QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
               {{QStringLiteral("sifre"), yeniOzet}, {QStringLiteral("kodu"), kodu}});
    return basari();
}

QString TSifreDegistirme::sifreHesabi() const
{
    if (m_user.KullaniciTipi == 0)
        return m_user.CariKodu;
    // Kinds 3 and 4 log in with the password of their own customer account, which is not the
    // working customer: the compulsory change runs before any customer is chosen, and a chosen
    // customer's terminal passwords are not the representative's to change.
    const TRecordSet rs = openQuery(m_conn,
                                    QStringLiteral("select cari_kod from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                                    {{QStringLiteral("kodu"), m_user.KullaniciKodu}});
    return rs.isEmpty() ? QString() : rs.asString(QStringLiteral("cari_kod"));
}

TSifreSonucu TSifreDegistirme::caride(const QString &eskiOzet, const QString &yeniOzet)
{
    // The column is named after the terminal, so only a checked number may become part of it.
    const int terminal = m_user.TerninalNo;
    if (terminal < 1 || terminal > EnBuyukTerminal)
        return red(m::TerminalSifresiYok, TSifreAlani::Yok);
    const QString kolon = QStringLiteral("sifre") + QString::number(terminal);

    const QString cariKod = sifreHesabi();
    const TRecordSet rs = openQuery(m_conn,
                                    QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8 "
                                                   "from tb_carisabit where cari_kod=:cari_kod"),
                                    {{QStringLiteral("cari_kod"), cariKod}});
    if (cariKod.isEmpty() || rs.isEmpty() || rs.asString(kolon) != eskiOzet)
        return red(m::EskiSifreYanlis, TSifreAlani::Eski);

    executeSql(m_conn, QStringLiteral("update tb_carisabit set %1=:sifre where cari_kod=:cari_kod").arg(kolon),
               {{QStringLiteral("sifre"), yeniOzet}, {QStringLiteral("cari_kod"), cariKod}});
    return basari();
}
