/*
 * Holds the real window implementation of TEtkilesim and the switch that chooses what
 * TEtkilesim::aktif returns. Callers always go through aktif(), which gives the object installed
 * by kur when there is one, otherwise a file-scope TGercekEtkilesim. Each dialog of the real
 * implementation is modal and is parented to whichever window is active at the moment of the call.
 */
#include "common/Etkilesim.h"

#include "common/TfrmSorgu.h"
#include "common/TfrmUyari.h"
#include "common/TfrmRaporOnizleme.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The real windows; parented to the active window so they stay on top of it.
class TGercekEtkilesim final : public TEtkilesim
{
public:
    void mesaj(const QString &text, int tur) override
    {
        // The kind number is passed to TfrmUyari unchanged.
        TfrmUyari frm(QApplication::activeWindow());
        frm.mesajAyarla(text, tur);
        frm.exec();
    }

    bool sorgu(const QString &text) override
    {
        TfrmSorgu frm(QApplication::activeWindow());
        frm.mesajAyarla(text);
        // Any result other than Accepted, closing the window included, counts as "Hayır".
        return frm.exec() == QDialog::Accepted;
    }

    void sistemHatasi(const QString &baslik, const QString &text) override
    {
        QMessageBox kutu(QMessageBox::Critical, baslik, text, QMessageBox::Ok, QApplication::activeWindow());
        // Kept on top so the error box cannot end up hidden behind other windows.
        kutu.setWindowFlag(Qt::WindowStaysOnTopHint);
        kutu.exec();
    }

    bool programBaslat(const QString &program, const QStringList &args) override
    {
        // The started process is not tied to this one, and the call does not wait for it to end.
        return QProcess::startDetached(program, args);
    }

    QString dosyaKaydet(const QString &baslik, const QString &onerilen, const QString &filtre) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), baslik, onerilen, filtre);
    }

    QString dosyaKaydetFiltreli(const QString &baslik, const QString &onerilen, const QString &filtre,
                                QString *secilenFiltre) override
    {
        // Qt's dialog fills secilenFiltre with the filter the user actually chose, replacing the
        // base class default of the first filter.
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), baslik, onerilen, filtre, secilenFiltre);
    }

    bool adresAc(const QString &adres) override
    {
        return QDesktopServices::openUrl(QUrl(adres));
    }

    void raporOnizle(const TRapor &rapor) override
    {
        TfrmRaporOnizleme frm(rapor, QApplication::activeWindow());
        frm.exec();
    }

    bool yaziciSec(QPrinter &yazici, int sayfaSayisi) override
    {
        QPrintDialog dlg(&yazici, QApplication::activeWindow());
        // Pages 1 to sayfaSayisi can be chosen; qMax keeps the upper bound at least 1, so a
        // zero-page report still gives a valid range.
        dlg.setMinMax(1, qMax(1, sayfaSayisi));
        return dlg.exec() == QDialog::Accepted;
    }
};

// gGercek lives for the whole program. gKurulu is not owned and stays null until kur installs
// something.
TGercekEtkilesim gGercek;
TEtkilesim *gKurulu = nullptr;

} // namespace

TEtkilesim &TEtkilesim::aktif()
{
    // While an implementation is installed it takes precedence; once it is cleared, the real
    // windows come back.
    return gKurulu ? *gKurulu : static_cast<TEtkilesim &>(gGercek);
}

void TEtkilesim::kur(TEtkilesim *e)
{
    // Only the pointer is stored, so the caller must keep the object alive until it installs
    // nullptr or another object.
    gKurulu = e;
}

// By default the window runs modally; a test implementation can override this to record the window
// instead of showing it.
void TEtkilesim::bildirimGoster(QDialog &pencere) { pencere.exec(); }
