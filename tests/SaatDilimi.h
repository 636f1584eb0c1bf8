#pragma once
// Runs a scope under another local time zone (TZ), for day counts across a daylight-saving change.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class TSaatDilimi
{
public:
    explicit TSaatDilimi(const char *dilim) : m_eski(qgetenv("TZ")), m_vardi(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", dilim);
        tzset();
    }
    ~TSaatDilimi()
    {
        if (m_vardi)
            qputenv("TZ", m_eski);
        else
            qunsetenv("TZ");
        tzset();
    }
    TSaatDilimi(const TSaatDilimi &) = delete;
    TSaatDilimi &operator=(const TSaatDilimi &) = delete;

private:
    QByteArray m_eski;
    bool m_vardi;
};
