/*
 * Operating-system pieces behind one interface. They look up a process by id and the program file
 * it runs, compare program paths, and give the user's identity and resident memory. They also set
 * the file-creation mask, raise the open-file limit, turn a termination request into an orderly
 * application quit and switch terminal echo off for a scope. On POSIX, the process path and memory
 * come from /proc.
 */
#include "common/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cstdio>
#include <iterator>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#include <psapi.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace Platform {

TSurec surec(quint32 pid)
{
    TSurec s;
    // Id 0 is never looked up and gives the default TSurec.
    if (pid == 0)
        return s;
#if defined(Q_OS_WIN)
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h) {
        // Access denied means the process exists but cannot be queried.
        if (GetLastError() == ERROR_ACCESS_DENIED)
            s.durum = TSurec::Gorulemiyor;
        return s;
    }
    DWORD kod = 0;
    // A handle can still be opened to a process that has ended; its exit code tells the two apart.
    if (GetExitCodeProcess(h, &kod) && kod != STILL_ACTIVE) {
        CloseHandle(h);
        return s;
    }
    // 32768 wide characters cover the longest extended-length path.
    wchar_t yol[32768];
    DWORD n = DWORD(std::size(yol));
    if (QueryFullProcessImageNameW(h, 0, yol, &n)) {
        s.durum = TSurec::Var;
        s.program = QString::fromWCharArray(yol, int(n));
    } else {
        s.durum = TSurec::Gorulemiyor;
    }
    CloseHandle(h);
    return s;
#else
    // Signal 0 only checks existence. EPERM means the process exists under another user, so the
    // lookup goes on.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return s;
#if defined(Q_OS_LINUX)
    const QByteArray link = QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/exe");
    char buf[4096];
    // readlink writes no terminating zero, so the text is taken with its returned length n.
    const ssize_t n = ::readlink(link.constData(), buf, sizeof buf - 1);
    if (n < 0) {
        // A zombie has no program file any more; another user's process we cannot see into.
        if (errno == EACCES || errno == EPERM)
            s.durum = TSurec::Gorulemiyor;
        return s;
    }
    s.durum = TSurec::Var;
    s.program = QString::fromLocal8Bit(buf, int(n));
    // The program file may have been replaced (update) while that copy runs.
    const QString silindi = QStringLiteral(" (deleted)");
    if (s.program.endsWith(silindi))
        s.program.chop(silindi.size());
#else
    // Without /proc the program file cannot be read, so a live process is reported as not visible.
    s.durum = TSurec::Gorulemiyor;
#endif
    return s;
#endif
}

bool ayniProgram(const QString &a, const QString &b)
{
    auto tam = [](const QString &yol) {
        // A path whose file is gone has no canonical form, so the path is then compared as given.
        const QString k = QFileInfo(yol).canonicalFilePath();
        return k.isEmpty() ? yol : k;
    };
#if defined(Q_OS_WIN)
    return QString::compare(QFileInfo(tam(a)).absoluteFilePath(), QFileInfo(tam(b)).absoluteFilePath(), Qt::CaseInsensitive) == 0;
#else
    // The running copy's path comes from the system already resolved.
    return a == tam(b);
#endif
}

QByteArray kullaniciKimligi()
{
#if defined(Q_OS_WIN)
    return qEnvironmentVariable("USERNAME").toUtf8();
#else
    return QByteArray::number(qulonglong(::getuid()));
#endif
}

qint64 yerlesikBellekKb()
{
#if defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS m{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m))
        return 0;
    return qint64(m.WorkingSetSize / 1024);
#else
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
#endif
}

void yeniDosyalarSahibineOzel()
{
#if !defined(Q_OS_WIN)
    ::umask(077);
#endif
}

qint64 tanimlayiciSiniriniYukselt()
{
#if defined(Q_OS_WIN)
    // Sockets are not counted against a per-process descriptor limit.
    return 1 << 20;
#else
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0)
        return 1024;
    // Only the soft limit is raised, up to the hard limit; a refused raise keeps the old value.
    if (r.rlim_cur < r.rlim_max) {
        rlimit yeni = r;
        yeni.rlim_cur = r.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &yeni) == 0)
            r = yeni;
    }
    // An unlimited limit is reported as 1 << 20, which is 1048576.
    return r.rlim_cur == RLIM_INFINITY ? qint64(1) << 20 : qint64(r.rlim_cur);
#endif
}

#if defined(Q_OS_WIN)
namespace {
BOOL WINAPI konsolOlayi(DWORD)
{
    // Runs on a thread of the system's: the quit is queued to the application's thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return TRUE;
}
} // namespace

void durdurmaIsteginiBagla(QCoreApplication &)
{
    SetConsoleCtrlHandler(konsolOlayi, TRUE);
}
#else
namespace {
int g_sinyalSoketi[2] = {-1, -1};

void sinyalGeldi(int)
{
    // The byte's value is never looked at; its arrival alone wakes the event loop.
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinyalSoketi[0], &c, 1);
}
} // namespace

void durdurmaIsteginiBagla(QCoreApplication &app)
{
    // A signal handler may only write to a descriptor; the event loop reads the other end.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinyalSoketi) != 0)
        return;
    auto *n = new QSocketNotifier(g_sinyalSoketi[1], QSocketNotifier::Read, &app);
    QObject::connect(n, &QSocketNotifier::activated, &app, [] {
        char c;
        // The byte is consumed so that the notifier does not fire again for it.
        [[maybe_unused]] const auto r = ::read(g_sinyalSoketi[1], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = sinyalGeldi;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
#endif

// Platform types stay out of the header behind this struct.
struct TYankiKapali::Eski
{
#if defined(Q_OS_WIN)
    HANDLE konsol = nullptr;
    DWORD kip = 0;
#else
    termios durum{};
#endif
};

TYankiKapali::TYankiKapali()
    : m_eski(std::make_unique<Eski>())
{
#if defined(Q_OS_WIN)
    m_eski->konsol = GetStdHandle(STD_INPUT_HANDLE);
    m_aktif = GetConsoleMode(m_eski->konsol, &m_eski->kip) != 0;
    if (m_aktif)
        SetConsoleMode(m_eski->konsol, m_eski->kip & ~DWORD(ENABLE_ECHO_INPUT));
#else
    m_aktif = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_eski->durum) == 0;
    if (m_aktif) {
        termios yeni = m_eski->durum;
        yeni.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also drops input that was typed but not yet read.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &yeni);
    }
#endif
}

TYankiKapali::~TYankiKapali()
{
    if (!m_aktif)
        return;
#if defined(Q_OS_WIN)
    SetConsoleMode(m_eski->konsol, m_eski->kip);
#else
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_eski->durum);
#endif
    // The Enter that ended the hidden input was not echoed, so a newline is printed to move the
    // cursor on.
    std::fputc('\n', stderr);
}

} // namespace Platform
