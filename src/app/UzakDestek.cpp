/*
 * Reads the support program's path from the settings file, resolves a relative path against the
 * executable's folder, and starts the program through TEtkilesim. It shows a message when the
 * setting is blank or the program fails to start.
 */
#include "app/UzakDestek.h"
#include "app/metinler.h"
#include "common/Etkilesim.h"
#include "common/Yardimci.h"

#include <QCoreApplication>
#include <QFileInfo>

void uzakDestekBaslat(const QString &ayarDosyasi)
{
    QString program = IniOku(ayarDosyasi, QStringLiteral("Kurulum"), QStringLiteral("DestekProgrami"), QString());
    if (program.trimmed().isEmpty()) {
        MesajGoster(metin::DestekTanimsiz, 1);
        return;
    }
    if (QFileInfo(program).isRelative())
        program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
    if (!TEtkilesim::aktif().programBaslat(program, {}))
        MesajGoster(metin::DestekBaslamadi.arg(QFileInfo(program).fileName()), 1);
}
