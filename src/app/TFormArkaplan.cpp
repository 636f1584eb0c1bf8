#include "app/TFormArkaplan.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

TFormArkaplan::TFormArkaplan(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    // Never takes the focus from the dialog it dims for.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    setWindowOpacity(Saydamlik / 255.0);
}

void TFormArkaplan::goster(QWidget *uzerinde)
{
    QScreen *ekran = uzerinde && uzerinde->screen() ? uzerinde->screen() : QGuiApplication::primaryScreen();
    if (ekran)
        setGeometry(ekran->geometry());
    // Without a window manager "maximised" means nothing; the geometry above covers the screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
}

void TFormArkaplan::gizle()
{
    hide();
}
