#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// Text-level handling of statements: parameters, EXEC calls, the embedded dialect, quoting.
namespace SqlText {

// ':NAME' markers outside literals and comments replaced by '?', names in order (repeats kept).
struct Positional
{
    QString text;
    QStringList names; // upper case
};
Positional toPositional(const QString &sql);

// Names in order of first appearance (upper case).
QStringList parameterNames(const QString &sql);

// "EXEC name arg, arg OUTPUT, ..."; empty procedure when the text is no such call.
struct ExecArg
{
    QString param;   // upper-case name when the argument is :NAME or @NAME
    QString literal; // otherwise the argument's text
    bool output = false;
};
struct ExecCall
{
    QString procedure;
    QVector<ExecArg> args;
    bool isValid() const { return !procedure.isEmpty(); }
};
ExecCall parseExec(const QString &sql);

// T-SQL forms the embedded database does not know, rewritten token by token.
QString toSqlite(const QString &sql);

// The one routine that turns a text into an SQL string literal: N'...' so that Turkish letters
// survive in any server collation (the embedded rewrite drops the N). A text holding NUL or a lone
// UTF-16 surrogate is refused (std::invalid_argument): drivers end or re-encode the literal
// there, so its end would move and the rest would run as SQL.
QString quote(const QString &text);

// Typed text for a LIKE pattern: '[' opens a character class on the server, so it is written
// "[[]"; the '%' and '_' wildcards stay wildcards. The embedded LIKE reads the pattern the same way.
QString likeMetni(const QString &text);
// Typed text matched as it stands by LIKE: '%', '_' and '[' are written as one-character classes
// ("[%]", "[_]", "[[]"), so a typed wildcard finds only itself.
QString likeSabit(const QString &text);

} // namespace SqlText
