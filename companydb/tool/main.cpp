// velunor-companydb: create, upgrade, seed and describe an embedded company file, and run one
// statement on it the way the client does (support).
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErpFatura.h"
#include "companydb/ProcedureHost.h"
#include "companydb/ProsedurSozlesmesi.h"
#include "companydb/SirketFonksiyonlari.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/SqlText.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace {

// Prints the usage text to stderr and returns 2, the exit code every command gives for bad
// arguments; database failures exit with 1 instead.
int usage()
{
    std::fprintf(stderr,
                 "Kullanım: velunor-companydb <komut> <dosya> [--size N]\n"
                 "          velunor-companydb sql <dosya> <ifade> [--param AD=DEĞER ...]\n"
                 "          velunor-companydb erp-fatura <dosya> <irsaliye no>... [--seri S] [--no N] [--tarih T]\n"
                 "  create  yeni şirket veritabanı (şema)\n"
                 "  upgrade şemayı son sürüme getirir\n"
                 "  seed    demo verisi yazar (--size stok kartı sayısı, varsayılan %d)\n"
                 "  info    sürüm ve tablo satır sayıları\n"
                 "  sql     bir ifadeyi (EXEC ad :a,:b OUTPUT dahil) istemcinin veritabanı katmanıyla çalıştırır;\n"
                 "          sonuç sekmeyle ayrılmış, ilk satır başlık, çıkış parametreleri son satırda (:AD=DEĞER);\n"
                 "          NULL \\N olarak, sekme, satır sonu ve \\ kaçışlı yazılır. Dosya yoksa oluşturulmaz.\n"
                 "  erp-fatura  gömülü ERP'de bir carinin irsaliyelerini tek satış faturasına çevirir (cari borç\n"
                 "          hareketi, vade carinin vade gününden); --seri fatura serisi (varsayılan %s), --no kendi\n"
                 "          numarası, --tarih fatura tarihi (yyyy-MM-dd [SS:dd[:ss]], varsayılan şimdi).\n"
                 "          velunor-companydb procedures <dosya.md>\n"
                 "  procedures saklı yordam başvuru belgesini üretir (docs/PROSEDURLER.md)\n",
                 CompanyDb::DemoStockItems, GomuluErpFatura::VarsayilanSeri);
    return 2;
}

// Prints the file's schema version next to the program's, then the row count of each user table in
// name order, skipping SQLite's internal sqlite_ tables.
void info(TConnection &conn, QTextStream &out)
{
    out << "Şema sürümü: " << CompanyDb::schemaVersion(conn) << " (program " << CompanyDb::latestVersion() << ")\n";
    const TRecordSet tables = openQuery(conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (int r = 0; r < tables.recordCount(); ++r) {
        const QString name = tables.cell(r, 0).toString();
        // Names come from the database's own catalogue, quoted as identifiers.
        QString quoted = name;
        // Doubling each '"' keeps a name that contains a quote a single identifier: a table named
        // a"b becomes "a""b".
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const TRecordSet n = openQuery(conn, QStringLiteral("SELECT COUNT(*) AS N FROM \"%1\"").arg(quoted));
        out << "  " << name << ": " << n.asInteger(QStringLiteral("N")) << "\n";
    }
}

// ---------------------------------------------------------------------------------------------
// sql: one statement through TConnection/TQuery, as the client's embedded connection runs it.

// One cell of tab-separated text: NULL as \N, and the characters that would break the line or
// the columns escaped, so every value reads back unambiguously.
QString hucre(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\\N");
    QString t;
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // Milliseconds appear only when nonzero, so 12:30:05.250 keeps .250 while 12:30:05.000
        // prints as 12:30:05.
        t = d.toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case QMetaType::QDate:
        t = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // This gives the shortest text that reads back to the same double: 0.1 prints as 0.1, not
        // 0.10000000000000001.
        t = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::Bool:
        t = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case QMetaType::QByteArray:
        // Bytes print as upper-case hex after 0x, so the bytes 0A FF give 0x0AFF.
        t = QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex().toUpper());
        break;
    default:
        t = v.toString();
    }
    QString out;
    out.reserve(t.size());
    // The backslash is escaped too, so a text value \N prints as \\N and stays distinct from NULL.
    // A tab inside a value becomes \t and cannot split the column.
    for (const QChar c : std::as_const(t)) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// The first word of the statement after blanks and comments.
QString ilkKelime(const QString &sql)
{
    static const QRegularExpression bas(QStringLiteral("^(?:\\s+|--[^\\n]*(?:\\n|$)|/\\*.*?\\*/)*([A-Za-z_]+)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const auto m = bas.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// A file that is there and is an SQLite database: opening anything else would create or
// overwrite a company file.
bool sirketDosyasiMi(const QString &file, QString &neden)
{
    const QFileInfo fi(file);
    if (!fi.exists()) {
        neden = QStringLiteral("Dosya yok: %1").arg(file);
        return false;
    }
    QFile f(file);
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly)) {
        neden = QStringLiteral("Dosya okunamadı: %1").arg(file);
        return false;
    }
    // An SQLite database starts with the 16 bytes 'SQLite format 3' followed by a NUL; the length
    // argument keeps that NUL in the comparison. A file shorter than 16 bytes fails here too.
    if (f.read(16) != QByteArray("SQLite format 3", 16)) {
        neden = QStringLiteral("Şirket veritabanı değil: %1").arg(file);
        return false;
    }
    return true;
}

// What the client's embedded connection gets (procedures, functions), on a file that is there.
std::unique_ptr<TConnection> destekBaglantisi(const QString &file)
{
    auto conn = std::make_unique<TConnection>(CompanyDb::embeddedSettings(file));
    conn->setProcedureHost(companyProcedures());
    conn->setSqliteSetup(registerCompanyFunctions);
    conn->open();
    return conn;
}

// Runs one statement as the client would and writes tab-separated rows to out. Messages go to
// stderr, so stdout holds only the result.
int sqlKomutu(const QStringList &args, QTextStream &out)
{
    // sql FILE STATEMENT [--param NAME=VALUE ...]
    if (args.size() < 3)
        return usage();
    const QString file = args[1];
    const QString statement = args[2];
    QList<QPair<QString, QString>> params;
    // Each option is either '--param NAME=VALUE' or '--param=NAME=VALUE'; any other word is a
    // usage error.
    for (qsizetype i = 3; i < args.size(); ++i) {
        QString p = args[i];
        if (p == QLatin1String("--param") && i + 1 < args.size())
            p = args[++i];
        else if (p.startsWith(QLatin1String("--param=")))
            p = p.mid(8);
        else
            return usage();
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        // The name must be non-empty before the first '='. The value is everything after it, so
        // 'X=a=b' binds a=b. A leading ':' or '@' is dropped and the name is upper-cased, so
        // ':kod=A1' becomes KOD with the value A1.
        QString name = eq > 0 ? p.left(eq).trimmed() : QString();
        if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('@')))
            name.remove(0, 1);
        if (name.isEmpty()) {
            std::fprintf(stderr, "--param AD=DEĞER biçiminde olmalı: %s\n", qPrintable(p));
            return 2;
        }
        params.append({name.toUpper(), p.mid(eq + 1)});
    }

    QString neden;
    if (!sirketDosyasiMi(file, neden)) {
        std::fprintf(stderr, "%s\n", qPrintable(neden));
        return 1;
    }
    try {
        // No schema upgrade: looking at a company must not change the file under an older client.
        const auto baglanti = destekBaglantisi(file);
        TConnection &conn = *baglanti;
        const int surum = CompanyDb::schemaVersion(conn);
        if (surum != CompanyDb::latestVersion())
            std::fprintf(stderr, "Uyarı: dosyanın şema sürümü %d, programınki %d; dosya güncellenmedi.\n", surum,
                         CompanyDb::latestVersion());

        const SqlText::ExecCall call = SqlText::parseExec(statement);
        const QStringList adlar = SqlText::parameterNames(statement);
        TQuery q(conn);
        q.setSql(statement);
        for (const auto &[name, value] : std::as_const(params)) {
            // Names are checked against the statement's own parameters, so a typo fails with exit
            // code 2 instead of binding nothing.
            if (!adlar.contains(name, Qt::CaseInsensitive)) {
                std::fprintf(stderr, "İfadede böyle bir parametre yok: %s\n", qPrintable(name));
                return 2;
            }
            // Typed text is bound as text, an empty value as empty text.
            q.setParam(name, value.isNull() ? QStringLiteral("") : value);
        }
        // Output parameters in the order the call names them; one not given starts as NULL.
        QStringList cikislar;
        // Only named output arguments are taken, each once regardless of case, and a value given
        // with --param becomes the starting value. For 'EXEC p :A OUTPUT, :B, :a OUTPUT' the list
        // is just A.
        for (const SqlText::ExecArg &a : call.args) {
            if (a.param.isEmpty() || !a.output || cikislar.contains(a.param, Qt::CaseInsensitive))
                continue;
            cikislar.append(a.param);
            q.setParam(a.param, q.hasParam(a.param) ? q.param(a.param) : QVariant(), TParamDir::InOut);
        }

        const QString kelime = ilkKelime(statement);
        // EXEC calls and SELECT or WITH statements are opened for rows. Anything else is executed,
        // and its affected-row count goes to stderr.
        const bool satirlar = call.isValid() || kelime == QLatin1String("SELECT") || kelime == QLatin1String("WITH");
        if (satirlar) {
            const TRecordSet rs = q.open();
            // A result without columns prints nothing, not even a header; header names pass
            // through hucre just like values.
            if (rs.fieldCount() > 0) {
                QStringList satir;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    satir.append(hucre(rs.fieldName(c)));
                out << satir.join(QLatin1Char('\t')) << '\n';
                for (int r = 0; r < rs.recordCount(); ++r) {
                    satir.clear();
                    for (int c = 0; c < rs.fieldCount(); ++c)
                        satir.append(hucre(rs.cell(r, c)));
                    out << satir.join(QLatin1Char('\t')) << '\n';
                }
            }
        } else {
            const int n = q.execute();
            std::fprintf(stderr, "Etkilenen satır: %d\n", n);
        }
        // Output parameters come last, on one line of :NAME=value cells, read after the statement
        // has run.
        if (!cikislar.isEmpty()) {
            QStringList satir;
            for (const QString &c : std::as_const(cikislar))
                satir.append(QLatin1Char(':') + c + QLatin1Char('=') + hucre(q.param(c)));
            out << satir.join(QLatin1Char('\t')) << '\n';
        }
        out.flush();
    } catch (const TDbError &e) {
        // Rows already written are flushed before the message, so partial output is not lost.
        out.flush();
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        out.flush();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}


// erp-fatura FILE WAYBILL... [--seri S] [--no N] [--tarih T]: the ERP office's invoicing of
// waybills, for an embedded company whose ERP is this program's.
int erpFaturaKomutu(const QStringList &args, QTextStream &out)
{
    if (args.size() < 3)
        return usage();
    const QString file = args[1];
    GomuluErpFatura::TIstek istek;
    // Words after the file are waybill numbers unless they are --seri, --no or --tarih, each of
    // which takes the next word as its value. Options and waybills may be mixed in any order, and
    // any other '--' word is a usage error.
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString a = args[i];
        const bool secenek = a == QLatin1String("--seri") || a == QLatin1String("--no") || a == QLatin1String("--tarih");
        if (!secenek) {
            if (a.startsWith(QLatin1String("--")))
                return usage();
            istek.irsaliyeler.append(a);
            continue;
        }
        if (i + 1 >= args.size())
            return usage();
        const QString deger = args[++i];
        if (a == QLatin1String("--seri")) {
            istek.seri = deger;
        } else if (a == QLatin1String("--no")) {
            istek.numara = deger;
        } else {
            // Formats are tried longest first and the first valid parse wins; a bare day gives
            // midnight.
            for (const char *bicim : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
                istek.tarih = QDateTime::fromString(deger, QString::fromLatin1(bicim));
                if (istek.tarih.isValid())
                    break;
            }
            if (!istek.tarih.isValid()) {
                std::fprintf(stderr, "--tarih yyyy-MM-dd veya yyyy-MM-dd SS:dd[:ss] biçiminde olmalı: %s\n", qPrintable(deger));
                return 2;
            }
        }
    }
    if (istek.irsaliyeler.isEmpty())
        return usage();

    QString neden;
    if (!sirketDosyasiMi(file, neden)) {
        std::fprintf(stderr, "%s\n", qPrintable(neden));
        return 1;
    }
    try {
        const auto baglanti = destekBaglantisi(file);
        TConnection &conn = *baglanti;
        // Writing into a file of another schema version would leave it half right for both
        // programs.
        const int surum = CompanyDb::schemaVersion(conn);
        // Unlike sql, which only warns, a version mismatch stops here before anything is written.
        if (surum != CompanyDb::latestVersion()) {
            std::fprintf(stderr, "Dosyanın şema sürümü %d, programınki %d; önce 'upgrade' çalıştırın.\n", surum,
                         CompanyDb::latestVersion());
            return 1;
        }
        const GomuluErpFatura::TFatura f = GomuluErpFatura::faturala(conn, istek);
        // The summary shows the invoice as faturala returns it, with the grand total to two
        // decimals.
        out << "Fatura yazıldı: " << f.numara << "\n"
            << "Cari: " << f.cariKodu << "\n"
            << "Tarih: " << f.tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "\n"
            << "Vade: " << f.vadeTarihi.toString(QStringLiteral("yyyy-MM-dd")) << " (" << f.vadeGunu << " gün)\n"
            << "Kalem: " << f.kalemSayisi << "\n"
            << "Genel toplam: " << QString::number(f.genelToplam, 'f', 2) << "\n";
        out.flush();
    } catch (const TDbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program name is dropped, so args[0] is the command.
    QStringList args = app.arguments().mid(1);
    // sql, erp-fatura and procedures are handled before --size is looked for, so none of their own
    // arguments is taken as a size.
    if (args.value(0) == QLatin1String("sql")) {
        QTextStream out(stdout);
        out.setEncoding(QStringConverter::Utf8);
        return sqlKomutu(args, out);
    }
    if (args.value(0) == QLatin1String("erp-fatura")) {
        QTextStream out(stdout);
        out.setEncoding(QStringConverter::Utf8);
        return erpFaturaKomutu(args, out);
    }
    if (args.value(0) == QLatin1String("procedures")) {
        // The stored-procedure reference, generated from the procedure host (docs/PROSEDURLER.md).
        if (args.size() != 2)
            return usage();
        try {
            const QByteArray belge = prosedurBelgesi().toUtf8();
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed run leaves any earlier document as it was.
            QSaveFile f(args[1]);
            // A short write counts as a failure, just like a failed open or commit.
            if (!f.open(QIODevice::WriteOnly) || f.write(belge) != belge.size() || !f.commit()) {
                std::fprintf(stderr, "Yazılamadı: %s\n", qPrintable(args[1]));
                return 1;
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    int size = CompanyDb::DemoStockItems;
    // --size may appear anywhere; it and its value are removed so that what remains is exactly the
    // command and the file. A missing value reads as empty and fails toInt, so 'seed f.db --size'
    // exits with 2, while 'seed f.db --size 500' writes 500 items.
    const int sizeAt = int(args.indexOf(QStringLiteral("--size")));
    if (sizeAt >= 0) {
        bool ok = false;
        size = args.value(sizeAt + 1).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "--size pozitif bir sayı olmalı\n");
            return 2;
        }
        args.remove(sizeAt, 2);
    }
    if (args.size() != 2)
        return usage();
    const QString cmd = args[0];
    const QString file = args[1];
    QTextStream out(stdout);
    try {
        // create refuses an existing file, and upgrade and info refuse a missing one; seed has no
        // check here and goes straight to openEmbedded.
        if (cmd == QLatin1String("create") && QFileInfo::exists(file)) {
            std::fprintf(stderr, "Dosya zaten var: %s\n", qPrintable(file));
            return 1;
        }
        if ((cmd == QLatin1String("upgrade") || cmd == QLatin1String("info")) && !QFileInfo::exists(file)) {
            std::fprintf(stderr, "Dosya yok: %s\n", qPrintable(file));
            return 1;
        }
        if (cmd != QLatin1String("create") && cmd != QLatin1String("upgrade") && cmd != QLatin1String("seed") &&
            cmd != QLatin1String("info"))
            return usage();
        // For create and upgrade nothing beyond opening runs here; the version printed below is
        // the one the file has once openEmbedded returns.
        auto conn = CompanyDb::openEmbedded(file);
        if (cmd == QLatin1String("seed")) {
            QElapsedTimer t;
            t.start();
            int last = -1;
            // A line prints when the tens digit of the percentage changes. last starts at -1, and
            // -1 / 10 is 0 in C++, so reports of 0 to 9 percent print nothing; with 0, 5, 12, 19
            // and 23, only the lines for 12 and 23 appear.
            CompanyDb::seed(*conn, size, [&](int percent, const QString &step) {
                if (percent / 10 != last / 10) {
                    out << percent << "% " << step << "\n";
                    out.flush();
                }
                last = percent;
            });
            out << "Demo verisi yazıldı: " << size << " stok kartı, " << t.elapsed() << " ms\n";
        } else if (cmd == QLatin1String("info")) {
            info(*conn, out);
        } else {
            out << "Şema sürümü: " << CompanyDb::schemaVersion(*conn) << "\n";
        }
    } catch (const TDbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
