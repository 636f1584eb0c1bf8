#pragma once
#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class TRapor;

// Everything that shows a window to the user or asks them, behind one interface so tests
// can record what was shown and answer questions. Later features add their calls here.
class TEtkilesim
{
public:
    virtual ~TEtkilesim() = default;

    // Modal message; kind 0 information/success, 1 attention, 2 warning.
    virtual void mesaj(const QString &text, int tur) = 0;
    // Modal "Evet"/"Hayır" question; true for "Evet".
    virtual bool sorgu(const QString &text) = 0;
    // Plain system message box (title, text) with the error icon.
    virtual void sistemHatasi(const QString &baslik, const QString &text) = 0;
    // Starts a program beside the client, detached, without a shell; false when it did not start.
    virtual bool programBaslat(const QString &program, const QStringList &args) = 0;
    // Save-file dialog (title, proposed name or path, filter such as "*.html (*.html)"); the chosen
    // path, empty when cancelled.
    virtual QString dosyaKaydet(const QString &baslik, const QString &onerilen, const QString &filtre) = 0;
    // The same dialog for several filters ("A (*.a);;B (*.b)"): also gives the filter the user
    // chose, which decides the file type when the typed name has no suffix. By default the first.
    virtual QString dosyaKaydetFiltreli(const QString &baslik, const QString &onerilen, const QString &filtre,
                                        QString *secilenFiltre)
    {
        if (secilenFiltre)
            *secilenFiltre = filtre.section(QStringLiteral(";;"), 0, 0);
        return dosyaKaydet(baslik, onerilen, filtre);
    }
    // Opens a web address (or any URL) with the system's default handler; false when none took it.
    virtual bool adresAc(const QString &adres) = 0;
    // Report preview window (print, PDF, zoom, page setup, pages), modal.
    virtual void raporOnizle(const TRapor &rapor) = 0;
    // System print dialog for a report of `sayfaSayisi` pages; false when cancelled.
    virtual bool yaziciSec(QPrinter &yazici, int sayfaSayisi) = 0;
    // A server notification window, modal until the user clicks it. By default it is shown.
    virtual void bildirimGoster(QDialog &pencere);

    // The installed implementation (the real windows unless a test installed another).
    static TEtkilesim &aktif();
    // Installs an implementation (not owned); nullptr restores the real one.
    static void kur(TEtkilesim *e);
};
