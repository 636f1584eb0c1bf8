/*
 * Paints a footer strip under a QTableView, each column's footer text drawn under that column.
 * Nothing is cached: header resizes and moves, geometry changes, horizontal scrolling, model
 * resets and layout changes only schedule a repaint, and paintEvent works out the positions again
 * from the header. altlikliListe places the list and its footer in one borderless widget.
 */
#include "finance/TGridAltligi.h"
#include "server/GridModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

TGridAltligi::TGridAltligi(QTableView *liste, TGridModel *model, QWidget *parent)
    : QWidget(parent), m_liste(liste), m_model(model)
{
    setObjectName(QStringLiteral("pnlAltlik"));
    QHeaderView *h = liste->horizontalHeader();
    // update only schedules a repaint; several signals together cost one paint.
    const auto yenile = [this] { update(); };
    connect(h, &QHeaderView::sectionResized, this, yenile);
    connect(h, &QHeaderView::sectionMoved, this, yenile);
    connect(h, &QHeaderView::geometriesChanged, this, yenile);
    connect(liste->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenile);
    connect(model, &QAbstractItemModel::modelReset, this, yenile);
    connect(model, &QAbstractItemModel::layoutChanged, this, yenile);
}

QString TGridAltligi::metin(int kolon) const
{
    const TGridColumn &k = m_model->columnAt(kolon);
    // A column without a footer gives an empty text, which paintEvent skips.
    if (k.footer == TFooterKind::None)
        return {};
    // With a caption, the caption and the model's text are joined by one space, e.g. "Toplam" and
    // "12" give "Toplam 12".
    return k.footerCaption.isEmpty() ? m_model->footerText(kolon)
                                     : k.footerCaption + QLatin1Char(' ') + m_model->footerText(kolon);
}

// Height is one text line plus 8 pixels of padding; the width is nominal, since the layout
// stretches the strip.
QSize TGridAltligi::sizeHint() const { return {100, fontMetrics().height() + 8}; }

void TGridAltligi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().windowText().color());
    const QHeaderView *h = m_liste->horizontalHeader();
    // The list is a sibling, not a parent: go through the screen to line up with its columns.
    const int sol = mapFromGlobal(m_liste->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const QString t = metin(i);
        // Hidden columns are skipped, so no text appears where no column is drawn.
        if (t.isEmpty() || h->isSectionHidden(i))
            continue;
        // When the list is scrolled right, the section position goes negative and the text moves
        // left with its column; 3 pixels are kept free on each side.
        const QRect r(sol + h->sectionViewportPosition(i) + 3, 0, h->sectionSize(i) - 6, height());
        // Sums are right-aligned like numbers; every other footer kind is left-aligned.
        const bool sayi = m_model->columnAt(i).footer == TFooterKind::Sum;
        p.drawText(r, Qt::AlignVCenter | (sayi ? Qt::AlignRight : Qt::AlignLeft), t);
    }
}

QWidget *altlikliListe(QWidget *parent, QTableView *liste, TGridModel *model, TGridAltligi **altlik)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The list is reparented into the wrapper; zero margins and spacing keep the footer flush
    // against it.
    liste->setParent(w);
    l->addWidget(liste, 1);
    auto *a = new TGridAltligi(liste, model, w);
    l->addWidget(a);
    // The footer is handed back only when the caller asked for it.
    if (altlik)
        *altlik = a;
    return w;
}
