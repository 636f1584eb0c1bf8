#pragma once
#include "server/DbError.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>

#include <cstddef>
#include <string_view>

// One prepared statement on the embedded connection's own handle, for procedures that run the
// same statement many times (the generic query object would prepare it again on every call).
// Errors throw TDbError with the given operation name and the statement.
class TSqliteKomut
{
public:
    TSqliteKomut(sqlite3 *db, const char *sql, QString islem) : m_db(db), m_sql(sql), m_islem(std::move(islem))
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            hata();
    }
    ~TSqliteKomut() { sqlite3_finalize(m_st); }
    TSqliteKomut(const TSqliteKomut &) = delete;
    TSqliteKomut &operator=(const TSqliteKomut &) = delete;

    TSqliteKomut &bagla(int i, std::string_view s)
    {
        kontrol(sqlite3_bind_text(m_st, i, s.data(), int(s.size()), SQLITE_TRANSIENT));
        return *this;
    }
    TSqliteKomut &bagla(int i, const QString &s)
    {
        const QByteArray b = s.toUtf8();
        return bagla(i, std::string_view(b.constData(), std::size_t(b.size())));
    }
    TSqliteKomut &bagla(int i, double v)
    {
        kontrol(sqlite3_bind_double(m_st, i, v));
        return *this;
    }
    TSqliteKomut &bagla(int i, qint64 v)
    {
        kontrol(sqlite3_bind_int64(m_st, i, v));
        return *this;
    }
    TSqliteKomut &bagla(int i, int v) { return bagla(i, qint64(v)); }
    TSqliteKomut &baglaBlob(int i, const QByteArray &b)
    {
        kontrol(sqlite3_bind_blob(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // Bytes the caller keeps unchanged until the statement is stepped and reset.
    TSqliteKomut &baglaBlobBakis(int i, const void *p, std::size_t n)
    {
        kontrol(sqlite3_bind_blob64(m_st, i, p ? p : "", sqlite3_uint64(n), SQLITE_STATIC));
        return *this;
    }
    TSqliteKomut &baglaBos(int i)
    {
        kontrol(sqlite3_bind_null(m_st, i));
        return *this;
    }

    // Next row; false at the end.
    bool adim()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            hata();
        return false;
    }
    // Runs a statement without rows; rows changed.
    int calistir()
    {
        adim();
        const int n = sqlite3_changes(m_db);
        sifirla();
        return n;
    }
    void sifirla()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }

    // The column's UTF-8 bytes, valid until the next step.
    std::string_view ham(int c) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
        return p ? std::string_view(p, std::size_t(sqlite3_column_bytes(m_st, c))) : std::string_view();
    }
    QString metin(int c) const
    {
        const std::string_view v = ham(c);
        return QString::fromUtf8(v.data(), qsizetype(v.size()));
    }
    QByteArray blob(int c) const
    {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_st, c));
        return p ? QByteArray(p, sqlite3_column_bytes(m_st, c)) : QByteArray();
    }
    double sayi(int c) const { return sqlite3_column_double(m_st, c); }
    qint64 tam(int c) const { return sqlite3_column_int64(m_st, c); }
    bool bos(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    QVariant zaman(int c) const { return bos(c) ? QVariant() : QVariant(metin(c)); }

private:
    void kontrol(int rc)
    {
        if (rc != SQLITE_OK)
            hata();
    }
    [[noreturn]] void hata() const
    {
        throw TDbError(m_islem, QString::fromUtf8(m_sql), QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    sqlite3 *m_db;
    const char *m_sql;
    QString m_islem;
    sqlite3_stmt *m_st = nullptr;
};
