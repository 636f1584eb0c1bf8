#pragma once
#include "companydb/CompanyDb.h"
#include <QString>
#include <QStringList>
#include <memory>

class TConnection;

// What the program block needs besides the windows: the command line, the embedded company
// database (made on first start) and the screenshot mode.
namespace Baslangic {

struct TSecenekler
{
    QString sirketDosyasi;  // --company, VELUNOR_COMPANY, or the per-user demo file
    QString ekranGoruntusu; // --screenshot: PNG of the screen, then quit
    int demoBoyutu = CompanyDb::DemoStockItems; // --seed-size
    bool portKontrolGoster = false; // --show-port-check (for screenshots)
    bool bekleGoster = false;       // --show-preloader (for screenshots)
    bool baslangicOlcumu = false;   // --startup-timing (BaslangicOlcumu, for the start-up benchmark)
    QString hata;                   // the command line was wrong
};

// args as QCoreApplication::arguments(), program name first.
TSecenekler secenekleriOku(const QStringList &args);

// <per-user data folder>/demo-sirket.db
QString varsayilanSirketDosyasi();

// Opens the embedded company file. When it does not exist yet it is created with the demo
// company of demoBoyutu stock items, under a temporary name that is renamed only when complete,
// so a start that broke off never leaves a half-made company behind. Throws std::runtime_error
// with a Turkish text for the user.
std::unique_ptr<TConnection> sirketVeritabaniniAc(const QString &dosya, int demoBoyutu,
                                                  const CompanyDb::Progress &ilerleme = {});

// Number of stock items of the company; -1 when it cannot be read.
qint64 stokSayisi(TConnection &conn);

// After gecikmeMs: grabs the whole screen (dialogs included) into png, prints its path and ends
// every event loop with cikisKodu (3 when the picture could not be saved).
void ekranGoruntusuZamanla(const QString &png, int gecikmeMs, int cikisKodu);

} // namespace Baslangic
