/*
 * Paints the four message-window icons into a transparent square pixmap, using only QPainter
 * shapes and a bold centred glyph. The pixmap is sized for the application's device pixel ratio,
 * so it stays sharp on high-density screens.
 */
#include "common/Simgeler.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

void isaretYaz(QPainter &p, const QRectF &alan, const QString &isaret, const QColor &renk)
{
    QFont f = p.font();
    f.setBold(true);
    // The glyph height is 62% of the box height. For example, a 44-pixel box gives qRound(27.28) =
    // 27 pixels.
    f.setPixelSize(qRound(alan.height() * 0.62));
    p.setFont(f);
    p.setPen(renk);
    p.drawText(alan, Qt::AlignCenter, isaret);
}

} // namespace

QPixmap SimgeCiz(TSimge simge, int boyut)
{
    // Without a QGuiApplication the pixmap is drawn at ratio 1.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The backing store has boyut × dpr device pixels, while drawing coordinates stay in logical
    // pixels. For example, 48 at ratio 2 gives 96×96 pixels.
    QPixmap pm(QSize(boyut, boyut) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A 2-pixel margin on every side keeps antialiased edges inside the pixmap. At 48 the area is
    // 44×44, starting at (2,2).
    const QRectF alan(2, 2, boyut - 4, boyut - 4);

    switch (simge) {
    case TSimge::Olumlu: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x9d, 0x4a));
        p.drawEllipse(alan);
        QPen kalem(Qt::white, boyut * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(kalem);
        p.setBrush(Qt::NoBrush);
        QPainterPath tik;
        // The tick's points are fractions of boyut, so the mark scales with the icon size.
        tik.moveTo(boyut * 0.28, boyut * 0.52);
        tik.lineTo(boyut * 0.44, boyut * 0.68);
        tik.lineTo(boyut * 0.73, boyut * 0.36);
        p.drawPath(tik);
        break;
    }
    case TSimge::Dikkat: {
        QPainterPath ucgen;
        // The apex sits 1 pixel below the top of the area and the base 2 pixels above its bottom.
        ucgen.moveTo(alan.center().x(), alan.top() + 1);
        ucgen.lineTo(alan.right(), alan.bottom() - 2);
        ucgen.lineTo(alan.left(), alan.bottom() - 2);
        ucgen.closeSubpath();
        p.setPen(QPen(QColor(0xb0, 0x6d, 0x00), boyut * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xf5, 0xb0, 0x14));
        p.drawPath(ucgen);
        // The glyph box is moved down by 14% of boyut, so the mark sits in the wider lower part of
        // the triangle.
        isaretYaz(p, alan.adjusted(0, boyut * 0.14, 0, 0), QStringLiteral("!"), QColor(0x20, 0x20, 0x20));
        break;
    }
    case TSimge::Uyari:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd1, 0x34, 0x38));
        p.drawEllipse(alan);
        isaretYaz(p, alan, QStringLiteral("!"), Qt::white);
        break;
    case TSimge::Soru:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1e, 0x6f, 0xd0));
        p.drawEllipse(alan);
        isaretYaz(p, alan, QStringLiteral("?"), Qt::white);
        break;
    }
    return pm;
}
