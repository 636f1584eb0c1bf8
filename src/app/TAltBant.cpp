/*
 * Builds the footer strip: a scaled picture label filling the width, with two arrow buttons placed
 * by hand over it rather than in the layout. The strip watches its parent's resizes to choose
 * between two heights. Its own resize moves the arrows to the right end on wide strips and keeps
 * them above the picture.
 */
#include "app/TAltBant.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

TAltBant::TAltBant(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFooter"));
    setFixedHeight(Yukseklik);
    auto *footer = new QHBoxLayout(this);
    footer->setContentsMargins(0, 0, 0, 0);
    imgFooter = new QLabel(this);
    imgFooter->setObjectName(QStringLiteral("imgFooter"));
    imgFooter->setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    imgFooter->setScaledContents(true);
    imgFooter->setMinimumWidth(1);
    footer->addWidget(imgFooter);
    auto ok = [this](QToolButton *&b, const char *ad, Qt::ArrowType yon, const QString &ipucu, int x) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setArrowType(yon);
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        b->setFixedSize(22, 22);
        // (Yukseklik - 22) / 2 centres the 22-pixel button in the full strip height.
        b->move(x, (Yukseklik - 22) / 2);
    };
    ok(btnFooterGeri, "btnFooterGeri", Qt::LeftArrow, QStringLiteral("Geri"), 4);
    ok(btnFooterIleri, "btnFooterIleri", Qt::RightArrow, QStringLiteral("İleri"), 28);
    // The parent's resizes drive the strip's height; see eventFilter.
    if (parent)
        parent->installEventFilter(this);
}

bool TAltBant::eventFilter(QObject *o, QEvent *e)
{
    if (o == parent() && e->type() == QEvent::Resize)
        setFixedHeight(static_cast<QWidget *>(o)->height() >= DusukAlan ? Yukseklik : DusukYukseklik);
    return QWidget::eventFilter(o, e);
}

void TAltBant::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // At 900 pixels or wider the buttons sit 64 and 40 pixels from the right edge, leaving a
    // 2-pixel gap. Narrower resizes leave them where they were.
    if (width() >= 900) {
        const int y = (height() - btnFooterGeri->height()) / 2;
        btnFooterGeri->move(width() - 64, y);
        btnFooterIleri->move(width() - 40, y);
    }
    // They are raised on every resize so they stay above the picture label that the layout
    // stretches under them.
    btnFooterGeri->raise();
    btnFooterIleri->raise();
}
