#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// A fully read result (static cursor). Copies share the rows; each copy has its own cursor.
class TRecordSet
{
public:
    using Bookmark = qint64;

    TRecordSet();
    TRecordSet(QStringList fields, QVector<QVariant> cells, QVector<bool> dateText = {});

    int fieldCount() const;
    QString fieldName(int column) const;
    const QStringList &fieldNames() const;
    // Column lookup without regard to case; -1 when missing.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }

    // Cursor.
    bool eof() const;
    bool bof() const;
    void first();
    void next();
    void prior();
    void last();
    int recNo() const { return m_row; }
    void setRecNo(int row);

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    bool gotoBookmark(Bookmark b);

    // Current row by field name; throws TDbError for an unknown field or no current row.
    QVariant value(const QString &field) const;
    QString asString(const QString &field) const;
    double asFloat(const QString &field) const;
    qint64 asInteger(const QString &field) const;
    bool asBool(const QString &field) const;
    QDateTime asDateTime(const QString &field) const;
    bool isNull(const QString &field) const;

    // Direct access for grids and exports.
    // Dates the embedded database keeps as ISO text come back as QDateTime.
    QVariant cell(int row, int column) const;
    int findFirst(const QString &field, const QVariant &value) const;

    // Building, used by the readers and the embedded procedures.
    class Builder
    {
    public:
        explicit Builder(QStringList fields);
        void reserve(int rows);
        void addRow(QVector<QVariant> row);
        void addValue(QVariant v); // appends to the current row in column order
        // Marks a column whose text values are ISO dates, converted when read.
        void setDateText(int column);
        TRecordSet finish();

    private:
        QStringList m_fields;
        QVector<QVariant> m_cells;
        QVector<bool> m_dateText;
    };

    struct Data;

private:
    std::shared_ptr<const Data> d;
    int m_row = 0;
    int checkedColumn(const QString &field) const;
};

// Value conversions shared by the record set and the grid.
namespace Deger {
// Integer or floating value (not text, not a date).
bool isNumeric(const QVariant &v);
// "YYYY-MM-DD HH:MM:SS[.zzz]": how the embedded database stores a date and time.
bool isIsoDateText(const QString &s);
double toFloat(const QVariant &v);
qint64 toInteger(const QVariant &v);
bool toBool(const QVariant &v);
QDateTime toDateTime(const QVariant &v);
}
