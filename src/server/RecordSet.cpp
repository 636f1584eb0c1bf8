/*
 * Holds a fully read query result as one flat, row-major vector of cells inside an immutable Data
 * block that copies share through a shared_ptr, while each TRecordSet keeps its own cursor in
 * m_row. Builder collects cells row by row, pads a partial last row and passes fields, cells and
 * per-column date-text flags to the constructor, which builds the upper-case name index and the
 * row count. The by-name readers go through checkedColumn, which throws TDbError, and then cell(),
 * which turns ISO text in flagged columns into QDateTime when it is read. The Deger functions
 * convert a QVariant to a number, a boolean or a date-time, giving zero, false or an invalid value
 * for null or unparsable input.
 */
#include "server/RecordSet.h"
#include "server/DbError.h"
#include <QHash>
#include <cmath>

struct TRecordSet::Data
{
    QStringList fields;
    QHash<QString, int> index; // upper-case name -> column
    QVector<QVariant> cells;   // row-major
    // The constructor forces this to one flag per field, so cell() can index it with any valid
    // column.
    QVector<bool> dateText;    // per column: ISO text read as a date
    int rows = 0;
};

namespace {
// One shared empty block, so a default-constructed set has zero fields and rows and allocates
// nothing.
const std::shared_ptr<const TRecordSet::Data> &emptyData()
{
    static const std::shared_ptr<const TRecordSet::Data> e = std::make_shared<TRecordSet::Data>();
    return e;
}
const QVariant &nullVariant()
{
    static const QVariant v;
    return v;
}
} // namespace

TRecordSet::TRecordSet() : d(emptyData()) {}

TRecordSet::TRecordSet(QStringList fields, QVector<QVariant> cells, QVector<bool> dateText)
{
    auto data = std::make_shared<Data>();
    // Resized while fields is still intact, because fields is moved from on the next lines; short
    // flag lists are padded with false and long ones are cut.
    dateText.resize(fields.size());
    data->dateText = std::move(dateText);
    data->fields = std::move(fields);
    for (int i = 0; i < data->fields.size(); ++i) {
        const QString key = data->fields[i].toUpper();
        if (!data->index.contains(key)) // the first of two equal names wins, as on the server
            data->index.insert(key, i);
    }
    data->cells = std::move(cells);
    // Counts whole rows only: 3 fields and 7 cells give 2 rows, and the seventh cell can't be
    // reached. Builder::finish pads, so built sets always divide evenly.
    data->rows = data->fields.isEmpty() ? 0 : int(data->cells.size() / data->fields.size());
    d = std::move(data);
}

int TRecordSet::fieldCount() const { return int(d->fields.size()); }
QString TRecordSet::fieldName(int column) const { return d->fields.value(column); }
const QStringList &TRecordSet::fieldNames() const { return d->fields; }
int TRecordSet::fieldIndex(const QString &name) const { return d->index.value(name.toUpper(), -1); }
int TRecordSet::recordCount() const { return d->rows; }

// Together with next(), prior() and setRecNo(), the cursor stays in -1..rows, where -1 is before
// the first row and rows is past the last.
bool TRecordSet::eof() const { return m_row >= d->rows; }
bool TRecordSet::bof() const { return m_row < 0 || d->rows == 0; }
void TRecordSet::first() { m_row = 0; }
void TRecordSet::next()
{
    if (m_row < d->rows)
        ++m_row;
}
void TRecordSet::prior()
{
    if (m_row >= 0)
        --m_row;
}
// An empty set gets 0, which eof() reports as past the end.
void TRecordSet::last() { m_row = d->rows > 0 ? d->rows - 1 : 0; }
void TRecordSet::setRecNo(int row) { m_row = qBound(-1, row, d->rows); }

TRecordSet::Bookmark TRecordSet::bookmark() const { return m_row; }
// A bookmark is the row index itself. Because rows are shared and never change, a bookmark taken
// on one copy is valid on any other copy.
bool TRecordSet::bookmarkValid(Bookmark b) const { return b >= 0 && b < d->rows; }
bool TRecordSet::gotoBookmark(Bookmark b)
{
    if (!bookmarkValid(b))
        return false;
    m_row = int(b);
    return true;
}

int TRecordSet::checkedColumn(const QString &field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw TDbError(QStringLiteral("Alan okuma"), QString(), QStringLiteral("Alan bulunamadı: %1").arg(field));
    // This is checked after the name, so an unknown field is reported even when the cursor is off
    // the rows.
    if (m_row < 0 || m_row >= d->rows)
        throw TDbError(QStringLiteral("Alan okuma"), QString(), QStringLiteral("Kayıt yok: %1").arg(field));
    return c;
}

QVariant TRecordSet::value(const QString &field) const { return cell(m_row, checkedColumn(field)); }
QString TRecordSet::asString(const QString &field) const
{
    const QVariant v = value(field);
    // This also covers date text that cell() has already converted; milliseconds are dropped.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}
double TRecordSet::asFloat(const QString &field) const { return Deger::toFloat(value(field)); }
qint64 TRecordSet::asInteger(const QString &field) const { return Deger::toInteger(value(field)); }
bool TRecordSet::asBool(const QString &field) const { return Deger::toBool(value(field)); }
QDateTime TRecordSet::asDateTime(const QString &field) const { return Deger::toDateTime(value(field)); }
bool TRecordSet::isNull(const QString &field) const { return value(field).isNull(); }

QVariant TRecordSet::cell(int row, int column) const
{
    if (row < 0 || row >= d->rows || column < 0 || column >= d->fields.size())
        return nullVariant();
    // The qsizetype product keeps row * fieldCount from overflowing int on large sets.
    const QVariant &v = d->cells[qsizetype(row) * d->fields.size() + column];
    // Converted on access: building a local date and time costs a time-zone lookup, too much
    // for every row of a large list when only the visible ones are shown.
    if (d->dateText[column] && v.typeId() == QMetaType::QString && Deger::isIsoDateText(v.toString()))
        return Deger::toDateTime(v);
    return v;
}

int TRecordSet::findFirst(const QString &field, const QVariant &value) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        return -1;
    // Compares through cell(), so a date-text column matches a QDateTime value. The cursor is not
    // moved.
    for (int r = 0; r < d->rows; ++r)
        if (cell(r, c) == value)
            return r;
    return -1;
}

TRecordSet::Builder::Builder(QStringList fields) : m_fields(std::move(fields)) {}
void TRecordSet::Builder::reserve(int rows) { m_cells.reserve(qsizetype(rows) * m_fields.size()); }
void TRecordSet::Builder::addRow(QVector<QVariant> row)
{
    // Short rows are padded with null and long rows are cut, so each row starts at a multiple of
    // the field count.
    row.resize(m_fields.size());
    m_cells.append(std::move(row));
}
void TRecordSet::Builder::addValue(QVariant v) { m_cells.append(std::move(v)); }
void TRecordSet::Builder::setDateText(int column)
{
    m_dateText.resize(m_fields.size());
    if (column >= 0 && column < m_dateText.size())
        m_dateText[column] = true;
}
TRecordSet TRecordSet::Builder::finish()
{
    if (!m_fields.isEmpty())
        m_cells.resize(m_cells.size() + (m_fields.size() - m_cells.size() % m_fields.size()) % m_fields.size());
    return TRecordSet(std::move(m_fields), std::move(m_cells), std::move(m_dateText));
}

namespace Deger {

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isIsoDateText(const QString &s)
{
    // Only the length (19, or 23 with milliseconds), the separator positions and three digit
    // positions are checked, not the full text.
    return (s.size() == 19 || s.size() == 23) && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') &&
           s[10] == QLatin1Char(' ') && s[13] == QLatin1Char(':') && s[16] == QLatin1Char(':') && s[0].isDigit() &&
           s[5].isDigit() && s[8].isDigit();
}

double toFloat(const QVariant &v)
{
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        // Server text uses '.', never the user's separator.
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        // Text that doesn't parse, such as "abc", gives 0.0 instead of an error.
        return ok ? d : 0.0;
    }
    return v.toDouble();
}

qint64 toInteger(const QVariant &v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Truncates toward zero: -3.9 gives -3.
        return qint64(std::trunc(v.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return i;
        // Text such as "12.7" fails as an integer and is read as a float and truncated to 12;
        // "abc" gives 0.
        return qint64(std::trunc(toFloat(v)));
    }
    default:
        return v.toLongLong();
    }
}

bool toBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed().toUpper();
        // Text is not read as a number here: "0.5" or "YES" is false.
        return s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("E");
    }
    default:
        // For numbers and any other type, any nonzero value is true, so an int of 2 is true.
        return toFloat(v) != 0.0;
    }
}

QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // Tries ISO first, then the two space-separated forms, and finally the first ten characters as
    // a date at midnight. If none of these parse, the result is an invalid QDateTime.
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

} // namespace Deger
