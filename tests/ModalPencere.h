#pragma once
// Driving a modal window in a test without blocking it.
#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `islem` on the modal dialog of type T that `calis` opens, then closes it if it is still
// open. False when no such dialog came up.
template <class T>
inline bool pencereyle(const std::function<void(T &)> &islem, const std::function<void()> &calis)
{
    bool acildi = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d)
            return;
        acildi = true;
        islem(*d);
        if (d->isVisible())
            d->reject();
    });
    calis();
    QCoreApplication::processEvents();
    return acildi;
}
