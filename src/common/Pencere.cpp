#include "common/Pencere.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void EkranOrtala(QWidget *pencere)
{
    if (!pencere)
        return;
    QScreen *ekran = nullptr;
    if (QWidget *aktif = QApplication::activeWindow(); aktif && aktif != pencere)
        ekran = aktif->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    QRect cerceve = pencere->frameGeometry();
    cerceve.moveCenter(ekran->availableGeometry().center());
    pencere->move(cerceve.topLeft());
}
