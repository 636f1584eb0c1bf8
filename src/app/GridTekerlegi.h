#pragma once
#include <QObject>

class QWidget;

class QWheelEvent;

// Turns the wheel over any grid of one window into one line per notch; the small steps of a
// touchpad add up to a notch. Installed on the application, it leaves other windows alone.
class TGridTekerlegi : public QObject
{
public:
    explicit TGridTekerlegi(QWidget *pencere);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_pencere;
    int m_birikim = 0;
    bool tekerlek(QObject *o, QWheelEvent *e);
};
