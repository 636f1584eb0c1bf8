/*
 * Tracks open modal dialogs while acik is set. Every modal window newly shown is appended and
 * passed to basladi, its Hide removes it, and bitti runs when the list becomes empty.
 */
#include "app/ModalIzleyici.h"

#include <QDialog>
#include <QEvent>

TModalIzleyici::TModalIzleyici(QObject *parent, std::function<void(QWidget *)> basladi, std::function<void()> bitti)
    : QObject(parent), m_basladi(std::move(basladi)), m_bitti(std::move(bitti))
{
}

bool TModalIzleyici::eventFilter(QObject *o, QEvent *e)
{
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && acik && o->isWidgetType()) {
        auto *d = qobject_cast<QDialog *>(o);
        if (d && d->isWindow() && d->isModal())
            degisti(d, e->type() == QEvent::Show);
    }
    return QObject::eventFilter(o, e);
}

void TModalIzleyici::degisti(QDialog *d, bool acildi)
{
    // Destroyed dialogs are dropped first, so one deleted without a Hide cannot keep the list from
    // emptying.
    m_modaller.removeAll(nullptr);
    if (acildi) {
        if (m_modaller.contains(d))
            return;
        m_modaller.append(d);
        m_basladi(d);
    } else {
        // The Hide of a dialog that is not listed, such as one shown before acik was set, changes
        // nothing.
        if (!m_modaller.removeAll(d))
            return;
        if (m_modaller.isEmpty())
            m_bitti();
    }
}
