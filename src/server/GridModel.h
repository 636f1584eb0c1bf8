#pragma once
#include "server/RecordSet.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QVector>
#include <functional>

class QFontMetrics;
class QTableView;

enum class TFooterKind { None, Sum, Count };

// One column of a grid over a record set.
struct TGridColumn
{
    QString field;
    QString caption;
    int width = 80;
    QString format;           // display format, see Bicim
    Qt::Alignment alignment;  // empty: right for numbers, left otherwise
    bool visible = true;
    QHash<QString, QIcon> icons; // value as text -> icon
    bool iconOnly = false;       // show the icon without the text
    // Per-cell colours; an invalid colour leaves the default.
    std::function<QColor(const TRecordSet &, int row)> foreground;
    std::function<QColor(const TRecordSet &, int row)> background;
    TFooterKind footer = TFooterKind::None;
    QString footerFormat; // empty: the column's format
    QString footerCaption; // text shown with the footer value ("Toplam"), on screen and in exports
};

// A column by field, caption (UTF-8), width and display format; the rest at their defaults.
TGridColumn gridKolonu(const char *alan, const char *baslik, int genislik = 80, const QString &bicim = QString());

// The reusable grid model: visible columns of the definitions, rows of the record set.
class TGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TGridModel(QObject *parent = nullptr);

    void setColumns(QVector<TGridColumn> columns);
    const QVector<TGridColumn> &columns() const { return m_columns; }
    void setColumnVisible(const QString &field, bool visible);
    void setRecordSet(const TRecordSet &records);
    const TRecordSet &recordSet() const { return m_records; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Visible column -> its definition and the record set's field index (-1 when missing).
    const TGridColumn &columnAt(int visibleColumn) const;
    int fieldColumn(int visibleColumn) const;
    int visibleColumnOf(const QString &field) const;

    // Footer of a visible column: the sum or count over all rows, raw and formatted.
    QVariant footerValue(int visibleColumn) const;
    QString footerText(int visibleColumn) const;

    // Widths the user left on this workstation (the window's layout store), by field.
    QHash<QString, int> storedWidths;
    // Widths onto a view: the stored width, else the definition's, and never narrower than the
    // caption in the header's bold font, so no caption is cut.
    void applyWidths(QTableView *view) const;
    // Width a caption needs in a header of the view (bold font, padding of the style sheet).
    static int captionWidth(const QTableView *view, const QString &caption);

private:
    QVector<TGridColumn> m_columns;
    QVector<int> m_visible;     // visible column -> definition index
    QVector<int> m_fieldIndex;  // definition index -> record set column
    TRecordSet m_records;
    void rebuildMaps();
};
