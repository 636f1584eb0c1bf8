/*
 * Builds a database error whose std::exception text is the operation and the driver text joined by
 * ": ". message() adds the statement on its own line when one is present.
 */
#include "server/DbError.h"

TDbError::TDbError(QString operation, QString statement, QString driverText, bool connectionError)
    : std::runtime_error((operation + QStringLiteral(": ") + driverText).toStdString()),
      m_operation(std::move(operation)), m_statement(std::move(statement)), m_driverText(std::move(driverText)),
      m_connectionError(connectionError)
{
}

QString TDbError::message() const
{
    QString m = m_operation + QStringLiteral(": ") + m_driverText;
    if (!m_statement.isEmpty())
        m += QStringLiteral("\n") + m_statement;
    return m;
}
