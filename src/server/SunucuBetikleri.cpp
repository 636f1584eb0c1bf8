/*
 * Keeps the client's schema on a SQL Server in step with the compiled-in scripts. hepsi reads the
 * resource folder, and sirala checks the files and orders them by their four-digit number. kur
 * makes sure the version table exists, asks kuruluSurumler what is recorded and lets bekleyenler
 * pick the rest, refusing a server that records a number this program does not know. It then runs
 * each script's batches, split by partiler, through dogrudanCalistir, and records the script's row
 * in one transaction per script. betiklenmeyenTablolar is a separate fixed list, built once and
 * shared by every caller.
 */
#include "server/SunucuBetikleri.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/RecordSet.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace SunucuBetikleri {

const QMap<QString, QString> &betiklenmeyenTablolar()
{
    // Built by the lambda on the first call. A function-local static is initialised once even with
    // concurrent callers, and every call returns a reference to the same map.
    static const QMap<QString, QString> m = [] {
        QMap<QString, QString> t;
        // The ERP's own tables.
        for (const char *ad : {"TBLCAHAR", "TBLEVRAK", "TBLFATUEK", "TBLFATUIRS", "TBLSFATUPRM", "TBLSIPAMAS",
                               "TBLSIPATRA", "TBLSTHAR", "TBLSTOKBIL"})
            t.insert(QString::fromLatin1(ad), QStringLiteral("ERP"));
        // The embedded ERP's stand-ins for the ERP kernel's bookkeeping; the embedded search
        // engine's index and change queues (on a server the search procedures search their own
        // way); summaries kept by triggers on the ERP's stock movements and the order-saving
        // procedure's number counter (aids of the embedded procedures); SQLite's and the
        // embedded schema's own tables.
        for (const char *ad : {"TBLERPKULLANICI", "TBLERPSERI", "TBLERPSIRKET", "TB_STOKARAMA", "TB_STOKARAMA_FTS",
                               "TB_STOKARAMA_FTS_config", "TB_STOKARAMA_FTS_data", "TB_STOKARAMA_FTS_idx",
                               "TB_STOKARAMA_FTS_docsize", "TB_STOKARAMA_FTS_content", "TB_STOKARAMA_KOD",
                               "TB_ARAMA_KUYRUK", "TB_ARAMA_DEGISEN", "TB_ARAMA_DURUM", "TB_ARAMA_PAKET",
                               "TB_STOK_HAREKET_OZET", "TB_SATIS_MARKA_OZET", "TB_SIPARIS_NUMARA", "sqlite_sequence",
                               "tb_sema_surum"})
            t.insert(QString::fromLatin1(ad), QStringLiteral("gömülü"));
        return t;
    }();
    return m;
}

namespace {

// A batch as it stands, without preparing it: CREATE VIEW and CREATE FUNCTION must open their
// batch, which a prepared statement's wrapping on the server would not leave them.
void dogrudanCalistir(TConnection &c, const QString &parti)
{
    // exec with the text alone sends the batch unprepared, so nothing is wrapped around it.
    QSqlQuery q(c.database());
    if (!q.exec(parti)) {
        const QSqlError e = q.lastError();
        // The last flag marks the failure as a lost or refused connection: Qt's ConnectionError
        // type, or a native SQLSTATE in class 08. The message keeps only the first 200 characters
        // of the batch.
        throw TDbError(QStringLiteral("Sunucu betiği"), parti.left(200), e.text(),
                       e.type() == QSqlError::ConnectionError || e.nativeErrorCode().startsWith(QLatin1String("08")));
    }
}

} // namespace

QList<TSunucuBetigi> sirala(const QList<std::pair<QString, QString>> &dosyalar)
{
    // The name must be exactly four digits, an underscore, then letters, digits or underscores,
    // then .sql. For example 0012_tablolar.sql gives version 12, while 12_tablolar.sql or
    // 0012-tablolar.sql throw.
    static const QRegularExpression ad(QStringLiteral("^(\\d{4})_[A-Za-z0-9_]+\\.sql$"));
    QList<TSunucuBetigi> betikler;
    QSet<int> gorulen;
    for (const auto &[dosya, metin] : dosyalar) {
        const QRegularExpressionMatch m = ad.match(dosya);
        if (!m.hasMatch())
            throw std::runtime_error(QStringLiteral("Sunucu betiğinin adı NNNN_ad.sql biçiminde değil: %1")
                                         .arg(dosya).toStdString());
        const int surum = m.captured(1).toInt();
        // 0000_x.sql passes the pattern but gives 0 and is refused. A second file numbered 0012 is
        // caught here through gorulen.
        if (surum <= 0 || gorulen.contains(surum))
            throw std::runtime_error(
                QStringLiteral("Sunucu betiğinin numarası geçersiz ya da iki kez kullanılmış: %1").arg(dosya).toStdString());
        gorulen.insert(surum);
        betikler.append({surum, dosya, metin});
    }
    // Sorted by number, not by the file name's text, so the result is the same whatever order
    // dosyalar came in.
    std::sort(betikler.begin(), betikler.end(), [](const auto &a, const auto &b) { return a.surum < b.surum; });
    return betikler;
}

QList<TSunucuBetigi> hepsi()
{
    QList<std::pair<QString, QString>> dosyalar;
    // The scripts come from the Qt resource tree, not from disk. A file that cannot be opened
    // stops the whole list.
    const QDir dizin(QStringLiteral(":/sunucu"));
    for (const QString &ad : dizin.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dizin.filePath(ad));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Sunucu betiği okunamadı: %1").arg(ad).toStdString());
        // Read as UTF-8. sirala orders the list again, so the name order from entryList is not
        // relied on.
        dosyalar.append({ad, QString::fromUtf8(f.readAll())});
    }
    return sirala(dosyalar);
}

QStringList partiler(const QString &metin)
{
    static const QRegularExpression go(QStringLiteral("^[ \\t]*GO[ \\t]*$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    static const QRegularExpression yorumSatiri(QStringLiteral("^[ \\t]*(--[^\\n]*)?$"),
                                                QRegularExpression::MultilineOption);
    QStringList sonuc;
    // Carriage returns are removed first because a Windows line such as GO\r would not match: the
    // pattern allows only spaces and tabs before the line end. A GO with a comment after it on the
    // same line is not a separator.
    for (const QString &parca : QString(metin).remove(QLatin1Char('\r')).split(go)) {
        // Trimming drops the newlines the split leaves at each end of a batch.
        const QString p = parca.trimmed();
        // Only comments and blank lines: nothing for the server to run.
        if (QString(p).remove(yorumSatiri).trimmed().isEmpty())
            continue;
        sonuc.append(p);
    }
    return sonuc;
}

QList<TSunucuBetigi> bekleyenler(const QList<TSunucuBetigi> &betikler, const QList<int> &kurulu)
{
    QSet<int> bilinen;
    for (const TSunucuBetigi &b : betikler)
        bilinen.insert(b.surum);
    // This check runs before anything is chosen, so an unknown recorded number yields no scripts
    // at all. Example: known 1, 2, 3 with recorded 1, 2 gives script 3; recorded 1, 4 throws for
    // 4.
    for (int s : kurulu) {
        if (!bilinen.contains(s))
            throw std::runtime_error(
                QStringLiteral("Sunucuda bu programın bilmediği %1 numaralı betik kurulu; sunucu daha yeni bir "
                               "programla kurulmuş. Kurulum yapılmadı.")
                    .arg(s)
                    .toStdString());
    }
    const QSet<int> kuruluKume(kurulu.cbegin(), kurulu.cend());
    QList<TSunucuBetigi> sonuc;
    for (const TSunucuBetigi &b : betikler) {
        // Scripts keep their incoming order, which sirala made ascending.
        if (!kuruluKume.contains(b.surum))
            sonuc.append(b);
    }
    return sonuc;
}

QList<int> kuruluSurumler(TConnection &c)
{
    QList<int> kurulu;
    // OBJECT_ID is NULL when the table is missing, so a fresh server reads as nothing installed
    // instead of failing on the SELECT.
    if (openQuery(c, QStringLiteral("SELECT OBJECT_ID(N'dbo.TB_SUNUCU_SURUM', N'U')")).cell(0, 0).isNull())
        return kurulu;
    const TRecordSet r = openQuery(c, QStringLiteral("SELECT SURUM FROM dbo.TB_SUNUCU_SURUM ORDER BY SURUM"));
    for (int i = 0; i < r.recordCount(); ++i)
        kurulu.append(r.cell(i, 0).toInt());
    return kurulu;
}

QList<TSunucuBetigi> kur(TConnection &c, const QList<TSunucuBetigi> &betikler,
                         const std::function<void(const TSunucuBetigi &)> &bildir)
{
    // The IF makes this harmless to repeat. It runs before the versions are read and outside any
    // per-script transaction.
    dogrudanCalistir(c, QStringLiteral("IF OBJECT_ID(N'dbo.TB_SUNUCU_SURUM', N'U') IS NULL "
                                 "CREATE TABLE dbo.TB_SUNUCU_SURUM ("
                                 "SURUM INT NOT NULL PRIMARY KEY, "
                                 "DOSYA VARCHAR(100) NOT NULL, "
                                 "KURULMA_ZAMANI DATETIME NOT NULL DEFAULT GETDATE())"));
    const QList<int> kurulu = kuruluSurumler(c);
    QList<TSunucuBetigi> kurulanlar;
    // bekleyenler may throw here, before any script runs or bildir is called.
    for (const TSunucuBetigi &b : bekleyenler(betikler, kurulu)) {
        if (bildir)
            bildir(b);
        // Each script gets its own transaction, so its batches and its version row commit
        // together. An exception from a batch leaves tr uncommitted.
        TTransaction tr(c);
        // Another installation may have applied it meanwhile: the row decides, under the lock
        // the insert below takes.
        if (openQuery(c, QStringLiteral("SELECT COUNT(*) FROM dbo.TB_SUNUCU_SURUM WITH (UPDLOCK, HOLDLOCK) WHERE SURUM = :SURUM"),
                      {{QStringLiteral("SURUM"), b.surum}})
                .cell(0, 0)
                .toInt() > 0)
            continue;
        // Batches run in file order on the same connection, so they share the open transaction.
        for (const QString &parti : partiler(b.metin))
            dogrudanCalistir(c, parti);
        // The version row is written last, only after every batch has run without throwing.
        executeSql(c, QStringLiteral("INSERT INTO dbo.TB_SUNUCU_SURUM (SURUM, DOSYA) VALUES (:SURUM, :DOSYA)"),
                   {{QStringLiteral("SURUM"), b.surum}, {QStringLiteral("DOSYA"), b.ad}});
        tr.commit();
        // Only scripts applied by this call are returned; one skipped because its row already
        // existed is not.
        kurulanlar.append(b);
    }
    return kurulanlar;
}

} // namespace SunucuBetikleri
