#pragma once
#include <QString>

// What the login window does with each login result.
struct TGirisTepkisi
{
    enum Tur {
        Kabul,         // login accepted: the window closes
        AcikKal,       // the message, and the window stays open for a correction
        UygulamaBitir, // the message, and the program ends
        GirisSiz       // no message; the window closes without a login
    };
    Tur tur;
    QString mesaj; // shown with the warning icon when not empty
};

TGirisTepkisi girisTepkisi(int sonuc);
