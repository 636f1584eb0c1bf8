/*
 * Draws the main window's button pictures in code rather than loading image files. ciz draws each
 * TAnaSimge in 64-unit coordinates. boya scales that drawing to the requested pixel size on a
 * transparent pixmap. anaPencereSimgesi collects six sizes into one QIcon. TKalem switches the
 * painter between outline only and outline with its current fill, and cases set dolgu before
 * calling dolu.
 */
#include "app/AnaPencereSimgeleri.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn on a 64 x 64 grid: a dark outline and a soft fill in the accent colour of the button.
const QColor Cizgi(0x3b, 0x28, 0x0e);

// Holds a reference to the painter, so it lives only inside ciz. The default width of 4.5 is in
// grid units and shrinks with the scale: at 16 px it is 4.5 × 16 / 64, about 1.1 px.
struct TKalem
{
    QPainter &g;
    QColor dolgu;
    void cizgi(qreal kalinlik = 4.5)
    {
        g.setPen(QPen(Cizgi, kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
    }
    void dolu(qreal kalinlik = 4.5)
    {
        g.setPen(QPen(Cizgi, kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(dolgu);
    }
};

// There is no default branch, so a TAnaSimge without a case leaves the pixmap fully transparent.
void ciz(TAnaSimge s, QPainter &g)
{
    // This starts with translucent white; each case below sets its own colour before its first
    // dolu.
    TKalem k{g, QColor(0xff, 0xff, 0xff, 200)};
    switch (s) {
    case TAnaSimge::Arama:
        k.dolgu = QColor(0xd9, 0xec, 0xff);
        k.dolu();
        g.drawEllipse(QRectF(8, 8, 34, 34));
        k.cizgi(8);
        g.drawLine(QPointF(38, 38), QPointF(56, 56));
        break;
    case TAnaSimge::Sepet: {
        k.dolgu = QColor(0xff, 0xd9, 0x8a);
        k.dolu();
        QPolygonF p{{10, 22}, {54, 22}, {48, 48}, {16, 48}};
        g.drawPolygon(p);
        k.cizgi();
        g.drawLine(QPointF(4, 14), QPointF(12, 14));
        g.drawLine(QPointF(12, 14), QPointF(16, 22));
        g.drawLine(QPointF(26, 22), QPointF(28, 48));
        g.drawLine(QPointF(38, 22), QPointF(36, 48));
        // The wheels are filled in the outline colour while the pen from cizgi stays, so they read
        // as solid dots.
        g.setBrush(Cizgi);
        g.drawEllipse(QPointF(20, 56), 3.5, 3.5);
        g.drawEllipse(QPointF(44, 56), 3.5, 3.5);
        break;
    }
    case TAnaSimge::Siparis:
        k.dolgu = QColor(0xff, 0xff, 0xff);
        k.dolu();
        g.drawRoundedRect(QRectF(12, 6, 40, 52), 4, 4);
        k.cizgi(4);
        for (int y : {20, 30, 40})
            g.drawLine(QPointF(20, y), QPointF(44, y));
        g.drawLine(QPointF(20, 50), QPointF(34, 50));
        break;
    case TAnaSimge::Stok: {
        k.dolgu = QColor(0xe8, 0xc0, 0x86);
        k.dolu();
        QPolygonF ust{{32, 6}, {56, 18}, {32, 30}, {8, 18}};
        g.drawPolygon(ust);
        k.dolgu = QColor(0xd2, 0x9d, 0x58);
        k.dolu();
        g.drawPolygon(QPolygonF{{8, 18}, {32, 30}, {32, 58}, {8, 46}});
        k.dolgu = QColor(0xbb, 0x84, 0x40);
        k.dolu();
        g.drawPolygon(QPolygonF{{56, 18}, {32, 30}, {32, 58}, {56, 46}});
        break;
    }
    case TAnaSimge::Finans: {
        k.dolgu = QColor(0xff, 0xd5, 0x4a);
        k.dolu();
        g.drawEllipse(QRectF(8, 8, 48, 48));
        k.cizgi(4.5);
        // Lira sign.
        g.drawLine(QPointF(27, 16), QPointF(27, 46));
        g.drawLine(QPointF(20, 29), QPointF(36, 24));
        g.drawLine(QPointF(20, 37), QPointF(36, 32));
        QPainterPath yay;
        yay.moveTo(27, 46);
        yay.quadTo(44, 46, 44, 32);
        g.drawPath(yay);
        break;
    }
    case TAnaSimge::Katalog:
        k.dolgu = QColor(0xc8, 0xe6, 0xc9);
        k.dolu();
        g.drawRoundedRect(QRectF(8, 10, 22, 46), 2, 2);
        k.dolgu = QColor(0xa5, 0xd6, 0xa7);
        k.dolu();
        g.drawRoundedRect(QRectF(34, 10, 22, 46), 2, 2);
        k.cizgi(3.5);
        g.drawLine(QPointF(13, 20), QPointF(25, 20));
        g.drawLine(QPointF(39, 20), QPointF(51, 20));
        break;
    case TAnaSimge::Repxpert:
        k.dolgu = QColor(0xbb, 0xde, 0xfb);
        k.dolu();
        g.drawEllipse(QRectF(8, 8, 48, 48));
        k.cizgi(3.5);
        g.drawEllipse(QRectF(22, 8, 20, 48));
        g.drawLine(QPointF(8, 32), QPointF(56, 32));
        g.drawLine(QPointF(13, 20), QPointF(51, 20));
        g.drawLine(QPointF(13, 44), QPointF(51, 44));
        break;
    case TAnaSimge::Kampanya:
    case TAnaSimge::OemFiyat: {
        // Both icons share the tag shape and differ only in fill colour.
        k.dolgu = s == TAnaSimge::Kampanya ? QColor(0xff, 0xab, 0x91) : QColor(0xff, 0xe0, 0x82);
        k.dolu();
        QPolygonF p{{8, 8}, {30, 8}, {58, 36}, {36, 58}, {8, 30}};
        g.drawPolygon(p);
        g.setBrush(Cizgi);
        g.drawEllipse(QPointF(20, 20), 4, 4);
        break;
    }
    case TAnaSimge::Plasiyer:
        k.dolgu = QColor(0xff, 0xe0, 0xb2);
        k.dolu();
        g.drawEllipse(QRectF(20, 6, 24, 24));
        k.dolgu = QColor(0x90, 0xca, 0xf9);
        k.dolu();
        // Angles are in sixteenths of a degree, so 180 * 16 is the upper half. The rectangle
        // reaches y 78, but the chord spans only y 34 to 56, inside the grid.
        g.drawChord(QRectF(8, 34, 48, 44), 0, 180 * 16);
        break;
    case TAnaSimge::SatisDestek:
        k.cizgi(5);
        g.drawArc(QRectF(10, 8, 44, 44), 0, 180 * 16);
        k.dolgu = QColor(0xb3, 0x9d, 0xdb);
        k.dolu();
        g.drawRoundedRect(QRectF(6, 28, 12, 20), 4, 4);
        g.drawRoundedRect(QRectF(46, 28, 12, 20), 4, 4);
        k.cizgi(4);
        // This starts at 270 degrees, the bottom, and sweeps 90 degrees counter-clockwise to the
        // right side, forming the microphone wire.
        g.drawArc(QRectF(22, 36, 30, 22), 270 * 16, 90 * 16);
        break;
    case TAnaSimge::SanalPos:
        k.dolgu = QColor(0xa5, 0xd6, 0xa7);
        k.dolu();
        g.drawRoundedRect(QRectF(6, 14, 52, 36), 5, 5);
        // With no pen, the stripe has no outline; cizgi sets the pen again before the next line.
        g.setPen(Qt::NoPen);
        g.setBrush(Cizgi);
        g.drawRect(QRectF(6, 22, 52, 7));
        k.cizgi(4);
        g.drawLine(QPointF(14, 40), QPointF(28, 40));
        break;
    case TAnaSimge::IstekOneri: {
        k.dolgu = QColor(0xff, 0xf5, 0x9d);
        k.dolu();
        QPainterPath p;
        p.addRoundedRect(QRectF(6, 8, 52, 38), 8, 8);
        p.moveTo(18, 46);
        p.lineTo(14, 58);
        p.lineTo(30, 46);
        // simplified merges the speech tail into the rounded box, so the outline runs around the
        // union without a line where they overlap.
        g.drawPath(p.simplified());
        k.cizgi(4);
        g.drawLine(QPointF(16, 22), QPointF(48, 22));
        g.drawLine(QPointF(16, 32), QPointF(38, 32));
        break;
    }
    case TAnaSimge::Yardim: {
        k.dolgu = QColor(0xbb, 0xde, 0xfb);
        k.dolu();
        g.drawEllipse(QRectF(6, 6, 52, 52));
        k.cizgi(5.5);
        QPainterPath p;
        p.moveTo(24, 24);
        p.cubicTo(24, 12, 42, 12, 42, 24);
        p.cubicTo(42, 32, 32, 31, 32, 40);
        g.drawPath(p);
        g.setBrush(Cizgi);
        g.setPen(Qt::NoPen);
        g.drawEllipse(QPointF(32, 49), 3.5, 3.5);
        break;
    }
    case TAnaSimge::UzakYardim:
        k.dolgu = QColor(0xb2, 0xeb, 0xf2);
        k.dolu();
        g.drawRoundedRect(QRectF(6, 8, 52, 36), 4, 4);
        k.cizgi(5);
        g.drawLine(QPointF(32, 44), QPointF(32, 54));
        g.drawLine(QPointF(20, 56), QPointF(44, 56));
        k.cizgi(4);
        g.drawLine(QPointF(22, 26), QPointF(42, 26));
        g.drawLine(QPointF(36, 20), QPointF(42, 26));
        g.drawLine(QPointF(36, 32), QPointF(42, 26));
        break;
    case TAnaSimge::Sifre:
        k.dolgu = QColor(0xff, 0xd5, 0x4a);
        k.dolu();
        g.drawEllipse(QRectF(6, 18, 26, 26));
        k.cizgi(6);
        g.drawLine(QPointF(32, 31), QPointF(58, 31));
        g.drawLine(QPointF(50, 31), QPointF(50, 42));
        g.drawLine(QPointF(42, 31), QPointF(42, 40));
        break;
    case TAnaSimge::TakipDenetle: {
        k.dolgu = QColor(0xff, 0xff, 0xff);
        k.dolu();
        g.drawRoundedRect(QRectF(10, 6, 44, 52), 4, 4);
        k.cizgi(5);
        QPainterPath tik;
        tik.moveTo(20, 32);
        tik.lineTo(29, 41);
        tik.lineTo(45, 21);
        g.drawPath(tik);
        break;
    }
    case TAnaSimge::Kisayol:
        k.dolgu = QColor(0xee, 0xee, 0xee);
        k.dolu();
        g.drawRoundedRect(QRectF(4, 16, 56, 34), 5, 5);
        g.setPen(Qt::NoPen);
        g.setBrush(Cizgi);
        for (int x : {12, 22, 32, 42})
            g.drawRect(QRectF(x, 23, 7, 6));
        for (int x : {12, 22, 32, 42})
            g.drawRect(QRectF(x + 3, 32, 7, 6));
        g.drawRect(QRectF(18, 41, 28, 4));
        break;
    case TAnaSimge::Vade:
        k.dolgu = QColor(0xff, 0xff, 0xff);
        k.dolu();
        g.drawRoundedRect(QRectF(6, 10, 52, 46), 5, 5);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xd8, 0x43, 0x15));
        // Inset 2.5 units from the box's 6, 10 corner so the 4.5-wide outline, 2.25 on each side,
        // stays visible around the red band.
        g.drawRect(QRectF(8.5, 12.5, 47, 10));
        k.cizgi(5);
        g.drawLine(QPointF(20, 5), QPointF(20, 14));
        g.drawLine(QPointF(44, 5), QPointF(44, 14));
        g.setPen(Qt::NoPen);
        g.setBrush(Cizgi);
        for (int y : {30, 42})
            for (int x : {15, 27, 39})
                g.drawRect(QRectF(x, y, 8, 7));
        break;
    }
}

QPixmap boya(TAnaSimge s, int boyut)
{
    // The fill is needed because a new QPixmap's contents are undefined, and the icons rely on a
    // transparent background.
    QPixmap p(boyut, boyut);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // This maps the 64-unit grid onto the pixmap; for 32 px the factor is 0.5, so the point 64
    // lands at 32.
    g.scale(boyut / 64.0, boyut / 64.0);
    ciz(s, g);
    return p;
}

} // namespace

QIcon anaPencereSimgesi(TAnaSimge simge)
{
    QIcon i;
    // Each size is drawn separately rather than scaled from one bitmap. Sizes not in the list,
    // such as the 18 px of some toolbars, are served by QIcon from these pixmaps.
    for (int b : {16, 20, 24, 32, 48, 64})
        i.addPixmap(boya(simge, b));
    return i;
}
