/*
 * Opens customer lookups through TRehber for each selection key and loads the chosen account into
 * the session's TProgramUser with MusteriYukle. Which lookup a key may open depends on the user.
 * Representatives (temsilciMi) get the account and basket lookups limited by PlasiyerCariKisit,
 * and user type 2 gets the lookup of all open baskets. Other users get only the accounts sharing
 * AyniCari, and only when CokluCari is set.
 */
#include "app/TMusteriSecimi.h"
#include "app/metinler.h"
#include "session/MusteriYukle.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "catalogue/TRehber.h"
#include "common/Yardimci.h"
#include "server/SqlText.h"

TMusteriSecimi::TMusteriSecimi(TDataListeModul &dm, TProgramUser &kullanici) : m_dm(dm), m_kullanici(kullanici) {}

void TMusteriSecimi::yukle(const QString &kod)
{
    // An empty code is a cancelled lookup and leaves the current customer in place.
    if (!kod.isEmpty())
        MusteriYukle(m_dm.dbSirket(), m_kullanici, kod, 1);
}

void TMusteriSecimi::kilitUyarisi()
{
    if (m_kullanici.Durumu == QLatin1String("B"))
        MesajGoster(metin::FaturaKilitli, 2);
    else if (m_kullanici.Durumu == QLatin1String("C"))
        MesajGoster(metin::TumuKilitli, 2);
}

bool TMusteriSecimi::ilkSecim()
{
    const QString kod =
        TRehber::RehberCreate(m_dm.dbSirket(), TRehberListType::rbCari, true, m_kullanici.PlasiyerCariKisit);
    if (kod.isEmpty())
        return false;
    yukle(kod);
    return true;
}

void TMusteriSecimi::ackCariSecim()
{
    if (m_kullanici.temsilciMi()) {
        if (!m_dm.BaglantiKontrol())
            return;
        yukle(TRehber::RehberCreate(m_dm.dbSirket(), TRehberListType::rbCari, false, m_kullanici.PlasiyerCariKisit));
        Q_EMIT TBildirim::ornek().cariHareketTemizlensin();
        // Repeated on every change, also when the lookup was cancelled.
        kilitUyarisi();
        Q_EMIT TBildirim::ornek().vadeKontroluIstendi();
        return;
    }
    if (!CokluCari)
        return;
    if (!m_dm.BaglantiKontrol())
        return;
    // The firm value goes through SqlText::quote before it is put into the filter text.
    const QString kisit = QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + SqlText::quote(m_kullanici.AyniCari);
    yukle(TRehber::RehberCreate(m_dm.dbSirket(), TRehberListType::rbMusteri, false, {kisit}));
}

void TMusteriSecimi::ackMusteriSepetSecim()
{
    if (!m_kullanici.temsilciMi())
        return;
    yukle(TRehber::RehberCreate(m_dm.dbSirket(), TRehberListType::rbMusteriAcikSepet, false,
                                m_kullanici.PlasiyerCariKisit));
}

void TMusteriSecimi::ackSepetSecim()
{
    if (!m_kullanici.temsilciMi())
        return;
    // Baskets are limited to those carrying the logged-in user's own code.
    const QString kisit = QStringLiteral("and plasiyer_kodu=") + SqlText::quote(m_kullanici.KullaniciKodu);
    yukle(TRehber::RehberCreate(m_dm.dbSirket(), TRehberListType::rbPlsAcikSepet, false, {kisit}));
}

void TMusteriSecimi::ackTumSepetSecim()
{
    if (m_kullanici.KullaniciTipi != 2)
        return;
    yukle(TRehber::RehberCreate(m_dm.dbSirket(), TRehberListType::rbTumAcikSepet, false));
}
