/*
 * Reads Ayarlar.ini for the connection, the installation and the terminal. The constructor reads
 * the connection section once, takes the program key from the key file or the old ini entry, and
 * writes the client network alias. Passwords and names stay enciphered and are deciphered with the
 * program key on each request. Hosts, port and installation values are read from the file on every
 * call, and baglantiAyarlari joins them into ODBC settings for the login.
 */
#include "session/TProperties.h"

#include "session/Sifreleme.h"
#include "common/Etkilesim.h"
#include "common/metinler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <stdexcept>

namespace {

// Several keys of one section in one pass, so an unreadable file shows its message once.
QHash<QString, QString> bolumOku(const QString &yol, const QString &bolum, const QStringList &anahtarlar)
{
    // Three outcomes: a file that exists but is a folder or unreadable shows the message, a
    // missing file returns nothing silently, and a file QSettings cannot parse shows the message;
    // each returns an empty map.
    QHash<QString, QString> sonuc;
    const QFileInfo dosya(yol);
    if (dosya.exists() && (dosya.isDir() || !dosya.isReadable())) {
        TEtkilesim::aktif().sistemHatasi(metin::Hata, metin::IniOkunamadi);
        return sonuc;
    }
    // A missing settings file is not an error: without a host the demo company runs.
    if (!dosya.exists())
        return sonuc;
    QSettings ayar(yol, QSettings::IniFormat);
    if (ayar.status() != QSettings::NoError) {
        TEtkilesim::aktif().sistemHatasi(metin::Hata, metin::IniOkunamadi);
        return sonuc;
    }
    ayar.beginGroup(bolum);
    for (const QString &anahtar : anahtarlar) {
        const QVariant deger = ayar.value(anahtar);
        // Absent keys are left out, so value() on the map later gives an empty string.
        if (!deger.isValid())
            continue;
        // An unquoted value with commas (written by another tool) reads back as a list.
        sonuc.insert(anahtar, deger.typeId() == QMetaType::QStringList ? deger.toStringList().join(QLatin1Char(','))
                                                                        : deger.toString());
    }
    return sonuc;
}

} // namespace

QString ayaranahtari::programAnahtariDosyasi(const QString &iniDosyasi)
{
    const QFileInfo ini(iniDosyasi);
    // completeBaseName drops only the last suffix: "Ayarlar.ini" gives "Ayarlar.key", "a.b.ini"
    // gives "a.b.key", both in the ini's folder.
    return ini.absoluteDir().filePath(ini.completeBaseName() + QStringLiteral(".key"));
}

std::optional<QString> ayaranahtari::programAnahtariOku(const QString &anahtarDosyasi)
{
    QFile f(anahtarDosyasi);
    // An absent key file is no error; the caller falls back to the ini's ProgramKey.
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Program anahtarı dosyası okunamadı: %1").arg(anahtarDosyasi).toStdString());
    // Reads at most the first line, bounded by 4096, and trims it.
    return QString::fromUtf8(f.readLine(4096)).trimmed();
}

// The given name is resolved through AyarDosyasiYolu before anything is read.
TProperties::TProperties(const QString &iniDosyasi) : m_ini(AyarDosyasiYolu(iniDosyasi))
{
    namespace k = ayaranahtari;
    const auto kayit = bolumOku(m_ini, k::Baglanti,
                                {k::ProgramKey, k::UserName, k::Password, k::DataBase, k::EmailPass, k::CompanyWeb,
                                 k::AliasHost, k::PosKey});
    // The key file wins; a settings file from before it still carries the key itself.
    std::optional<QString> anahtar;
    try {
        anahtar = k::programAnahtariOku(k::programAnahtariDosyasi(m_ini));
    } catch (const std::runtime_error &) {
        // An unreadable key file shows the message once, and the empty key then falls through to
        // the ini's ProgramKey.
        TEtkilesim::aktif().sistemHatasi(metin::Hata, metin::IniOkunamadi);
        anahtar = QString();
    }
    // Key file "abc" gives "abc"; an empty or missing key file gives the ini's ProgramKey,
    // trimmed.
    m_programKey = anahtar && !anahtar->isEmpty() ? *anahtar : kayit.value(k::ProgramKey).trimmed();
    m_userName = kayit.value(k::UserName);
    m_password = kayit.value(k::Password);
    m_database = kayit.value(k::DataBase);
    m_emailPass = kayit.value(k::EmailPass);
    m_posKey = kayit.value(k::PosKey);
    CompanyWeb = kayit.value(k::CompanyWeb).trimmed();
    // The alias is written during construction, before any login connects.
    istemciTakmaAdiYaz(kayit.value(k::AliasHost));
}

QColor TProperties::windowsRengi(quint32 deger)
{
    // The low byte is red, the next green, the third blue: 0x00336699 gives red 0x99, green 0x66,
    // blue 0x33; the top byte is ignored.
    return QColor(int(deger & 0xFF), int((deger >> 8) & 0xFF), int((deger >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------------------------
// Client network alias

void TProperties::istemciTakmaAdiYaz(const QString &aliasHost) const
{
#if defined(Q_OS_WIN)
    // The SQL Server client library resolves "<address>,<port>" over TCP/IP through this alias.
    const QString adres = aliasHost.trimmed();
    // An empty alias leaves the registry untouched.
    if (adres.isEmpty())
        return;
    // Always the default port, never the Port setting: "srv" gives the name "srv,2500" and the
    // value "DBMSSOCN,srv,2500".
    const QString ad = adres + QLatin1Char(',') + QString::number(VarsayilanPort);
    // Needs administrator rights; without them the alias is simply not there.
    RegistryYaz(QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo"), ad, QStringLiteral("DBMSSOCN,") + ad);
#else
    // The ODBC driver here takes host and port from the connection string; there is no alias store.
    Q_UNUSED(aliasHost)
#endif
}

// ---------------------------------------------------------------------------------------------
// Connection values

std::optional<QString> TProperties::cozulmus(const QString &enciphered) const
{
    // A blank value means an empty string, not a failure; only coz on non-blank text can give
    // nullopt.
    if (enciphered.trimmed().isEmpty())
        return QString();
    return coz(enciphered, m_programKey);
}

QString TProperties::UserName() const
{
    // An undecipherable value reads as empty here, so callers cannot tell it from a missing one;
    // baglantiAyarlari calls cozulmus directly to tell them apart.
    return cozulmus(m_userName).value_or(QString());
}

QString TProperties::Password() const
{
    return cozulmus(m_password).value_or(QString());
}

QString TProperties::DataBase() const
{
    return cozulmus(m_database).value_or(QString());
}

QString TProperties::EmailPass() const
{
    return cozulmus(m_emailPass).value_or(QString());
}

QString TProperties::POSKEY() const
{
    return cozulmus(m_posKey).value_or(QString());
}

void TProperties::setLocalConnection(bool local)
{
    m_localConnection = local;
    HostName();
    ServisHost();
}

QString TProperties::hostAnahtari() const
{
    return m_localConnection ? ayaranahtari::HostLocal : ayaranahtari::Host;
}

QString TProperties::HostName() const
{
    // Read from the file on each call, so an edited host is used without a restart.
    return cozulmus(IniOku(m_ini, ayaranahtari::Baglanti, hostAnahtari())).value_or(QString()).trimmed();
}

QString TProperties::ServisHost() const
{
    return HostName();
}

int TProperties::Port() const
{
    const QString kayit = IniOku(m_ini, ayaranahtari::Baglanti, ayaranahtari::Port);
    // A blank value gives 2500; a deciphered "1433" gives 1433; "0", "70000" or "x" throw.
    if (kayit.trimmed().isEmpty())
        return VarsayilanPort;
    const auto metin = cozulmus(kayit);
    if (!metin)
        throw std::invalid_argument("Port ayarı çözülemedi");
    bool sayi = false;
    const int port = metin->trimmed().toInt(&sayi);
    if (!sayi || port < 1 || port > 65535)
        throw std::invalid_argument(
            QStringLiteral("'%1' geçerli bir port numarası değil").arg(metin->trimmed()).toStdString());
    return port;
}

bool TProperties::sunucuTanimli() const
{
    // Checks the stored text, not the deciphered one: an undecipherable Host still counts as
    // defined, and baglantiAyarlari then returns nullopt.
    const auto kayit = bolumOku(m_ini, ayaranahtari::Baglanti, {ayaranahtari::Host, ayaranahtari::HostLocal});
    return !kayit.value(ayaranahtari::Host).trimmed().isEmpty()
        || !kayit.value(ayaranahtari::HostLocal).trimmed().isEmpty();
}

std::optional<TConnectionSettings> TProperties::baglantiAyarlari(const QString &applicationName) const
{
    const QString host = HostName();
    const auto user = cozulmus(m_userName);
    const auto database = cozulmus(m_database);
    const auto password = cozulmus(m_password);
    // A blank user, database or password deciphers to an empty string and passes; only an
    // undecipherable one stops here.
    if (host.isEmpty() || !user || !database || !password)
        return std::nullopt;
    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.user = *user;
    s.database = *database;
    s.host = host;
    // Port may throw, after the other values have passed their checks.
    s.port = Port();
    s.password = *password;
    s.applicationName = applicationName;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Installation settings

QString TProperties::kurulumOku(const QString &key) const
{
    // Read from the file on each call, trimmed; a missing key gives an empty string.
    return IniOku(m_ini, ayaranahtari::Kurulum, key).trimmed();
}

int TProperties::GirisSekli() const
{
    bool sayi = false;
    const int sekil = kurulumOku(ayaranahtari::GirisSekli).toInt(&sayi);
    // "0" gives 0 and "1" gives 1; "2", "abc" or a blank value give 1.
    return sayi && (sekil == 0 || sekil == 1) ? sekil : 1;
}

int TProperties::TerminalNo() const
{
    bool sayi = false;
    const int no = kurulumOku(ayaranahtari::TerminalNo).toInt(&sayi);
    // "4" gives 4; "0", "-3" or a blank value give 1.
    return sayi && no >= 1 ? no : 1;
}

QString TProperties::TerminalKullaniciKodu() const
{
    return kurulumOku(ayaranahtari::KullaniciKodu);
}
