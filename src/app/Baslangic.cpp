/*
 * Start-up helpers: reads the command line into TSecenekler, opens the embedded company database
 * or first builds the demo company into it, counts the stock items and schedules a screenshot that
 * ends the program. secenekleriOku resolves the company file (option, then environment variable,
 * then the per-user default) to an absolute path that sirketVeritabaniniAc then opens.
 * Command-line mistakes come back as text in hata; database failures are thrown as
 * std::runtime_error, with neden supplying the database's own message where it has one.
 */
#include "app/Baslangic.h"

#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace Baslangic {

namespace {

QString neden(const std::exception &e)
{
    // A TDbError is tested first so its message() is shown rather than the generic what() text.
    if (auto *db = dynamic_cast<const TDbError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

// The database file and the side files SQLite may leave next to it.
void sil(const QString &dosya)
{
    // The empty suffix removes the database file itself; a file that does not exist is simply
    // skipped.
    for (const char *ek : {"", "-wal", "-shm", "-journal"})
        QFile::remove(dosya + QLatin1String(ek));
}

} // namespace

// On the first error s is returned with hata set and the later fields still at their defaults.
TSecenekler secenekleriOku(const QStringList &args)
{
    TSecenekler s;
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Velunor sipariş istemcisi"));
    p.addHelpOption();
    const QCommandLineOption sirket(QStringLiteral("company"), QStringLiteral("Şirket veritabanı dosyası."),
                                    QStringLiteral("dosya"));
    const QCommandLineOption ekran(QStringLiteral("screenshot"),
                                   QStringLiteral("Ana pencere açıldıktan sonra ekranın resmini kaydet ve çık."),
                                   QStringLiteral("png"));
    const QCommandLineOption boyut(QStringLiteral("seed-size"),
                                   QStringLiteral("İlk açılışta oluşturulacak demo şirketin stok sayısı."),
                                   QStringLiteral("adet"));
    QCommandLineOption port(QStringLiteral("show-port-check"));
    port.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption bekle(QStringLiteral("show-preloader"));
    bekle.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption olcum(QStringLiteral("startup-timing"));
    olcum.setFlags(QCommandLineOption::HiddenFromHelp);
    p.addOptions({sirket, ekran, boyut, port, bekle, olcum});

    // parse rather than process, so an unknown option does not end the program; its text goes back
    // to the caller.
    if (!p.parse(args)) {
        s.hata = p.errorText();
        return s;
    }
    if (p.isSet(QStringLiteral("help")) || p.isSet(QStringLiteral("help-all"))) {
        p.showHelp(0); // exits
    }
    // No positional arguments are accepted; only the first one is named in the error.
    if (!p.positionalArguments().isEmpty()) {
        s.hata = QStringLiteral("Beklenmeyen argüman: %1").arg(p.positionalArguments().first());
        return s;
    }

    if (p.isSet(sirket))
        s.sirketDosyasi = p.value(sirket);
    else if (!qEnvironmentVariable("VELUNOR_COMPANY").isEmpty())
        s.sirketDosyasi = qEnvironmentVariable("VELUNOR_COMPANY");
    else
        s.sirketDosyasi = varsayilanSirketDosyasi();
    // Made absolute here, so a relative path is resolved against the current folder at start-up.
    s.sirketDosyasi = QFileInfo(s.sirketDosyasi).absoluteFilePath();

    if (p.isSet(boyut)) {
        bool ok = false;
        const int n = p.value(boyut).toInt(&ok);
        // "0", "-5", "abc" and "12x" are all rejected; only a positive whole number passes.
        if (!ok || n <= 0) {
            s.hata = QStringLiteral("--seed-size pozitif bir tam sayı olmalı: %1").arg(p.value(boyut));
            return s;
        }
        s.demoBoyutu = n;
    }
    // Empty when --screenshot is absent.
    s.ekranGoruntusu = p.value(ekran);
    s.portKontrolGoster = p.isSet(port);
    s.bekleGoster = p.isSet(bekle);
    s.baslangicOlcumu = p.isSet(olcum);
    return s;
}

QString varsayilanSirketDosyasi()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("demo-sirket.db"));
}

std::unique_ptr<TConnection> sirketVeritabaniniAc(const QString &dosya, int demoBoyutu,
                                                  const CompanyDb::Progress &ilerleme)
{
    // An existing file skips the build entirely, even if it is empty or damaged; openExisting then
    // reports the problem.
    if (!QFileInfo::exists(dosya)) {
        const QFileInfo fi(dosya);
        if (!QDir().mkpath(fi.absolutePath()))
            throw std::runtime_error(QStringLiteral("Demo şirket oluşturulamadı.\nKlasör açılamadı: %1")
                                         .arg(QDir::toNativeSeparators(fi.absolutePath()))
                                         .toStdString());
        const QString gecici = dosya + QStringLiteral(".hazirlaniyor");
        // Clears what an earlier broken build may have left under the temporary name.
        sil(gecici);
        try {
            auto conn = CompanyDb::openEmbedded(gecici);
            CompanyDb::seed(*conn, demoBoyutu, ilerleme);
            // Closed before the rename, so the file is finished and released when it is moved.
            conn->close();
        } catch (const std::exception &e) {
            sil(gecici);
            throw std::runtime_error(QStringLiteral("Demo şirket oluşturulamadı.\nDosya: %1\n\n%2")
                                         .arg(QDir::toNativeSeparators(dosya), neden(e))
                                         .toStdString());
        }
        // QFile::rename does not overwrite, so it also fails if dosya has appeared in the
        // meantime.
        if (!QFile::rename(gecici, dosya)) {
            sil(gecici);
            throw std::runtime_error(QStringLiteral("Demo şirket oluşturulamadı.\nDosya yazılamadı: %1")
                                         .arg(QDir::toNativeSeparators(dosya))
                                         .toStdString());
        }
    }
    try {
        // Only the demo build above creates a company; from here on the file must hold one.
        return CompanyDb::openExisting(dosya);
    } catch (const std::exception &e) {
        throw std::runtime_error(QStringLiteral("Şirket veritabanı açılamadı.\nDosya: %1\n\n%2")
                                     .arg(QDir::toNativeSeparators(dosya), neden(e))
                                     .toStdString());
    }
}

qint64 stokSayisi(TConnection &conn)
{
    try {
        TRecordSet rs = openQuery(conn, QStringLiteral("SELECT COUNT(*) AS ADET FROM tb_stoksabit"));
        // An empty result counts as 0, which keeps 0 apart from the -1 of a failed read.
        return rs.isEmpty() ? 0 : rs.asInteger(QStringLiteral("ADET"));
    } catch (const std::exception &) {
        return -1;
    }
}

void ekranGoruntusuZamanla(const QString &png, int gecikmeMs, int cikisKodu)
{
    QTimer::singleShot(gecikmeMs, qApp, [png, cikisKodu] {
        QScreen *ekran = QGuiApplication::primaryScreen();
        // grabWindow(0) takes the whole desktop; without a screen the picture stays null and
        // counts as a failed save.
        const QPixmap resim = ekran ? ekran->grabWindow(0) : QPixmap();
        int kod = cikisKodu;
        const QString yol = QFileInfo(png).absoluteFilePath();
        if (!resim.isNull() && resim.save(yol, "PNG")) {
            // The saved path goes to standard output and errors go to standard error, so a calling
            // script can read each separately.
            std::fprintf(stdout, "%s\n", QDir::toNativeSeparators(yol).toLocal8Bit().constData());
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "%s\n",
                         QStringLiteral("Ekran görüntüsü kaydedilemedi: %1").arg(yol).toLocal8Bit().constData());
            // Only a success code becomes 3; a non-zero cikisKodu such as 2 is kept as it is.
            if (kod == 0)
                kod = 3;
        }
        // Ends the modal loops too, so a message or dialog on screen does not hold the program.
        QCoreApplication::exit(kod);
    });
}

} // namespace Baslangic
