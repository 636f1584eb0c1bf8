#include "app/TKayanYazi.h"

#include <QPainter>
#include <QTimer>

TKayanYazi::TKayanYazi(QWidget *parent) : QWidget(parent), m_zaman(new QTimer(this))
{
    setObjectName(QStringLiteral("kayanYazi"));
    m_zaman->setInterval(100);
    connect(m_zaman, &QTimer::timeout, this, &TKayanYazi::adim);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void TKayanYazi::setMetin(const QString &metin)
{
    m_metin = metin;
    setToolTip(metin);
    m_x = width();
    update();
}

// A delay below 10 ms would keep the window busy for a line of text.
void TKayanYazi::setGecikme(int ms) { m_zaman->setInterval(qMax(10, ms)); }
int TKayanYazi::gecikme() const { return m_zaman->interval(); }
void TKayanYazi::baslat() { m_zaman->start(); }
void TKayanYazi::durdur() { m_zaman->stop(); }
bool TKayanYazi::calisiyor() const { return m_zaman->isActive(); }

QSize TKayanYazi::sizeHint() const { return {200, fontMetrics().height() + 6}; }

void TKayanYazi::adim()
{
    m_x -= Adim;
    // Gone at the left: it comes in again from the right.
    if (m_x + fontMetrics().horizontalAdvance(m_metin) < 0)
        m_x = width();
    update();
}

void TKayanYazi::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_x > width())
        m_x = width();
}

// The line it stands in is styled by the theme (colour and weight); the text takes them from there.
void TKayanYazi::paintEvent(QPaintEvent *)
{
    const QWidget *yer = parentWidget() ? parentWidget() : this;
    if (font() != yer->font())
        setFont(yer->font());
    QPainter g(this);
    g.setFont(font());
    g.setPen(yer->palette().color(QPalette::WindowText));
    g.drawText(QRect(m_x, 0, fontMetrics().horizontalAdvance(m_metin) + 4, height()), Qt::AlignVCenter | Qt::AlignLeft,
               m_metin);
}
