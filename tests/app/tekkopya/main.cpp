// Test helper: runs the single-instance check the way the program does and reports on stdout.
// "RUN" when it may run (then it waits until stdin closes), "BLOCKED" when it must stop.
// A running copy prints "RAISE <state>" for every request to come to the front, where state is
// the window's state after the request ("normal" or "minimized").
#include "app/CheckPrevious.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
void yaz(const char *s)
{
    std::fprintf(stdout, "%s\n", s);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes (no raise, no runtime dir) are not the test's business.
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t == QtCriticalMsg || t == QtFatalMsg)
            std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    });
    QApplication app(argc, argv);
    CheckPrevious kontrol;
    try {
        if (kontrol.kontrol(1)) {
            yaz("BLOCKED");
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stdout, "ERROR %s\n", e.what());
        return 1;
    }

    // Started minimised, so a request must restore it.
    QWidget pencere;
    pencere.showMinimized();
    kontrol.setAnaPencere(&pencere);
    QObject::connect(&kontrol, &CheckPrevious::oneGetirIstendi, [&pencere] {
        yaz(pencere.isMinimized() ? "RAISE minimized" : "RAISE normal");
    });

    QSocketNotifier girdi(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&girdi, &QSocketNotifier::activated, [&girdi] {
        char buf[256];
        if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) {
            girdi.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    yaz("RUN");
    return QApplication::exec();
}
