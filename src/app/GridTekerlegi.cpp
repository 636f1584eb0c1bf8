/*
 * Handles wheel events only on the viewport of a QTableView in the watched window and scrolls it
 * by single steps; all other events pass on to QObject::eventFilter.
 */
#include "app/GridTekerlegi.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

TGridTekerlegi::TGridTekerlegi(QWidget *pencere) : QObject(pencere), m_pencere(pencere) {}

bool TGridTekerlegi::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Wheel && tekerlek(o, static_cast<QWheelEvent *>(e)))
        return true;
    return QObject::eventFilter(o, e);
}

bool TGridTekerlegi::tekerlek(QObject *o, QWheelEvent *e)
{
    auto *alan = qobject_cast<QWidget *>(o);
    auto *grid = alan ? qobject_cast<QTableView *>(alan->parentWidget()) : nullptr;
    // The wheel event goes to the viewport, whose parent widget is the table itself.
    if (!grid || grid->viewport() != alan || grid->window() != m_pencere)
        return false;
    const QPoint d = e->angleDelta();
    if (d.y() == 0 && d.x() != 0)
        return false; // sideways: as usual
    int adim = 0;     // lines, positive up
    // A zero delta on both axes counts as one line down.
    if (d.y() == 0) {
        adim = -1;
    } else {
        // Touchpad steps add up: 40, 40, then 50 give 80 and no step, then 130, one step up and 10
        // left. The remainder is shared by all grids of the window.
        m_birikim += d.y();
        adim = m_birikim / 120;
        m_birikim %= 120;
    }
    QScrollBar *sb = grid->verticalScrollBar();
    for (int i = 0; i < qAbs(adim); ++i)
        sb->triggerAction(adim > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    e->accept();
    return true;
}
