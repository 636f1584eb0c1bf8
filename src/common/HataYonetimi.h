#pragma once
#include <QApplication>
#include <exception>
#include <functional>

// The application-wide road of unexpected errors: every exception that leaves an event handler
// ends here instead of ending the program.
namespace HataYonetimi {

using Isleyici = std::function<void(const std::exception &)>;

// Installs the handler (the main window installs the full error window); empty restores the default,
// which shows the error's text through the message routine.
void kur(Isleyici isleyici);
// Hands an error to the installed handler.
void bildir(const std::exception &e);
// The same for an error that left an event handler of `gonderen`.
void bildir(const std::exception &e, const QObject *gonderen);
// Class name of the object whose event handler raised the error being handed over; empty when
// the error was reported directly. Valid while the handler runs.
QString gonderenSinifi();
// The text shown for an error: a database error with its operation and driver text.
QString metin(const std::exception &e);

} // namespace HataYonetimi

// QApplication that routes exceptions thrown inside event handlers to HataYonetimi.
class TUygulama : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
