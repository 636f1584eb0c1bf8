/*
 * Hands the session's connection and user to each collection, payment and document page through
 * its kur, in a fixed order. The profile name chosen from CompanyBr goes to the POS receipt page
 * and the bank panel, and the Sanal Pos button's visibility follows ayarlar.SanalPos.
 */
#include "app/OdemeBaglantilari.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "app/TfrmListeMain.h"
#include "catalogue/TSirketProfili.h"
#include "finance/TFinansSayfasi.h"
#include "finance/TOdemeSayfalari.h"
#include "finance/TSanalPosIslemSayfasi.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "finance/TTaksitBandi.h"
#include "session/TProperties.h"

#include <QAction>

void odemeSayfalariniBagla(TfrmListeMain &frm, TConnection &conn, const TProperties &ayarlar,
                           const TProgramUser &kullanici)
{
    // Chosen once here and shared, so the receipt page and the bank panel use the same profile.
    const QString profil = TSirketProfili::sec(ayarlar.CompanyBr).ad;
    // tabTahsil->yaslandirmaRaporu is the aging report's hook ("Yaşlandirma" of the visit
    // window); it is set where that report is wired.
    frm.tabPlasiyer->tabTahsil->kur(conn, kullanici);
    frm.tabPlasiyer->tabPlsSanalPos->kur(conn, kullanici);
    frm.tabSatisDestek->tabBABS->kur(conn, kullanici);
    TFinansSayfasi *f = frm.tabFinans;
    f->tabBekleyenEvrak->kur(conn, kullanici);
    // The virtual POS transactions page is the only one here that gets the settings in place of
    // the connection.
    f->tabSanalPosIslem->kur(ayarlar, kullanici);
    f->tabPosMakbuz->kur(conn, kullanici, profil);
    f->tabBaBs->kur(conn, kullanici);
    f->tabBankaHesaplari->kur(conn);
    frm.btnSanalPos->setVisible(ayarlar.SanalPos);
    frm.pnlBanka->yukle(conn, profil);
}
