#pragma once
#include <QString>
#include <stdexcept>

// A failed database operation: what was being done, the statement, the driver's own text.
class TDbError : public std::runtime_error
{
public:
    TDbError(QString operation, QString statement, QString driverText, bool connectionError = false);

    const QString &operation() const { return m_operation; }
    const QString &statement() const { return m_statement; }
    const QString &driverText() const { return m_driverText; }
    // True when the link to the server is gone rather than the statement being wrong.
    bool isConnectionError() const { return m_connectionError; }
    QString message() const;

private:
    QString m_operation;
    QString m_statement;
    QString m_driverText;
    bool m_connectionError;
};
