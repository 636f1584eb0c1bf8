#pragma once
#include <QString>
#include <QUrl>

class TProgramUser;

// The virtual-POS payment page: which address the embedded browser loads.
namespace SanalPos {

struct TOdemeAdresi
{
    QUrl adres;    // empty: nothing is loaded
    QString hata;  // why nothing is loaded (shown on the tab, never with the address)
};

// The user identifier of the page: the customer code for a dealer, the own representative code
// for a representative.
QString kullaniciKimligi(const TProgramUser &k);
// 127.0.0.0/8, ::1 or "localhost".
bool yerelAdres(const QUrl &adres);

// With the POS on: the company's page address followed by "?uid=<customer>&mkey=<key>&KullID=<user>",
// every value percent-encoded (so '&', '=', '+', '#' or spaces in a code cannot add or change a
// parameter). The page must be https unless it is on this machine: the key must not travel in
// the clear. With the POS off: "/POS/pos1.html" on the maker's site (the information page).
TOdemeAdresi odemeSayfasi(bool posAktif, const QString &webAdres, const QString &bilgiSitesi,
                          const TProgramUser &kullanici, const QString &posAnahtari);

} // namespace SanalPos
