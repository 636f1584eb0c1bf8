/*
 * Opens the product-information dialogs of one stock from the catalogue search page. kancalariKur
 * stores three lambdas in the page's hooks; when the page calls one, it builds a modal dialog on
 * the page, runs it, and hands any std::exception to HataYonetimi::bildir. The stock-movement hook
 * goes through stokHareketAc, passing the page's current profile name.
 */
#include "catalogue/UrunBilgisi.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/TfrmStokHareket.h"
#include "catalogue/TfrmTamamlayici.h"
#include "common/HataYonetimi.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

namespace UrunBilgisi {

void stokHareketAc(TConnection &conn, const TProgramUser &user, const TProperties &ayarlar, const QString &profil,
                   const QString &stokKodu, const QString &stokAdi, bool cariBazda, QWidget *parent)
{
    // An empty stock code opens nothing and reports nothing.
    if (stokKodu.isEmpty())
        return;
    try {
        if (cariBazda) {
            // The customer-based list gets the session's customer code and name; the flag is true
            // only when the profile name equals this exact literal.
            TfrmCariStokHareket f(conn, stokKodu, stokAdi, user.CariKodu, user.Cariisim,
                                  profil == QLatin1String("Nexlo"), parent);
            f.exec();
        } else {
            TfrmStokHareket f(conn, stokKodu, stokAdi, ayarlar.SubeKodu, parent);
            f.exec();
        }
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void kancalariKur(TAramaSayfasi &s, TConnection &conn, const TProgramUser &user, const TProperties &ayarlar)
{
    // The lambdas keep the page as a pointer and conn, user and ayarlar by reference, so all four
    // must outlive the hooks.
    TAramaSayfasi *sayfa = &s;
    s.resimAc = [&conn, sayfa](const QString &kod, const QString &ad) { TfrmResim::goster(conn, kod, ad, sayfa); };
    s.tamamlayicilar = [&conn, sayfa](const QString &kod) {
        try {
            // The dialog's callback goes back into the page's tamamlayiciAra, so a search started
            // in the dialog runs on this same page.
            TfrmTamamlayici f(conn, kod, [sayfa](const QString &liste) { sayfa->tamamlayiciAra(liste); }, sayfa);
            f.exec();
        } catch (const std::exception &e) {
            HataYonetimi::bildir(e);
        }
    };
    s.stokHareket = [&conn, &user, &ayarlar, sayfa](const QString &kod, const QString &ad, bool cariBazda) {
        // The profile is read each time the hook runs, not when the hooks were set.
        stokHareketAc(conn, user, ayarlar, sayfa->profil().ad, kod, ad, cariBazda, sayfa);
    };
    // Runs last, once all three hooks are in place.
    s.menuGuncelle();
}

} // namespace UrunBilgisi
