/*
 * Builds the frame that work-area pages share and the lookups over their inner tabs. The
 * constructor lays out a vertical column topped by a bold title, and subclasses add their widgets
 * to that layout. altSayfalarOlustur fills a tab widget with placeholder pages, and the first tab
 * widget it makes becomes pgc. The caption lookups search every tab widget below the page, while
 * aktifAltSayfa walks down from pgc through nested tabs. liste makes a read-only
 * single-row-selection grid whose own model sets the column widths on its first fill unless widths
 * were already applied.
 */
#include "catalogue/TCalismaSayfasi.h"
#include "server/GridModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Shared note text of every placeholder page.
const QString TCalismaSayfasi::Hazirlaniyor = QStringLiteral("Bu bölüm hazırlanıyor.");

namespace {

// Every tab widget under w, outermost first.
QList<QTabWidget *> sekmeler(const QWidget *w)
{
    return w->findChildren<QTabWidget *>();
}

} // namespace

TCalismaSayfasi::TCalismaSayfasi(const char *ad, const QString &baslik, QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(ad));
    yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(10, 4, 10, 4); // lines count on a 720-line screen
    yerlesim->setSpacing(6);
    lblBaslik = new QLabel(baslik, this);
    lblBaslik->setObjectName(QStringLiteral("lblSayfaBaslik"));
    QFont f = lblBaslik->font();
    f.setBold(true);
    // The title is a quarter larger than the label's default size, for example 9 pt becomes 11.25
    // pt.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    lblBaslik->setFont(f);
    yerlesim->addWidget(lblBaslik);
}

QWidget *TCalismaSayfasi::hazirlaniyorSayfasi(const QString &baslik, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("pnlHazirlaniyor"));
    auto *l = new QVBoxLayout(w);
    // Stretches of 2 above and 3 below place the two labels slightly above the vertical centre.
    l->addStretch(2);
    auto *ad = new QLabel(baslik, w);
    ad->setAlignment(Qt::AlignCenter);
    QFont f = ad->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    ad->setFont(f);
    auto *not_ = new QLabel(Hazirlaniyor, w);
    not_->setObjectName(QStringLiteral("lblHazirlaniyor"));
    not_->setAlignment(Qt::AlignCenter);
    // Disabling the note only greys its text.
    not_->setEnabled(false);
    l->addWidget(ad);
    l->addWidget(not_);
    l->addStretch(3);
    return w;
}

QTableView *TCalismaSayfasi::liste(QWidget *parent, const char *ad, TGridModel **model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(ad));
    // The model is a child of the view, so it is deleted together with the view.
    auto *m = new TGridModel(v);
    v->setModel(m);
    v->setAlternatingRowColors(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setVisible(false);
    v->verticalHeader()->setDefaultSectionSize(22);
    v->horizontalHeader()->setHighlightSections(false);
    // Captions and values are not cut, also where the list's owner never applies the widths
    // itself: the first filling applies them (and from then on every reload widens).
    QObject::connect(m, &QAbstractItemModel::modelReset, v, [m, v] {
        if (!v->property("velunorIcerikGenisligi").toBool()) // set by applyWidths
            m->applyWidths(v);
    });
    // The out-parameter is optional; a null pointer simply isn't written.
    if (model)
        *model = m;
    return v;
}

QTabWidget *TCalismaSayfasi::altSayfalarOlustur(const char *ad, const QStringList &basliklar, QWidget *parent)
{
    // Without a parent the tab widget belongs to the page itself; it isn't added to any layout
    // here, so the caller places it.
    auto *t = new QTabWidget(parent ? parent : this);
    t->setObjectName(QString::fromLatin1(ad));
    t->setDocumentMode(false);
    for (const QString &b : basliklar)
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    // Only the first tab widget made becomes pgc; later ones, such as nested tabs, leave it
    // unchanged, and aktifAltSayfa starts from it.
    if (!pgc)
        pgc = t;
    return t;
}

bool TCalismaSayfasi::altSayfaGoster(const QString &baslik)
{
    // Tab widgets are searched as findChildren returns them; the first tab whose caption matches
    // wins.
    for (QTabWidget *t : sekmeler(this)) {
        for (int i = 0; i < t->count(); ++i) {
            if (t->tabText(i) != baslik)
                continue;
            t->setCurrentIndex(i);
            // Bring the outer tabs that hold it to the front as well.
            for (QWidget *w = t; w && w != this; w = w->parentWidget()) {
                auto *yigin = qobject_cast<QStackedWidget *>(w->parentWidget());
                auto *dis = yigin ? qobject_cast<QTabWidget *>(yigin->parentWidget()) : nullptr;
                if (dis)
                    dis->setCurrentWidget(w);
            }
            return true;
        }
    }
    return false;
}

void TCalismaSayfasi::setAltSayfaGorunur(const QString &baslik, bool gorunur)
{
    // Unlike altSayfaGoster, this changes every tab with the caption, in every tab widget.
    for (QTabWidget *t : sekmeler(this))
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == baslik)
                t->setTabVisible(i, gorunur);
}

bool TCalismaSayfasi::altSayfaGorunur(const QString &baslik) const
{
    // The first matching tab decides; no match gives false, the same answer as a hidden tab.
    for (QTabWidget *t : sekmeler(this))
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == baslik)
                return t->isTabVisible(i);
    return false;
}

QWidget *TCalismaSayfasi::altSayfa(const QString &baslik) const
{
    for (QTabWidget *t : sekmeler(this))
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == baslik)
                return t->widget(i);
    return nullptr;
}

QString TCalismaSayfasi::aktifAltSayfa() const
{
    QString sonuc;
    const QTabWidget *t = pgc;
    // The loop ends when there is no further tab widget or the current one has no tabs (index -1),
    // so the result is empty when pgc is null and otherwise the caption of the deepest current tab
    // reached.
    while (t && t->currentIndex() >= 0) {
        sonuc = t->tabText(t->currentIndex());
        // Nested tabs: the current page may hold another tab widget directly.
        QWidget *sayfa = t->currentWidget();
        auto *ic = qobject_cast<QTabWidget *>(sayfa);
        // If the current page is itself a tab widget, the walk descends into it; otherwise only a
        // direct child tab widget of the page is taken, and none ends the walk.
        t = ic ? ic : sayfa->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
    return sonuc;
}
