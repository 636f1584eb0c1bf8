#pragma once

class QWidget;
class TDataListeModul;
class TProgramUser;
class TProperties;
class TSifreKasasi;

// What the login window leaves for the main window.
struct TGirisSonucu
{
    bool kabul = false;        // a login was accepted
    bool sifreZorunlu = false; // the initial password was used: the password must be changed first
};

// Opens the login window modally and frees it. The rest of the start-up is the main window's
// (TfrmListeMain::FormShow).
TGirisSonucu girisPenceresiniAc(QWidget *anaPencere, TProperties &ayarlar, TDataListeModul &dm,
                               TProgramUser &kullanici, TSifreKasasi &kasa);
