/*
 * gridler visits every named QTableView under the root whose model is a TGridModel, and secimler
 * collects the named check boxes marked for saving. oku fills each model's storedWidths from the
 * store and applies them; yaz writes the current widths by field name and keeps storedWidths in
 * step.
 */
#include "app/PencereYerlesimi.h"
#include "server/GridModel.h"

#include <QCheckBox>
#include <QSettings>
#include <QTableView>

namespace {

template <typename F>
void gridler(QWidget *kok, F islem)
{
    for (QTableView *v : kok->findChildren<QTableView *>()) {
        auto *m = qobject_cast<TGridModel *>(v->model());
        // Unnamed grids are skipped because the object name is the group key.
        if (m && !v->objectName().isEmpty())
            islem(v, m);
    }
}

QList<QCheckBox *> secimler(QWidget *kok)
{
    QList<QCheckBox *> l;
    for (QCheckBox *c : kok->findChildren<QCheckBox *>())
        if (c->property(PencereYerlesimi::SaklaOzelligi).toBool() && !c->objectName().isEmpty())
            l.append(c);
    return l;
}

} // namespace

namespace PencereYerlesimi {

void oku(QSettings &depo, QWidget *kok)
{
    gridler(kok, [&depo](QTableView *v, TGridModel *m) {
        depo.beginGroup(QStringLiteral("sutunlar/") + v->objectName());
        for (const QString &alan : depo.childKeys()) {
            const int en = depo.value(alan).toInt();
            // Zero or non-numeric values (toInt gives 0) are ignored.
            if (en > 0)
                m->storedWidths.insert(alan, en);
        }
        depo.endGroup();
        // Applied only when something was stored, so grids without saved widths keep their own
        // defaults.
        if (!m->storedWidths.isEmpty())
            m->applyWidths(v);
    });
    depo.beginGroup(QStringLiteral("secimler"));
    // Only boxes with a saved key are changed; a newly added box keeps its state.
    for (QCheckBox *c : secimler(kok))
        if (depo.contains(c->objectName()))
            c->setChecked(depo.value(c->objectName()).toBool());
    depo.endGroup();
}

void yaz(QSettings &depo, QWidget *kok)
{
    gridler(kok, [&depo](QTableView *v, TGridModel *m) {
        depo.beginGroup(QStringLiteral("sutunlar/") + v->objectName());
        for (int i = 0; i < m->columnCount(); ++i) {
            // Keyed by field and not by column index, so a moved column keeps its width; columns
            // without a field are not saved.
            const QString &alan = m->columnAt(i).field;
            const int en = v->columnWidth(i);
            if (!alan.isEmpty() && en > 0) {
                depo.setValue(alan, en);
                // Keeps the model's widths equal to what was just written, so a later applyWidths
                // restores them.
                m->storedWidths.insert(alan, en);
            }
        }
        depo.endGroup();
    });
    depo.beginGroup(QStringLiteral("secimler"));
    for (QCheckBox *c : secimler(kok))
        depo.setValue(c->objectName(), c->isChecked());
    depo.endGroup();
}

} // namespace PencereYerlesimi
