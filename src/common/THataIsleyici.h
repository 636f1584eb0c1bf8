#pragma once
#include "common/TfrmHata.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

// The application-wide error handler: closes the waiting window, re-tests the connection when the
// error looks like a lost link, logs the error and shows the error window unless the re-test
// failed. The program supplies what lives above this library through hooks.
class THataIsleyici
{
public:
    struct TKancalar
    {
        std::function<void()> bekleyeniKapat;                // hides the waiting window
        std::function<bool()> baglantiKontrol;               // re-tests the connection; false: it is gone
        std::function<THataOturumBilgisi()> oturum;          // company title and working customer
        std::function<THataPostaAyarlari()> postaAyarlari;   // read when a report is mailed
        std::function<void()> bitir;                         // "Çıkış"; empty: quit the event loop
    };

    // anaPencere owns the error windows and gives the caption of the report.
    THataIsleyici(QWidget *anaPencere, TKancalar kancalar);
    ~THataIsleyici();
    THataIsleyici(const THataIsleyici &) = delete;
    THataIsleyici &operator=(const THataIsleyici &) = delete;

    // Installs this object as the handler of HataYonetimi; the destructor removes it again.
    void kur();

    // Handles one error; gonderenSinifi is the class of the object that raised it.
    void isle(const std::exception &e, const QString &gonderenSinifi);

    const QString &logDosyasi() const { return m_log; }
    void setLogDosyasi(const QString &yol) { m_log = yol; }

private:
    QPointer<QWidget> m_anaPencere;
    TKancalar m_k;
    QString m_log;
    bool m_kurulu = false;
    bool m_pencereAcik = false;
};
