/*
 * Shows a frameless, always-on-top desktop alert with the title "Uyari (count)", a warning icon
 * and the message, then deletes itself once closed. PopupMessage creates it and calls goster,
 * which places it with yerlestir and uyariYeri at the bottom right of the screen, clear of visible
 * buttons of the parent's window. A single timer then drives the phases Giris (fade in), Gosterim
 * (display) and Cikis (fade out) in tmrAlertTimer. Hovering holds the alert at full opacity, and
 * leaving restarts the display period. A left click closes it and emits tiklandi; bitir ensures
 * the closing happens only once.
 */
#include "app/TfrmPopupMessage.h"

#include "common/Simgeler.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Title pattern: with a count of 3 it yields "Uyari (3)".
const QString BaslikBicimi = QStringLiteral("%1 (%2)");
const QString Uyari = QStringLiteral("Uyari");

// Genislik is the fixed width in pixels. EkranKenari is the gap kept from the screen edges, and
// BaslikYukseklik is the height of the title band that paintEvent draws.
constexpr int Genislik = 330;
constexpr int EkranKenari = 8;
constexpr int BaslikYukseklik = 26;

} // namespace

TfrmPopupMessage::TfrmPopupMessage(const QString &sMessage, int iCount, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmPopupMessage"));
    // The alert frees itself when bitir closes it, so the pointer returned by PopupMessage must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // An alert must not take the keyboard from the window the user types in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(Genislik);

    lblBaslik = new QLabel(BaslikBicimi.arg(Uyari).arg(iCount), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setFixedHeight(BaslikYukseklik);
    QFont kalin = lblBaslik->font();
    kalin.setBold(true);
    lblBaslik->setFont(kalin);
    QPalette beyaz = lblBaslik->palette();
    beyaz.setColor(QPalette::WindowText, Qt::white);
    lblBaslik->setPalette(beyaz);

    btnKapat = new QToolButton(this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setText(QStringLiteral("\u2715"));
    btnKapat->setAutoRaise(true);
    btnKapat->setFocusPolicy(Qt::NoFocus);
    btnKapat->setCursor(Qt::ArrowCursor);
    btnKapat->setPalette(beyaz);
    btnKapat->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; padding: 0 4px; }"
                                           "QToolButton:hover { background: rgba(255,255,255,40); }"));
    // The close button takes the mouse release itself, so closing this way never emits tiklandi.
    connect(btnKapat, &QToolButton::clicked, this, &TfrmPopupMessage::bitir);

    imgUyari = new QLabel(this);
    imgUyari->setObjectName(QStringLiteral("imgUyari"));
    imgUyari->setPixmap(SimgeCiz(TSimge::Dikkat, 40));
    imgUyari->setFixedSize(40, 40);

    lblMesaj = new QLabel(sMessage, this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Plain text, so markup in the message is shown as written.
    lblMesaj->setTextFormat(Qt::PlainText);
    lblMesaj->setWordWrap(true);
    lblMesaj->setMinimumHeight(40);

    auto *ust = new QHBoxLayout;
    ust->setContentsMargins(10, 0, 4, 0);
    ust->addWidget(lblBaslik, 1);
    ust->addWidget(btnKapat);

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(12, 10, 12, 12);
    govde->setSpacing(12);
    govde->addWidget(imgUyari, 0, Qt::AlignTop);
    govde->addWidget(lblMesaj, 1);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(1, 1, 1, 1);
    kok->setSpacing(0);
    kok->addLayout(ust);
    kok->addLayout(govde);

    tmrAlert = new QTimer(this);
    tmrAlert->setObjectName(QStringLiteral("tmrAlert"));
    connect(tmrAlert, &QTimer::timeout, this, &TfrmPopupMessage::tmrAlertTimer);
}

TfrmPopupMessage *TfrmPopupMessage::PopupMessage(const QString &sMessage, int iCount, QWidget *parent)
{
    auto *p = new TfrmPopupMessage(sMessage, iCount, parent);
    p->goster();
    return p;
}

void TfrmPopupMessage::yerlestir()
{
    adjustSize();
    // Uses the parent's screen, else the primary screen; with neither, the alert is shown wherever
    // it already stands.
    QScreen *ekran = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    move(uyariYeri(alan, size(), parentWidget() ? parentWidget()->window() : nullptr));
}

// Example: available area x 0..1919, y 0..1039, alert 330×100. Then x = 1919 − 330 + 1 − 8 = 1582
// and enAlt = 1039 − 100 + 1 − 8 = 932. The search moves up 4 px at a time down to top + 8; if
// every place overlaps a button, it falls back to the bottom corner.
QPoint TfrmPopupMessage::uyariYeri(const QRect &alan, const QSize &boy, const QWidget *pencere)
{
    // The corner of the screen, unless a button of the window stands there ("Tüm Sepeti Sil" of
    // the basket, at the bottom right of a maximised window): then up the right edge to the
    // first place that covers none.
    QList<QRect> dugmeler;
    if (pencere) {
        // Counts only buttons that are visible and belong to that same top-level window; hidden
        // pages and child windows are ignored.
        for (const QAbstractButton *b : pencere->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(pencere) && b->isVisible() && b->window() == pencere)
                dugmeler.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
    }
    const int x = alan.right() - boy.width() + 1 - EkranKenari;
    const int enAlt = alan.bottom() - boy.height() + 1 - EkranKenari;
    for (int y = enAlt; y >= alan.top() + EkranKenari; y -= 4) {
        const QRect yer(QPoint(x, y), boy);
        if (std::none_of(dugmeler.cbegin(), dugmeler.cend(), [&yer](const QRect &d) { return d.intersects(yer); }))
            return yer.topLeft();
    }
    return {x, enAlt};
}

void TfrmPopupMessage::goster()
{
    yerlestir();
    m_asama = Asama::Giris;
    m_adim = 0;
    // Starts fully transparent; each Giris tick raises the opacity by one step.
    setWindowOpacity(0.0);
    show();
    tmrAlert->setSingleShot(false);
    tmrAlert->start(GirisAralik);
}

void TfrmPopupMessage::tmrAlertTimer()
{
    switch (m_asama) {
    case Asama::Giris:
        ++m_adim;
        // Opacity is m_adim / GirisAdim, reaching 1.0 on the last step. Then a single shot of
        // GosterimSure times the display phase.
        setWindowOpacity(qreal(m_adim) / GirisAdim);
        if (m_adim >= GirisAdim) {
            m_asama = Asama::Gosterim;
            tmrAlert->setSingleShot(true);
            tmrAlert->start(GosterimSure);
        }
        break;
    case Asama::Gosterim:
        // The user is about to click it: stay until the pointer leaves.
        if (underMouse()) {
            tmrAlert->stop();
            break;
        }
        m_asama = Asama::Cikis;
        m_adim = 0;
        tmrAlert->setSingleShot(false);
        tmrAlert->start(CikisAralik);
        break;
    case Asama::Cikis:
        ++m_adim;
        // Opacity falls from (CikisAdim − 1) / CikisAdim down to 0, so with CikisAdim of 10 the
        // first step gives 0.9.
        setWindowOpacity(qreal(CikisAdim - m_adim) / CikisAdim);
        if (m_adim >= CikisAdim)
            bitir();
        break;
    case Asama::Hazir:
    case Asama::Bitti:
        tmrAlert->stop();
        break;
    }
}

void TfrmPopupMessage::bitir()
{
    // A second call, such as the button during a fade or a click after the timer, does nothing.
    if (m_asama == Asama::Bitti)
        return;
    m_asama = Asama::Bitti;
    tmrAlert->stop();
    close();
}

void TfrmPopupMessage::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the alert, such as a press dragged off it, is passed on and not counted as
    // a click.
    if (e->button() != Qt::LeftButton || m_asama == Asama::Bitti || !rect().contains(e->position().toPoint())) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // bitir runs before the signal, so handlers of tiklandi find the alert already finishing.
    bitir();
    Q_EMIT tiklandi();
}

void TfrmPopupMessage::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    // Entering during the fade-out cancels it: back to full opacity in Gosterim with the timer
    // stopped. Entering during the fade-in changes nothing.
    if (m_asama == Asama::Gosterim || m_asama == Asama::Cikis) {
        m_asama = Asama::Gosterim;
        setWindowOpacity(1.0);
        tmrAlert->stop();
    }
}

void TfrmPopupMessage::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    // Restarts only a timer that hover stopped, so a running display period is not reset.
    if (m_asama == Asama::Gosterim && !tmrAlert->isActive()) {
        tmrAlert->setSingleShot(true);
        tmrAlert->start(GosterimSure);
    }
}

void TfrmPopupMessage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect tum = rect();
    // Light body, a gradient title band one pixel taller than BaslikYukseklik, and a one-pixel
    // border in the title's dark colour.
    p.fillRect(tum, QColor(0xfb, 0xfc, 0xfd));
    QLinearGradient g(0, 0, tum.width(), 0);
    g.setColorAt(0, QColor(0x00, 0x35, 0x6a));
    g.setColorAt(1, QColor(0x1f, 0x6f, 0xb8));
    p.fillRect(QRect(0, 0, tum.width(), BaslikYukseklik + 1), g);
    p.setPen(QColor(0x00, 0x35, 0x6a));
    p.drawRect(tum.adjusted(0, 0, -1, -1));
}
