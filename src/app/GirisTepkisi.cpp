/*
 * Maps a login result code to the window's reaction: 0 accepts, 1 and 7 keep the window open with
 * a message, 2, 3, 6 and 8 end the program with a message, and any other code closes it without a
 * login or message.
 */
#include "app/GirisTepkisi.h"
#include "app/metinler.h"

TGirisTepkisi girisTepkisi(int sonuc)
{
    switch (sonuc) {
    case 0: return {TGirisTepkisi::Kabul, {}};
    case 1: return {TGirisTepkisi::AcikKal, metin::GirisSonuc1};
    case 2: return {TGirisTepkisi::UygulamaBitir, metin::GirisSonuc2};
    case 3: return {TGirisTepkisi::UygulamaBitir, metin::GirisSonuc3};
    case 6: return {TGirisTepkisi::UygulamaBitir, metin::GirisSonuc6};
    case 7: return {TGirisTepkisi::AcikKal, metin::GirisSonuc7};
    case 8: return {TGirisTepkisi::UygulamaBitir, metin::GirisSonuc8};
    default: return {TGirisTepkisi::GirisSiz, {}};
    }
}
