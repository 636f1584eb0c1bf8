#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class TProperties;

// Demo and screenshot aid, not for users: "--demo-login CODE:PASSWORD[:TERMINAL[:MODE]]" fills and
// submits the login window by itself and answers the first customer lookup with its first row,
// so that the logged-in main window can be shown without anyone at the keyboard.
// MODE: "bayi" or 1 (customer login, the default), "plasiyer" or 0 (representative login).
// "--demo-page BUTTON" then presses a tool button of the main window (btnFinans, btnSatisDestek, ...);
// "--demo-search TEXT" runs a quick search.
namespace DemoGiris {

struct TBilgi
{
    QString kod;
    QString sifre;
    int terminal = 1;
    int girisSekli = 1;
    QString sayfa; // object name of a tool button pressed after the start-up
    QString arama; // "--demo-search TEXT": a quick search run after the start-up
    QString hata;  // the option's value was malformed
};

// Removes the option (and its value) from the arguments; nullopt when it was not given.
std::optional<TBilgi> ayikla(QStringList &args);

// Why the aid may not run with these settings, empty when it may. It is for the embedded demo
// company only: with a server in the settings it would log in to a real company with a password
// that every user of the machine can read in the process list.
QString engel(const TProperties &ayarlar);

// Watches the application for the login window and the first customer lookup. Refused (nothing
// installed, the reason returned) when engel() gives a reason; empty when installed.
QString kur(const TBilgi &bilgi, const TProperties &ayarlar);

} // namespace DemoGiris
