#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class TConnection;

// The T-SQL scripts that set up the client's own tables, indexes, functions and views on a
// distributor's SQL Server (folder sunucu/, compiled in). Named NNNN_name.sql; applied in
// number order, each once, recorded in the server's TB_SUNUCU_SURUM.
struct TSunucuBetigi
{
    int surum = 0;
    QString ad;    // file name
    QString metin; // T-SQL, batches separated by lines that hold only GO
};

namespace SunucuBetikleri {

// Tables of the embedded company database that the scripts leave out, each with the reason:
// "ERP" (the distributor's ERP brings them) or "gömülü" (the embedded database's own machinery:
// its ERP stand-in, its search index, its procedures' aids). A new embedded table is either
// scripted or listed here; the schema comparison test holds both to that.
const QMap<QString, QString> &betiklenmeyenTablolar();

// Every compiled-in script, in number order. Throws std::runtime_error for a file whose name
// does not start with its number or two files with one number.
QList<TSunucuBetigi> hepsi();

// Scripts from file names and texts, checked and ordered as hepsi() does (tests).
QList<TSunucuBetigi> sirala(const QList<std::pair<QString, QString>> &dosyalar);

// The batches of a script: split at lines that hold only GO (any case), each trimmed; batches
// with nothing but comments are left out.
QStringList partiler(const QString &metin);

// The scripts still to apply, given the versions the server has recorded. A recorded version
// this program does not know means the server was set up by a newer program: throws
// std::runtime_error with a message for the user, and nothing is to be applied.
QList<TSunucuBetigi> bekleyenler(const QList<TSunucuBetigi> &betikler, const QList<int> &kurulu);

// The versions recorded on the server; none when the version table does not exist yet.
QList<int> kuruluSurumler(TConnection &c);

// Creates the version table when missing, then applies the waiting scripts in order, each in its
// own transaction together with its row in the version table (a failing batch rolls its script
// back and throws TDbError; the scripts before it stay). Returns the scripts applied.
// `bildir` hears the name of each script before it runs.
QList<TSunucuBetigi> kur(TConnection &c, const QList<TSunucuBetigi> &betikler,
                         const std::function<void(const TSunucuBetigi &)> &bildir = {});

} // namespace SunucuBetikleri
