#include "server/GridModel.h"
#include "server/Bicim.h"
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>


TGridModel::TGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TGridModel::setColumns(QVector<TGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    rebuildMaps();
    endResetModel();
}

void TGridModel::setColumnVisible(const QString &field, bool visible)
{
    bool changed = false;
    for (TGridColumn &c : m_columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0 && c.visible != visible) {
            c.visible = visible;
            changed = true;
        }
    if (!changed)
        return;
    beginResetModel();
    rebuildMaps();
    endResetModel();
}

void TGridModel::setRecordSet(const TRecordSet &records)
{
    beginResetModel();
    m_records = records;
    rebuildMaps();
    endResetModel();
}

void TGridModel::rebuildMaps()
{
    m_visible.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        m_fieldIndex.append(m_records.fieldIndex(m_columns[i].field));
        if (m_columns[i].visible)
            m_visible.append(i);
    }
}

int TGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_records.recordCount(); }
int TGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_visible.size()); }

const TGridColumn &TGridModel::columnAt(int visibleColumn) const { return m_columns[m_visible[visibleColumn]]; }
int TGridModel::fieldColumn(int visibleColumn) const { return m_fieldIndex[m_visible[visibleColumn]]; }

int TGridModel::visibleColumnOf(const QString &field) const
{
    for (int v = 0; v < m_visible.size(); ++v)
        if (m_columns[m_visible[v]].field.compare(field, Qt::CaseInsensitive) == 0)
            return v;
    return -1;
}

QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.recordCount() || index.column() >= m_visible.size())
        return {};
    const TGridColumn &col = columnAt(index.column());
    const QVariant &v = m_records.cell(index.row(), fieldColumn(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        if (col.iconOnly && !col.icons.isEmpty())
            return {};
        return Bicim::formatValue(v, col.format);
    case Qt::EditRole:
        return v;
    case Qt::DecorationRole:
        if (!col.icons.isEmpty()) {
            auto it = col.icons.constFind(v.toString());
            if (it != col.icons.constEnd())
                return *it;
        }
        return {};
    case Qt::CheckStateRole:
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (col.alignment)
            return int(col.alignment);
        return int((Deger::isNumeric(v) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (col.foreground) {
            const QColor c = col.foreground(m_records, index.row());
            if (c.isValid())
                return c;
        }
        return {};
    case Qt::BackgroundRole:
        if (col.background) {
            const QColor c = col.background(m_records, index.row());
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_visible.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TGridColumn &col = columnAt(section);
    switch (role) {
    case Qt::DisplayRole:
        return col.caption.isEmpty() ? col.field : col.caption;
    case Qt::SizeHintRole:
        return QSize(col.width, 22);
    default:
        return {};
    }
}

QVariant TGridModel::footerValue(int visibleColumn) const
{
    if (visibleColumn < 0 || visibleColumn >= m_visible.size())
        return {};
    const TGridColumn &col = columnAt(visibleColumn);
    const int f = fieldColumn(visibleColumn);
    switch (col.footer) {
    case TFooterKind::None:
        return {};
    case TFooterKind::Count:
        return m_records.recordCount();
    case TFooterKind::Sum: {
        double sum = 0.0;
        for (int r = 0; r < m_records.recordCount(); ++r)
            sum += Deger::toFloat(m_records.cell(r, f));
        return sum;
    }
    }
    return {};
}

QString TGridModel::footerText(int visibleColumn) const
{
    const QVariant v = footerValue(visibleColumn);
    if (!v.isValid())
        return QString();
    const TGridColumn &col = columnAt(visibleColumn);
    if (col.footer == TFooterKind::Count)
        return Bicim::formatValue(v, col.footerFormat);
    return Bicim::formatValue(v, col.footerFormat.isEmpty() ? col.format : col.footerFormat);
}

int TGridModel::captionWidth(const QTableView *view, const QString &caption)
{
    if (caption.trimmed().isEmpty())
        return 0;
    QFont f = view->horizontalHeader()->font();
    f.setBold(true);
    // 6 px padding each side and the section's border, as the window's style sheet draws them.
    return QFontMetrics(f).horizontalAdvance(caption) + 16;
}

namespace {

// Rows measured for a column's values (a long list is not measured to its end), and the most a
// column takes for its values.
constexpr int ContentSampleRows = 100;
constexpr int MaxContentWidth = 420;

// Width the values of a visible column need in the view: the widest of the first rows (text,
// icon and the cell's padding); 0 without rows.
int contentWidth(const TGridModel &m, const QTableView *view, int visibleColumn)
{
    const int rows = qMin(m.rowCount(), ContentSampleRows);
    if (rows == 0 || visibleColumn < 0 || visibleColumn >= m.columnCount())
        return 0;
    const QFontMetrics fm(view->font());
    const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                                : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    int widest = 0;
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = m.index(r, visibleColumn);
        const QString text = m.data(i, Qt::DisplayRole).toString();
        int w = text.isEmpty() ? 0 : fm.horizontalAdvance(text);
        if (m.data(i, Qt::DecorationRole).isValid())
            w += icon + 4;
        widest = qMax(widest, w);
    }
    // The cell's padding on both sides and its grid line, as the style sheet draws them.
    return widest > 0 ? widest + 16 : 0;
}

// Width of a visible column: the stored or defined one, widened for its caption and for its
// values (up to MaxContentWidth).
int neededWidth(const TGridModel &m, const QTableView *view, int v)
{
    const TGridColumn &c = m.columnAt(v);
    const int width = m.storedWidths.value(c.field, c.width);
    const QString caption = m.headerData(v, Qt::Horizontal, Qt::DisplayRole).toString();
    return qMax(qMax(width, TGridModel::captionWidth(view, caption)), qMin(contentWidth(m, view, v), MaxContentWidth));
}

} // namespace

// Besides the header's promise (stored or defined width, never narrower than the caption): as
// wide as the shown values need, the last column filling the view; from then on every reload of
// the rows widens the columns the new values need, and a column the user made wider stays so.
void TGridModel::applyWidths(QTableView *view) const
{
    view->horizontalHeader()->setStretchLastSection(true);
    for (int v = 0; v < m_visible.size(); ++v)
        view->setColumnWidth(v, neededWidth(*this, view, v));
    // New rows may need more room than the ones measured now.
    if (view->property("velunorIcerikGenisligi").toBool())
        return;
    view->setProperty("velunorIcerikGenisligi", true);
    connect(this, &QAbstractItemModel::modelReset, view, [this, view] {
        if (view->model() != this)
            return;
        for (int v = 0; v < m_visible.size(); ++v) {
            const int w = neededWidth(*this, view, v);
            if (view->columnWidth(v) < w)
                view->setColumnWidth(v, w);
        }
    });
}


TGridColumn gridKolonu(const char *alan, const char *baslik, int genislik, const QString &bicim)
{
    TGridColumn k;
    k.field = QString::fromLatin1(alan);
    k.caption = QString::fromUtf8(baslik);
    k.width = genislik;
    k.format = bicim;
    return k;
}
