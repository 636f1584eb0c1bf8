// velunor-kurulum: writes the enciphered connection values and the terminal's installation
// settings into Ayarlar.ini, and the program key into its own file beside it (Ayarlar.key).
// Both files are written readable by their owner only. Passwords come from a file or standard
// input, never from the command line, where every user of the machine could read them in the
// process list.
//
// Exit codes: 0 written (or help shown), 1 bad command line or input, 2 a file could not be
// read or written, 3 stored values could not be re-enciphered or the cipher failed.
#include "session/Sifreleme.h"
#include "session/TProperties.h"
#include "common/Platform.h"
#include "common/TMailSend.h"
#include "common/Yardimci.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/SunucuBetikleri.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

namespace {

namespace k = ayaranahtari;

// Exit codes of the tool; SunucuHatasi (4) comes only from the --schema step, when connecting or a
// server script fails.
enum Cikis { Tamam = 0, KomutSatiriHatasi = 1, DosyaHatasi = 2, SifrelemeHatasi = 3, SunucuHatasi = 4 };

// Failure thrown up to main, which prints metin on standard error and returns kod as the exit
// code; checked failures in this tool travel this way instead of as return values.
struct THata
{
    int kod;
    QString metin;
};

// Writes one UTF-8 line and flushes at once, so output on stdout and stderr keeps the order in
// which it was written, even when both go to one terminal or pipe.
void yaz(FILE *akis, const QString &metin)
{
    std::fputs(metin.toUtf8().constData(), akis);
    std::fputc('\n', akis);
    std::fflush(akis);
}

// One accepted --option: its name without dashes, the value placeholder shown in help, and the
// help text.
struct TSecenek
{
    const char *ad;
    const char *degerAdi;
    const char *aciklama;
};

// Both the help text and the parser read this table, so an option added here is accepted and
// documented together; --help and its aliases are handled separately in the parser.
const TSecenek kSecenekler[] = {
    {"ini", "DOSYA", "Yazılacak ayar dosyası (varsayılan: bu programın yanındaki Ayarlar.ini)"},
    {"program-key", "ANAHTAR",
     "Şifreleme için program anahtarı; verilmezse anahtar dosyasındaki (Ayarlar.key) ya da eski kurulumda "
     "Ayarlar.ini'deki kullanılır, o da yoksa rastgele üretilir"},
    {"host", "ADRES", "İnternet üzerinden bağlantıda veritabanı sunucusu"},
    {"host-local", "ADRES", "Şirket ağı içinden bağlantıda veritabanı sunucusu"},
    {"port", "PORT", "Veritabanı portu (verilmezse 2500)"},
    {"user", "KULLANICI", "Veritabanı kullanıcısı"},
    {"password-file", "DOSYA", "Veritabanı şifresini içeren dosya; '-' standart girdi"},
    {"database", "AD", "Veritabanı adı"},
    {"mail-password-file", "DOSYA", "Hata raporu e-posta kutusunun şifresini içeren dosya; '-' standart girdi"},
    {"pos-key-file", "DOSYA", "Sanal POS ödeme sayfasının erişim anahtarını içeren dosya; '-' standart girdi"},
    {"company-web", "ADRES", "Firmanın web adresi"},
    {"alias-host", "ADRES", "İstemci ağ takma adı için firma sunucusunun adresi (yalnız Windows)"},
    {"mail-server", "ADRES", "Hata raporlarının gönderildiği e-posta sunucusu (SMTP)"},
    {"mail-port", "PORT", "E-posta sunucusunun portu (varsayılan 587)"},
    {"mail-user", "AD", "E-posta kutusunun kullanıcı adı"},
    {"mail-from", "ADRES", "Gönderen adresi (verilmezse kullanıcı adı)"},
    {"mail-to", "ADRESLER", "Hata raporlarının gideceği destek adresleri (',' veya ';' ile ayrılır)"},
    {"login-mode", "0|1", "Giriş şekli: 0 plasiyer girişi, 1 müşteri girişi"},
    {"terminal", "NO", "Terminal numarası (1 ile 9999 arası)"},
    {"user-code", "KOD", "Terminalin kullanıcı kodu"},
    {"update-key", "BASE64", "Program güncellemesinin açık anahtarı (Ed25519, 32 bayt, Base64)"},
    {"schema", "kur|durum",
     "Sunucuda istemcinin tablolarını, indekslerini, fonksiyonlarını ve görünümlerini kurar (kur) ya da hangi "
     "betiklerin kurulu olduğunu gösterir (durum); bağlantı Ayarlar.ini'deki sunucu değerleriyle (ODBC) kurulur"},
};

void yardimYaz()
{
    QString t = QStringLiteral("Kullanım: velunor-kurulum [SEÇENEKLER]\n\n"
                               "Bağlantı değerlerini şifreleyerek, kurulum ayarlarını düz metin olarak "
                               "Ayarlar.ini dosyasına, program anahtarını yanındaki Ayarlar.key dosyasına yazar; "
                               "iki dosyayı da yalnız sahibi okuyabilir. Programı kullanacak kullanıcı "
                               "olarak çalıştırınız.\n"
                               "Sunucu adresi verilmeyen kurulum gömülü demo şirketiyle çalışır; "
                               "onun için hiçbir değer gerekmez.\n\n"
                               "Seçenekler:\n");
    // Each option takes two help lines: name with its placeholder, then the indented description.
    for (const auto &s : kSecenekler)
        t += QStringLiteral("  --%1 %2\n      %3\n")
                 .arg(QString::fromUtf8(s.ad), QString::fromUtf8(s.degerAdi), QString::fromUtf8(s.aciklama));
    t += QStringLiteral("  --help\n      Bu yardımı gösterir\n\n"
                        "Boş verilen değer (ör. --host \"\") o anahtarı dosyadan siler.\n"
                        "Şifreler komut satırında verilmez. İki şifre de standart girdiden okunacaksa "
                        "önce veritabanı şifresi, sonra e-posta şifresi birer satır olarak okunur.\n\n"
                        "--schema ile birlikte verilen ayarlar önce yazılır, sunucu nesneleri sonra kurulur. "
                        "Veritabanı kullanıcısının tablo, görünüm ve fonksiyon oluşturma yetkisi olmalıdır.\n\n"
                        "Çıkış kodları: 0 tamam, 1 hatalı komut satırı ya da değer, 2 dosya okunamadı ya da "
                        "yazılamadı, 3 şifreleme hatası, 4 sunucuya bağlanılamadı ya da sunucu bir betiği reddetti.");
    yaz(stdout, t);
}

// Linear search over kSecenekler; a name matches only exactly, with no shortened forms.
bool bilinenSecenek(const QString &ad)
{
    for (const auto &s : kSecenekler)
        if (ad == QLatin1String(s.ad))
            return true;
    return false;
}

// Parses "--name value" and "--name=value" into a map keyed by the bare name. The first help flag
// sets yardim and returns at once, leaving later arguments unchecked. Example: {"--port=2500",
// "--host", "h"} gives {port: "2500", host: "h"}.
QHash<QString, QString> komutSatiriniOku(const QStringList &args, bool &yardim)
{
    QHash<QString, QString> degerler;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--yardim")) {
            yardim = true;
            return degerler;
        }
        // Bare words and a lone "--" are refused; the tool takes no positional arguments.
        if (!a.startsWith(QLatin1String("--")) || a.size() == 2)
            throw THata{KomutSatiriHatasi, QStringLiteral("Beklenmeyen bağımsız değişken: %1").arg(a)};
        QString ad = a.mid(2);
        std::optional<QString> deger;
        const qsizetype esit = ad.indexOf(QLatin1Char('='));
        // Only the first '=' splits, so "--user=a=b" gives "a=b", and "--host=" gives an empty
        // value, which later deletes that key from the file.
        if (esit >= 0) {
            deger = ad.mid(esit + 1);
            ad.truncate(esit);
        }
        // Tested before the unknown-option check so that a password on the command line gets a
        // message pointing to the -file form.
        if (ad == QLatin1String("password") || ad == QLatin1String("mail-password"))
            throw THata{KomutSatiriHatasi,
                        QStringLiteral("Şifreler komut satırında verilemez (işlem listesinde görünürler). "
                                       "--%1-file DOSYA ya da standart girdi için --%1-file - kullanınız.")
                            .arg(ad)};
        if (!bilinenSecenek(ad))
            throw THata{KomutSatiriHatasi, QStringLiteral("Bilinmeyen seçenek: --%1").arg(ad)};
        if (!deger) {
            // A separate value may not start with "--", so a forgotten value is reported instead
            // of swallowing the next option; such a value has to use the "=" form.
            if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--")))
                throw THata{KomutSatiriHatasi, QStringLiteral("--%1 seçeneğinin değeri verilmedi").arg(ad)};
            deger = args.at(++i);
        }
        // A repeated option is refused instead of letting the last one win.
        if (degerler.contains(ad))
            throw THata{KomutSatiriHatasi, QStringLiteral("--%1 seçeneği birden çok kez verildi").arg(ad)};
        degerler.insert(ad, *deger);
    }
    return degerler;
}

// ---------------------------------------------------------------------------------------------
// Passwords

QString ilkSatir(QString metin)
{
    // Keeps the first line only: a leading BOM is dropped, everything from the first LF is cut and
    // one trailing CR is removed, so a file saved with Windows line ends or a final newline gives
    // the bare password. Spaces and tabs stay as part of it.
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);
    const qsizetype son = metin.indexOf(QLatin1Char('\n'));
    if (son >= 0)
        metin.truncate(son);
    if (metin.endsWith(QLatin1Char('\r')))
        metin.chop(1);
    return metin;
}

// First line of the file, or one line of standard input for "-".
QString sifreOku(const QString &kaynak, const QString &soru)
{
    QString sifre;
    if (kaynak == QLatin1String("-")) {
        // The echo guard lives until getline returns, so the typed password is not shown.
        Platform::TYankiKapali yanki;
        // The prompt is written only when a terminal is attached, so piped input produces no stray
        // text on stderr.
        if (yanki.terminal()) {
            std::fputs(soru.toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
        std::string satir;
        // Each call consumes one more line, so when several secrets come from "-" the order of
        // sifreOku calls in ayarlariYaz decides which line is which.
        if (!std::getline(std::cin, satir))
            throw THata{DosyaHatasi, QStringLiteral("Standart girdiden şifre okunamadı")};
        // Console input is decoded in the local 8-bit encoding, while files are read as UTF-8.
        sifre = ilkSatir(QString::fromLocal8Bit(satir.c_str()));
    } else {
        QFile f(kaynak);
        if (!f.open(QIODevice::ReadOnly))
            throw THata{DosyaHatasi, QStringLiteral("Şifre dosyası okunamadı: %1").arg(kaynak)};
        sifre = ilkSatir(QString::fromUtf8(f.readAll()));
    }
    // An empty first line is reported as a bad value (1), not as a file error.
    if (sifre.isEmpty())
        throw THata{KomutSatiriHatasi,
                    QStringLiteral("Şifre boş: %1").arg(kaynak == QLatin1String("-") ? QStringLiteral("standart girdi")
                                                                                      : kaynak)};
    return sifre;
}

// ---------------------------------------------------------------------------------------------

int tamsayi(const QString &metin, int enAz, int enCok, const QString &hata)
{
    // Parses the trimmed text as an integer and requires enAz ≤ n ≤ enCok, otherwise throws with
    // the raw text put into hata's %1. Example: " 70000 " as a port parses but fails the 65535
    // bound.
    bool sayi = false;
    const int n = metin.trimmed().toInt(&sayi);
    if (!sayi || n < enAz || n > enCok)
        throw THata{KomutSatiriHatasi, hata.arg(metin)};
    return n;
}

QString anahtarYolu(const QString &bolum, const QString &anahtar)
{
    // Builds the QSettings key "section/key" used for every value in the ini.
    return bolum + QLatin1Char('/') + anahtar;
}

// Read and write for the owner, nothing for group or others.
constexpr QFileDevice::Permissions SahibineOzel = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An existing file is narrowed before new content goes in: the atomic save copies the old
// file's rights to the new one.
void sahibineOzelYap(const QString &yol)
{
    if (QFileInfo::exists(yol) && !QFile::setPermissions(yol, SahibineOzel))
        throw THata{DosyaHatasi, QStringLiteral("Dosyanın erişim hakları daraltılamadı: %1").arg(yol)};
}

// Replaces the key file as a whole; the narrowing after commit also covers a file that did not
// exist before.
void anahtarDosyasiYaz(const QString &yol, const QString &anahtar)
{
    sahibineOzelYap(yol);
    QSaveFile f(yol);
    // The key is stored with a trailing newline; QSaveFile replaces the target only on commit, so
    // a failed write leaves the previous key file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write((anahtar + QLatin1Char('\n')).toUtf8()) < 0 || !f.commit())
        throw THata{DosyaHatasi, QStringLiteral("Program anahtarı dosyası yazılamadı: %1").arg(yol)};
    sahibineOzelYap(yol);
}

QString iniYolu(const QHash<QString, QString> &secenek)
{
    // An explicit but empty --ini is refused instead of falling back to the default path.
    if (secenek.contains(QStringLiteral("ini")) && secenek.value(QStringLiteral("ini")).trimmed().isEmpty())
        throw THata{KomutSatiriHatasi, QStringLiteral("--ini seçeneğinin değeri boş")};
    // A relative path is taken from the current folder, as any command-line user expects.
    return secenek.contains(QStringLiteral("ini")) ? QFileInfo(secenek.value(QStringLiteral("ini"))).absoluteFilePath()
                                                   : AyarDosyasiYolu(QStringLiteral("Ayarlar.ini"));
}

// Validates every option, opens the ini, settles on the program key, re-enciphers stored values if
// that key changes, then writes the key file followed by the settings. Returns Tamam or throws
// THata, and rolls the key file back when the settings write fails.
int ayarlariYaz(const QHash<QString, QString> &secenek)
{
    // Checks first, so a mistake leaves the file as it was.
    if (secenek.contains(QStringLiteral("port")) && !secenek.value(QStringLiteral("port")).trimmed().isEmpty())
        tamsayi(secenek.value(QStringLiteral("port")), 1, 65535,
                QStringLiteral("Geçersiz port: '%1' (1 ile 65535 arasında bir sayı olmalı)"));
    // Empty port values skip these checks because an empty value means the key is removed.
    if (secenek.contains(QStringLiteral("mail-port")) && !secenek.value(QStringLiteral("mail-port")).trimmed().isEmpty())
        tamsayi(secenek.value(QStringLiteral("mail-port")), 1, 65535,
                QStringLiteral("Geçersiz e-posta portu: '%1' (1 ile 65535 arasında bir sayı olmalı)"));
    // login-mode and terminal have no such exemption: an empty value fails the range check, so
    // these keys cannot be removed this way.
    if (secenek.contains(QStringLiteral("login-mode")))
        tamsayi(secenek.value(QStringLiteral("login-mode")), 0, 1,
                QStringLiteral("Geçersiz giriş şekli: '%1' (0 plasiyer, 1 müşteri)"));
    // AbortOnBase64DecodingErrors makes any invalid character yield an empty array, so only valid
    // Base64 of exactly 32 bytes passes.
    if (const QString a = secenek.value(QStringLiteral("update-key")).trimmed(); !a.isEmpty()
        && QByteArray::fromBase64(a.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).size() != 32)
        throw THata{KomutSatiriHatasi, QStringLiteral("Geçersiz güncelleme anahtarı: 32 baytlık bir Ed25519 açık anahtarı "
                                                      "Base64 olarak verilmeli")};
    if (secenek.contains(QStringLiteral("terminal")))
        tamsayi(secenek.value(QStringLiteral("terminal")), 1, 9999,
                QStringLiteral("Geçersiz terminal numarası: '%1'"));
    if (secenek.contains(QStringLiteral("program-key")) && secenek.value(QStringLiteral("program-key")).trimmed().isEmpty())
        throw THata{KomutSatiriHatasi, QStringLiteral("Program anahtarı boş olamaz")};
    if (secenek.value(QStringLiteral("password-file")).isEmpty() && secenek.contains(QStringLiteral("password-file")))
        throw THata{KomutSatiriHatasi, QStringLiteral("--password-file seçeneğinin değeri boş")};
    if (secenek.value(QStringLiteral("mail-password-file")).isEmpty()
        && secenek.contains(QStringLiteral("mail-password-file")))
        throw THata{KomutSatiriHatasi, QStringLiteral("--mail-password-file seçeneğinin değeri boş")};

    const QString ini = iniYolu(secenek);
    const QFileInfo dosya(ini);
    // A directory or unreadable file at that path stops the run here, before anything is read from
    // it.
    if (dosya.exists() && (dosya.isDir() || !dosya.isReadable()))
        throw THata{DosyaHatasi, QStringLiteral("Ayar dosyası okunamadı: %1").arg(ini)};
    if (!QDir().mkpath(dosya.absolutePath()))
        throw THata{DosyaHatasi, QStringLiteral("Ayar dosyasının klasörü oluşturulamadı: %1").arg(dosya.absolutePath())};
    QSettings ayar(ini, QSettings::IniFormat);
    if (ayar.status() != QSettings::NoError)
        throw THata{DosyaHatasi, QStringLiteral("Ayar dosyası okunamadı: %1").arg(ini)};

    // Plain values given on the command line, by their settings key.
    QHash<QString, QString> sifreli; // to encipher
    QHash<QString, QString> duz;     // written as they are
    // Maps each plain option to its section, its key and whether it is stored enciphered; options
    // listed here are only copied, trimmed, into one of the two maps.
    const struct
    {
        const char *secenek;
        QString bolum, anahtar;
        bool sifreli;
    } eslesme[] = {
        {"host", k::Baglanti, k::Host, true},
        {"host-local", k::Baglanti, k::HostLocal, true},
        {"port", k::Baglanti, k::Port, true},
        {"user", k::Baglanti, k::UserName, true},
        {"database", k::Baglanti, k::DataBase, true},
        {"company-web", k::Baglanti, k::CompanyWeb, false},
        {"alias-host", k::Baglanti, k::AliasHost, false},
        {"login-mode", k::Kurulum, k::GirisSekli, false},
        {"terminal", k::Kurulum, k::TerminalNo, false},
        {"user-code", k::Kurulum, k::KullaniciKodu, false},
        {"update-key", k::Kurulum, QStringLiteral("GuncellemeAnahtari"), false},
        {"mail-server", postaanahtari::Bolum, postaanahtari::Sunucu, false},
        {"mail-port", postaanahtari::Bolum, postaanahtari::Port, false},
        {"mail-user", postaanahtari::Bolum, postaanahtari::Kullanici, false},
        {"mail-from", postaanahtari::Bolum, postaanahtari::Gonderen, false},
        {"mail-to", postaanahtari::Bolum, postaanahtari::Alici, false},
    };
    // An option given with an empty value is carried over empty, which later removes the key from
    // the file.
    for (const auto &e : eslesme) {
        const QString ad = QString::fromLatin1(e.secenek);
        if (secenek.contains(ad))
            (e.sifreli ? sifreli : duz).insert(anahtarYolu(e.bolum, e.anahtar), secenek.value(ad).trimmed());
    }
    // Secrets are read only after all checks pass, so no prompt appears for a run that would be
    // refused. From standard input they are read in this order: database password, mail password,
    // POS key.
    if (secenek.contains(QStringLiteral("password-file")))
        sifreli.insert(anahtarYolu(k::Baglanti, k::Password),
                       sifreOku(secenek.value(QStringLiteral("password-file")), QStringLiteral("Veritabanı şifresi: ")));
    if (secenek.contains(QStringLiteral("mail-password-file")))
        sifreli.insert(anahtarYolu(k::Baglanti, k::EmailPass),
                       sifreOku(secenek.value(QStringLiteral("mail-password-file")),
                                QStringLiteral("E-posta şifresi: ")));

    if (secenek.contains(QStringLiteral("pos-key-file")))
        sifreli.insert(anahtarYolu(k::Baglanti, k::PosKey),
                       sifreOku(secenek.value(QStringLiteral("pos-key-file")), QStringLiteral("Sanal POS anahtarı: ")));

    // The key's old place is the settings file itself; it moves to the key file on this run.
    const QString anahtarKaydi = anahtarYolu(k::Baglanti, k::ProgramKey);
    // The key file's path is derived from the ini path, so each ini has its own key file beside
    // it.
    const QString anahtarDosyasi = k::programAnahtariDosyasi(ini);
    std::optional<QString> dosyadakiAnahtar;
    // A runtime_error from reading the key file ends the run as a file error (2).
    try {
        dosyadakiAnahtar = k::programAnahtariOku(anahtarDosyasi);
    } catch (const std::runtime_error &) {
        throw THata{DosyaHatasi, QStringLiteral("Program anahtarı dosyası okunamadı: %1").arg(anahtarDosyasi)};
    }
    if (dosyadakiAnahtar && dosyadakiAnahtar->isEmpty())
        dosyadakiAnahtar.reset(); // an empty key file counts as none, as the client reads it
    // The old key is the non-empty key file if there is one, otherwise the entry left in the ini
    // itself.
    const QString eskiAnahtar = dosyadakiAnahtar ? *dosyadakiAnahtar : ayar.value(anahtarKaydi).toString().trimmed();
    QString yeniAnahtar = secenek.value(QStringLiteral("program-key")).trimmed();
    bool uretildi = false;
    // The new key is --program-key, else the old key, else a freshly generated one. Example: no
    // key file, no ini entry and no option lead to a generated key and uretildi set.
    if (yeniAnahtar.isEmpty())
        yeniAnahtar = eskiAnahtar;
    if (yeniAnahtar.isEmpty()) {
        yeniAnahtar = yeniProgramAnahtari();
        uretildi = true;
    }

    // Every enciphered value stays readable: under a new key the stored ones are re-enciphered.
    const QStringList sifreliAnahtarlar = {k::Host, k::HostLocal, k::Port, k::UserName,
                                           k::Password, k::DataBase, k::EmailPass, k::PosKey};
    bool yenidenSifrelendi = false;
    QStringList cozulemeyenler;
    // For each enciphered value not given in this run: under an unchanged key it is only
    // test-deciphered and a failure becomes a warning; under a changed key it is deciphered with
    // the old key and queued for enciphering with the new one.
    for (const QString &a : sifreliAnahtarlar) {
        const QString yol = anahtarYolu(k::Baglanti, a);
        const QString kayitli = ayar.value(yol).toString().trimmed();
        if (sifreli.contains(yol) || kayitli.isEmpty())
            continue;
        if (yeniAnahtar == eskiAnahtar) {
            if (!coz(kayitli, yeniAnahtar))
                cozulemeyenler << a;
            continue;
        }
        // With no old key the stored value cannot be read and is only warned about. With an old
        // key that cannot open it, the run stops before any write, so no value is left under a key
        // that cannot read it.
        const auto acik = eskiAnahtar.isEmpty() ? std::nullopt : coz(kayitli, eskiAnahtar);
        if (!acik) {
            if (!eskiAnahtar.isEmpty())
                throw THata{SifrelemeHatasi,
                            QStringLiteral("[%1] %2 değeri dosyadaki program anahtarıyla çözülemedi; anahtar "
                                           "değiştirilmedi. Bu değeri de yeniden veriniz.")
                                .arg(k::Baglanti, a)};
            cozulemeyenler << a;
            continue;
        }
        sifreli.insert(yol, *acik);
        yenidenSifrelendi = true;
    }

    // Everything that can fail runs before the first change, so a failure writes nothing.
    QList<QPair<QString, QString>> yazilacak{{anahtarKaydi, QString()}};
    for (auto it = sifreli.cbegin(); it != sifreli.cend(); ++it)
        yazilacak.append({it.key(), it.value().isEmpty() ? QString() : sifrele(it.value(), yeniAnahtar)});
    for (auto it = duz.cbegin(); it != duz.cend(); ++it)
        yazilacak.append({it.key(), it.value()});
    // The key file goes first; should the settings file then fail, the old key is put back so
    // the values still in it stay readable.
    sahibineOzelYap(ini);
    anahtarDosyasiYaz(anahtarDosyasi, yeniAnahtar);
    for (const auto &[yol, deger] : std::as_const(yazilacak)) {
        // An empty value removes the key, any other value sets it.
        if (deger.isEmpty())
            ayar.remove(yol);
        else
            ayar.setValue(yol, deger);
    }
    // Changes reach the disk on sync; status is checked afterwards because setValue reports
    // nothing itself.
    ayar.sync();
    if (ayar.status() != QSettings::NoError) {
        // Rollback only matters when the key changed: the previous key file is rewritten, or the
        // file is removed when no key file with a key existed before.
        if (yeniAnahtar != eskiAnahtar) {
            try {
                if (dosyadakiAnahtar)
                    anahtarDosyasiYaz(anahtarDosyasi, eskiAnahtar);
                else
                    QFile::remove(anahtarDosyasi);
            } catch (const THata &) {
                // The message below names the file that failed; this one is secondary.
            }
        }
        throw THata{DosyaHatasi, QStringLiteral("Ayar dosyası yazılamadı: %1").arg(ini)};
    }
    // Narrowed again for an ini that QSettings created in this run.
    sahibineOzelYap(ini);

    // Messages come only after both files are written; warnings about unreadable values go to
    // stderr while the exit code stays 0.
    if (uretildi)
        yaz(stdout, QStringLiteral("Yeni program anahtarı üretildi."));
    if (yenidenSifrelendi)
        yaz(stdout, QStringLiteral("Kayıtlı değerler yeni program anahtarıyla yeniden şifrelendi."));
    for (const QString &a : std::as_const(cozulemeyenler))
        yaz(stderr, QStringLiteral("Uyarı: [%1] %2 değeri program anahtarıyla çözülemiyor; yeniden veriniz.")
                        .arg(k::Baglanti, a));
    yaz(stdout, QStringLiteral("Ayarlar yazıldı: %1").arg(QDir::toNativeSeparators(ini)));
    return Tamam;
}

// ---------------------------------------------------------------------------------------------
// Server objects

// Applies the server scripts (kur) or lists their state (durum) over the connection stored in
// the settings file, as the client would connect.
int semayiKur(const QString &ini, bool kur)
{
    // Unlike ayarlariYaz, this step needs the ini to exist already.
    if (!QFileInfo::exists(ini))
        throw THata{DosyaHatasi, QStringLiteral("Ayar dosyası yok: %1").arg(QDir::toNativeSeparators(ini))};
    const TProperties ayarlar(ini);
    if (!ayarlar.sunucuTanimli())
        throw THata{KomutSatiriHatasi, QStringLiteral("Ayar dosyasında veritabanı sunucusu tanımlı değil (--host); sunucu "
                                                      "nesneleri kurulamaz.")};
    // An invalid_argument from building the connection settings is treated as values the key
    // cannot open, giving exit code 3.
    std::optional<TConnectionSettings> b;
    try {
        b = ayarlar.baglantiAyarlari(QStringLiteral("velunor-kurulum"));
    } catch (const std::invalid_argument &) {
        b.reset();
    }
    if (!b)
        throw THata{SifrelemeHatasi, QStringLiteral("Ayar dosyasındaki bağlantı değerleri program anahtarıyla çözülemedi; "
                                                    "sunucu, port, kullanıcı, şifre ve veritabanını yeniden veriniz.")};
    // Creating objects on a busy server may take longer than a client's statement.
    b->commandTimeout = 120;
    b->connectTimeout = 15;

    const QList<TSunucuBetigi> betikler = SunucuBetikleri::hepsi();
    try {
        TConnection c(*b);
        c.open();
        // durum prints each script with "kurulu" or "bekliyor" and returns without changing the
        // server.
        if (!kur) {
            const QList<int> kurulu = SunucuBetikleri::kuruluSurumler(c);
            for (const TSunucuBetigi &bt : betikler)
                yaz(stdout, QStringLiteral("%1  %2").arg(bt.ad, kurulu.contains(bt.surum) ? QStringLiteral("kurulu")
                                                                                          : QStringLiteral("bekliyor")));
            // Also tells about a server set up by a newer program.
            SunucuBetikleri::bekleyenler(betikler, kurulu);
            return Tamam;
        }
        // The callback prints each script's name before it is applied; the returned list is empty
        // when everything was already installed.
        const QList<TSunucuBetigi> kurulan =
            SunucuBetikleri::kur(c, betikler, [](const TSunucuBetigi &bt) { yaz(stdout, QStringLiteral("Kuruluyor: %1").arg(bt.ad)); });
        yaz(stdout, kurulan.isEmpty() ? QStringLiteral("Sunucu nesneleri güncel; kurulacak betik yok.")
                                      : QStringLiteral("%1 betik kuruldu.").arg(kurulan.size()));
        return Tamam;
    } catch (const TDbError &e) {
        // Connection failures and rejected scripts both give exit code 4, with different messages.
        throw THata{SunucuHatasi, e.isConnectionError()
                                      ? QStringLiteral("Sunucuya bağlanılamadı: %1").arg(e.message())
                                      : QStringLiteral("Sunucu betiği reddetti, o betik geri alındı: %1").arg(e.message())};
    } catch (const std::runtime_error &e) {
        // Any other runtime_error on the way also counts as a server failure.
        throw THata{SunucuHatasi, QString::fromUtf8(e.what())};
    }
}

// Parses the arguments, prints help if asked, then writes settings, runs the schema step, or does
// both in that order.
int calistir(const QStringList &args)
{
    bool yardim = false;
    auto secenek = komutSatiriniOku(args, yardim);
    if (yardim) {
        yardimYaz();
        return Tamam;
    }
    std::optional<QString> sema;
    if (secenek.contains(QStringLiteral("schema"))) {
        // --schema is taken out of the map, so the options left decide whether there is anything
        // to write.
        sema = secenek.take(QStringLiteral("schema")).trimmed();
        if (*sema != QLatin1String("kur") && *sema != QLatin1String("durum"))
            throw THata{KomutSatiriHatasi, QStringLiteral("--schema seçeneğinin değeri 'kur' ya da 'durum' olmalı: '%1'").arg(*sema)};
    }
    // Settings are written when --schema is absent or when options other than --ini come with it.
    // Example: "--schema durum --ini x.ini" only reads the file; "--schema kur --host h" writes
    // the host, then installs.
    const bool ayarVar = !sema || secenek.size() > (secenek.contains(QStringLiteral("ini")) ? 1 : 0);
    if (ayarVar) {
        // Without --schema the write's result is the exit code; with it, the schema step runs only
        // after a successful write.
        if (const int sonuc = ayarlariYaz(secenek); sonuc != Tamam || !sema)
            return sonuc;
    }
    // The path is worked out from the same map, so the schema step reads the file just written.
    return semayiKur(iniYolu(secenek), *sema == QLatin1String("kur"));
}

} // namespace

int main(int argc, char **argv)
{
#if defined(Q_OS_WIN)
    // Switches the console to UTF-8 so the Turkish messages printed as UTF-8 show correctly on
    // Windows.
    SetConsoleOutputCP(CP_UTF8);
#endif
    // Every file this tool creates starts out readable by its owner only.
    Platform::yeniDosyalarSahibineOzel();
    QCoreApplication app(argc, argv);
    try {
        // The program's own name is dropped from the argument list.
        return calistir(app.arguments().mid(1));
    } catch (const THata &h) {
        yaz(stderr, h.metin);
        return h.kod;
    } catch (const std::exception &e) {
        // Any other standard exception is reported as a cipher failure with exit code 3.
        yaz(stderr, QStringLiteral("Şifreleme hatası: %1").arg(QString::fromUtf8(e.what())));
        return SifrelemeHatasi;
    }
}
