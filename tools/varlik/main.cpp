// velunor-varlik: the presence service. Listens on TCP 10255 for the clients' presence links and
// keeps TB_ONLINE of the company database, which "Online Müşteri" lists.
#include "VarlikServisi.h"

#include "common/Platform.h"
#include "companydb/CompanyDb.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// Exit code 2 marks an invalid argument. main also uses 2 when the embedded database cannot be
// opened.
int hata(const QString &metin)
{
    std::fprintf(stderr, "velunor-varlik: %s\n", qPrintable(metin));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velunor-varlik"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Çevrimiçi kullanıcı servisi: istemcilerin varlık bağlantılarını dinler "
                                               "ve TB_ONLINE tablosunu günceller."));
    p.addHelpOption();
    const QCommandLineOption portSecenek(QStringLiteral("port"),
                                         QStringLiteral("Dinlenen TCP portu (0: boş bir port seçilir ve yazılır)."),
                                         QStringLiteral("port"), QStringLiteral("10255"));
    const QCommandLineOption dinleSecenek(QStringLiteral("listen"), QStringLiteral("Dinlenen adres."),
                                          QStringLiteral("adres"), QStringLiteral("0.0.0.0"));
    const QCommandLineOption sirketSecenek(QStringLiteral("company"), QStringLiteral("Gömülü şirket veritabanı dosyası."),
                                           QStringLiteral("dosya"));
    const QCommandLineOption odbcSecenek(QStringLiteral("odbc"),
                                         QStringLiteral("SQL Server için ODBC bağlantı metni (--company yerine)."),
                                         QStringLiteral("bağlantı"));
    const QCommandLineOption anahtarSecenek(QStringLiteral("company-key"),
                                            QStringLiteral("Satırlara yazılan şirket anahtarı."), QStringLiteral("anahtar"),
                                            QStringLiteral(VELUNOR_COMPANY_KEY));
    const QCommandLineOption sureSecenek(QStringLiteral("timeout"),
                                         QStringLiteral("Bu kadar saniye sessiz kalan bağlantı kapatılır."),
                                         QStringLiteral("saniye"), QStringLiteral("150"));
    const QCommandLineOption enFazlaSecenek(QStringLiteral("max-connections"), QStringLiteral("En fazla bağlantı sayısı."),
                                            QStringLiteral("sayı"), QStringLiteral("20000"));
    p.addOptions({portSecenek, dinleSecenek, sirketSecenek, odbcSecenek, anahtarSecenek, sureSecenek, enFazlaSecenek});
    p.process(app);

    TVarlikAyarlari ayar;
    bool ok = false;
    // toUInt rejects negative and non-numeric text. Port 0 lets the system choose a port, which is
    // printed later from servis.port().
    const uint port = p.value(portSecenek).toUInt(&ok);
    if (!ok || port > 65535)
        return hata(QStringLiteral("--port 0 ile 65535 arasında bir sayı olmalı"));
    ayar.port = quint16(port);
    // setAddress accepts either IPv4 or IPv6 text.
    if (!ayar.dinlenen.setAddress(p.value(dinleSecenek)))
        return hata(QStringLiteral("--listen geçerli bir IP adresi olmalı"));
    ayar.sessizlikSn = p.value(sureSecenek).toInt(&ok);
    if (!ok || ayar.sessizlikSn < 1)
        return hata(QStringLiteral("--timeout pozitif bir sayı olmalı"));
    ayar.enFazlaBaglanti = p.value(enFazlaSecenek).toInt(&ok);
    if (!ok || ayar.enFazlaBaglanti < 1)
        return hata(QStringLiteral("--max-connections pozitif bir sayı olmalı"));
    ayar.sirket = p.value(anahtarSecenek).trimmed();
    // The key is checked after trimming, so a key made only of spaces is refused.
    if (ayar.sirket.isEmpty() || ayar.sirket.size() > 30)
        return hata(QStringLiteral("--company-key 1 ile 30 karakter arasında olmalı"));

    const bool gomulu = p.isSet(sirketSecenek);
    // Exactly one database source is required; giving both or neither is an error.
    if (gomulu == p.isSet(odbcSecenek))
        return hata(QStringLiteral("--company veya --odbc seçeneklerinden biri verilmeli"));
    TVarlikServisi::TVeritabaniAcici acici;
    if (gomulu) {
        const QString dosya = p.value(sirketSecenek);
        if (!QFileInfo::exists(dosya))
            return hata(QStringLiteral("Şirket veritabanı bulunamadı: %1").arg(dosya));
        // The opener captures the path and opens the file anew on each call, because
        // veritabaniHazir calls it again after a failure.
        acici = [dosya] { return CompanyDb::openExisting(dosya); };
    } else {
        // The table and the procedure live on the server; the connection string is never logged.
        const QString metin = p.value(odbcSecenek);
        // The connection is built and opened inside the opener, so any failure happens where
        // veritabaniHazir calls it and not during startup parsing.
        acici = [metin] {
            TConnectionSettings s;
            s.kind = TBaglantiTuru::Odbc;
            s.odbcConnectionString = metin;
            s.applicationName = QStringLiteral("velunor-varlik");
            auto c = std::make_unique<TConnection>(s);
            c->open();
            return c;
        };
    }

    const qint64 tanimlayici = Platform::tanimlayiciSiniriniYukselt();
    // Room for the listener, the database and the standard streams.
    const qint64 bos = tanimlayici > 128 ? tanimlayici - 64 : tanimlayici / 2;
    if (qint64(ayar.enFazlaBaglanti) > bos)
        ayar.enFazlaBaglanti = int(bos);

    Platform::durdurmaIsteginiBagla(app);
    // gomulu becomes veritabaniSart: an embedded file must open at start, while an ODBC server is
    // retried while the service runs.
    TVarlikServisi servis(ayar, acici, gomulu);
    QString neden;
    if (!servis.baslat(&neden)) {
        std::fprintf(stderr, "velunor-varlik: %s\n", qPrintable(neden));
        // baslat's database message begins with "Şirket", so an embedded database failure exits
        // with 2. A listen failure exits with 1.
        return gomulu && neden.startsWith(QStringLiteral("Şirket")) ? 2 : 1;
    }
    // The printed port is the one actually bound, which matters when --port 0 was given.
    std::printf("Dinleniyor %s:%u (en fazla %d bağlantı, sessizlik %d sn)\n", qPrintable(ayar.dinlenen.toString()),
                unsigned(servis.port()), ayar.enFazlaBaglanti, ayar.sessizlikSn);
    std::fflush(stdout);
    const int sonuc = app.exec();
    // durdur runs after the event loop ends, so the company's rows are removed before exit. The
    // destructor's own call then returns early.
    servis.durdur();
    return sonuc;
}
