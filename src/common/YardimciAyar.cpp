/*
 * Provides version strings, settings-file paths with INI reading and writing, and a small
 * registry-style key/value store. On Windows, versions come from an executable's version resource.
 * Elsewhere, only the running program's own file has a version, taken from four build-time
 * numbers. IniOku and IniYaz both resolve the file name through AyarDosyasiYolu, so reads and
 * writes reach the same file. The registry helpers open the machine registry under SOFTWARE on
 * Windows and the user's native settings store elsewhere.
 */
#include "common/Yardimci.h"

#include "common/Etkilesim.h"
#include "common/metinler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

// ---------------------------------------------------------------------------------------------
// Versions

namespace {

QString derlemeVersiyonu()
{
    return QString::asprintf("%d.%d.%d.%d", VELUNOR_VERSION_MAJOR, VELUNOR_VERSION_MINOR, VELUNOR_VERSION_PATCH,
                             VELUNOR_VERSION_TWEAK);
}

} // namespace

QString DosyaVersiyonu(const QString &path)
{
#if defined(Q_OS_WIN)
    const std::wstring yol = QDir::toNativeSeparators(path).toStdWString();
    DWORD tutamak = 0;
    // A size of 0 means the file is missing or has no version resource, and both give an empty
    // string.
    const DWORD boyut = GetFileVersionInfoSizeW(yol.c_str(), &tutamak);
    if (boyut == 0)
        return QString();
    QByteArray bilgi(int(boyut), '\0');
    if (!GetFileVersionInfoW(yol.c_str(), 0, boyut, bilgi.data()))
        return QString();
    VS_FIXEDFILEINFO *sabit = nullptr;
    UINT uzunluk = 0;
    // The "\\" query returns the fixed-size block; the length check rejects a block shorter than
    // that structure.
    if (!VerQueryValueW(bilgi.data(), L"\\", reinterpret_cast<void **>(&sabit), &uzunluk) || !sabit
        || uzunluk < sizeof(VS_FIXEDFILEINFO))
        return QString();
    return QString::asprintf("%d.%d.%d.%d", int(HIWORD(sabit->dwFileVersionMS)), int(LOWORD(sabit->dwFileVersionMS)),
                             int(HIWORD(sabit->dwFileVersionLS)), int(LOWORD(sabit->dwFileVersionLS)));
#else
    // Executables here carry no version resource; the program knows its own version.
    if (path.isEmpty() || !QCoreApplication::instance())
        return QString();
    // Canonical paths resolve links and relative parts, so two spellings of the same file compare
    // equal; a missing file gives an empty path and never matches.
    const QString dosya = QFileInfo(path).canonicalFilePath();
    const QString kendi = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !dosya.isEmpty() && dosya == kendi ? derlemeVersiyonu() : QString();
#endif
}

QString ProgramVersiyonu()
{
#if defined(Q_OS_WIN)
    // Reads the running executable's own resource, so the result is empty when the build carries
    // none.
    return DosyaVersiyonu(QCoreApplication::applicationFilePath());
#else
    return derlemeVersiyonu();
#endif
}

// ---------------------------------------------------------------------------------------------
// Settings file

QString AyarDosyasiYolu(const QString &fileName)
{
    // An absolute name is used as given, with no lookup.
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    const QString programKlasoru = QCoreApplication::applicationDirPath();
    const QString yanindaki = QDir(programKlasoru).filePath(fileName);
    // An installed, read-only program folder still provides a settings file put there by setup.
    if (QFileInfo(programKlasoru).isWritable() || QFileInfo::exists(yanindaki))
        return yanindaki;
    // Falls back to the per-user config folder, for example ".../ayar.ini" there; that folder may
    // not exist yet, and IniYaz creates it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(fileName);
}

QString IniOku(const QString &fileName, const QString &section, const QString &key, const QString &def)
{
    const QString yol = AyarDosyasiYolu(fileName);
    const QFileInfo dosya(yol);
    // A missing file is not treated as an error: reading it simply yields the default. Only an
    // existing file that is a directory or cannot be read is reported.
    bool okunamadi = dosya.exists() && (dosya.isDir() || !dosya.isReadable());
    QVariant deger;
    if (!okunamadi) {
        QSettings ayar(yol, QSettings::IniFormat);
        okunamadi = ayar.status() != QSettings::NoError;
        if (!okunamadi) {
            ayar.beginGroup(section);
            deger = ayar.value(key);
        }
    }
    if (okunamadi) {
        // Reports through the active interaction object and still returns the default, so the
        // caller always gets a value.
        TEtkilesim::aktif().sistemHatasi(metin::Hata, metin::IniOkunamadi);
        return def;
    }
    // A key that is absent gives the default with no message.
    if (!deger.isValid())
        return def;
    // An unquoted value with commas (written by another tool) reads back as a list.
    if (deger.typeId() == QMetaType::QStringList)
        return deger.toStringList().join(QLatin1Char(','));
    return deger.toString();
}

bool IniYaz(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    const QString yol = AyarDosyasiYolu(fileName);
    // A directory with that name cannot be written as a file.
    if (QFileInfo(yol).isDir())
        return false;
    // Creates the parent folder, which the per-user fallback location may lack.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QSettings ayar(yol, QSettings::IniFormat);
    if (ayar.status() != QSettings::NoError)
        return false;
    ayar.beginGroup(section);
    ayar.setValue(key, value);
    ayar.endGroup();
    // sync() writes at once, so the status check below sees a write error, such as a read-only
    // file, and returns false.
    ayar.sync();
    if (ayar.status() != QSettings::NoError)
        return false;
    // The file sits beside enciphered credentials: only its owner reads it, also when the client
    // is the first to write it.
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Registry

namespace {

#if !defined(Q_OS_WIN)
// Stand-in for the machine registry: the user's native settings store, one group per sub-key.
std::unique_ptr<QSettings> kayitDefteri(const QString &subKey)
{
    auto ayar = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Velunor"), QStringLiteral("registry"));
    QString grup = subKey;
    // Backslash-separated sub-keys become nested groups; for example "A\\B" is stored under group
    // "A/B".
    grup.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ayar->beginGroup(grup);
    return ayar;
}
#else
std::unique_ptr<QSettings> kayitDefteri(const QString &subKey)
{
    QString anahtar = subKey;
    // Leading backslashes are stripped, so "\\X" and "X" name the same key under SOFTWARE.
    while (anahtar.startsWith(QLatin1Char('\\')))
        anahtar.remove(0, 1);
    // Writing to the machine hive can fail without administrator rights; RegistryYaz sees that
    // through the status after sync.
    return std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\") + anahtar,
                                       QSettings::NativeFormat);
}
#endif

} // namespace

bool RegistryYaz(const QString &subKey, const QString &name, const QString &value)
{
    try {
        auto ayar = kayitDefteri(subKey);
        if (ayar->status() != QSettings::NoError)
            return false;
        ayar->setValue(name, value);
        // The status is checked again after sync because write failures only show up once the data
        // is flushed.
        ayar->sync();
        return ayar->status() == QSettings::NoError;
    } catch (...) {
        return false;
    }
}

QString RegistryOku(const QString &subKey, const QString &name, const QString &def)
{
    auto ayar = kayitDefteri(subKey);
    const QVariant deger = ayar->value(name);
    // A missing value gives the default; an unreadable store is not reported and also yields the
    // default.
    return deger.isValid() ? deger.toString() : def;
}
