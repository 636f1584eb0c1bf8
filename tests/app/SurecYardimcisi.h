#pragma once
// Starting the program and the single-instance helper as real processes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace surec {

// Built program file under the build directory (tests/<name> or src/app/<name>).
inline QString programYolu(const QString &altKlasor, const QString &ad)
{
    const QString kok = qEnvironmentVariable("VELUNOR_TEST_BIN_DIR");
    if (!kok.isEmpty())
        return QDir(kok).filePath(altKlasor + QLatin1Char('/') + ad);
    // tests/ beside src/ in the build directory.
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    return d.filePath(altKlasor + QLatin1Char('/') + ad);
}

// A copy of a program file in another folder: a copy there is a different program.
inline QString kopyala(const QString &kaynak, const QString &klasor)
{
    const QString hedef = QDir(klasor).filePath(QFileInfo(kaynak).fileName());
    QFile::remove(hedef);
    if (!QFile::copy(kaynak, hedef))
        return {};
    QFile::setPermissions(hedef, QFile::permissions(kaynak));
    return hedef;
}

// Next line of the process's standard output, or empty when none came.
inline QString satirOku(QProcess &p, int sureMs = 60000)
{
    while (!p.canReadLine()) {
        if (p.state() == QProcess::NotRunning) {
            if (p.bytesAvailable() == 0)
                return {};
            break;
        }
        if (!p.waitForReadyRead(sureMs))
            return p.canReadLine() ? QString() : QString::fromLocal8Bit(p.readAll()).trimmed();
    }
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

} // namespace surec
