#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QCoreApplication;

// The calls that differ between Linux and Windows, in one place: shared code asks here and
// never calls the system itself. Linux is built and tested; the Windows branches follow the
// same contracts (docs/WINDOWS.md lists them).
namespace Platform {

// Another process as far as this user can see it.
struct TSurec
{
    enum Durum {
        Yok,        // no such process (or one that has ended and not been collected)
        Var,        // running; `program` is its program file
        Gorulemiyor // running, but its program file cannot be read (another user's process)
    };
    Durum durum = Yok;
    QString program;
};
TSurec surec(quint32 pid);

// Two program paths name the same file (case-insensitive on Windows).
bool ayniProgram(const QString &a, const QString &b);

// Identifies the logged-in user for names that must be per user: the numeric user id on Linux,
// the user name on Windows.
QByteArray kullaniciKimligi();

// Resident memory of this process in kB; 0 where the system does not tell.
qint64 yerlesikBellekKb();

// Files and folders this process creates from now on are readable by their owner only
// (umask 077). On Windows the folder's ACLs decide; nothing to do.
void yeniDosyalarSahibineOzel();

// Raises this process's limit of open descriptors as far as the system allows and returns the
// limit in force (every network link is one). Windows has no such limit for sockets.
qint64 tanimlayiciSiniriniYukselt();

// SIGTERM and SIGINT (Ctrl+C, console close on Windows) end the event loop of `app`, so a
// service can clean up before it goes.
void durdurmaIsteginiBagla(QCoreApplication &app);

// Echo of the console's input is off while it lives, when standard input is a terminal.
class TYankiKapali
{
public:
    TYankiKapali();
    ~TYankiKapali();
    TYankiKapali(const TYankiKapali &) = delete;
    TYankiKapali &operator=(const TYankiKapali &) = delete;
    bool terminal() const { return m_aktif; }

private:
    struct Eski; // the console's former state
    std::unique_ptr<Eski> m_eski;
    bool m_aktif = false;
};

} // namespace Platform
