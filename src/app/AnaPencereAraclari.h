#pragma once
#include "app/AnaPencereSimgeleri.h"

#include <QKeySequence>
#include <QString>
#include <vector>

class QAction;
class QTimer;
class QToolBar;
class TfrmListeMain;

// The main window's toolbars and tool buttons as data; TfrmListeMain builds them from these tables.
struct TAracCubugu
{
    const char *ad;
    QToolBar *TfrmListeMain::*uye;
    int simgeBoyu;
    Qt::ToolButtonStyle stil;
};

struct TAracDugmesi
{
    const char *ad;
    QToolBar *TfrmListeMain::*cubuk;
    QString metin; // empty: the picture alone
    QString ipucu; // empty: the caption
    TAnaSimge simge;
    QAction *TfrmListeMain::*uye;
    void (TfrmListeMain::*tiklama)();
    bool sayfa = false; // page button: checkable, marks the page that is up
    bool gizli = false; // hidden until the session or the company settings show it
};

// Keys of the window; without a handler the program block wires them (customer selection).
struct TKisayol
{
    const char *ad;
    QAction *TfrmListeMain::*uye;
    QKeySequence tus;
    void (TfrmListeMain::*tiklama)() = nullptr;
};

// Timers of the window: interval in ms and the handler (which emits the feature's hook).
struct TZamanlayici
{
    const char *ad;
    QTimer *TfrmListeMain::*uye;
    int sure;
    void (TfrmListeMain::*tiklama)();
};

// In the order they stand: the page buttons of tbrMain first.
const std::vector<TAracCubugu> &anaPencereCubuklari();
const std::vector<TAracDugmesi> &anaPencereDugmeleri();
const std::vector<TKisayol> &anaPencereKisayollari();
const std::vector<TZamanlayici> &anaPencereZamanlayicilari();
