#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>
#include <optional>

// The program update.
//
// The company publishes an update information file of our own format at
// <CompanyWeb>/private/<company key>/MOupdate.inf, signed with the company's Ed25519 update key:
//
//     VELUNOR-GUNCELLEME 1
//     surum 1.0.0.2
//     dosya <sha256 hex> <size in bytes> <path relative to the program folder>
//     ...
//     imza <Base64 of the Ed25519 signature of every byte above this line>
//
// The public half of the key is an installation setting. The whole list is checked before anything
// is fetched (unique safe relative paths, sane sizes), and only the version asked for is taken,
// never one that is not newer than the running program. Nothing is replaced before every file has
// been streamed into a temporary folder beside the program (stopping at its signed size) and
// checked against its SHA-256; files are then put in place by rename and the old ones kept until
// the new program has started, so a broken update leaves the old program working. Every step is
// written to UPDATE.LOG in the program folder.
class QIODevice;

namespace Guncelleme {

struct TDosya
{
    QString yol;        // relative, '/' separated
    qint64 boyut = 0;
    QByteArray sha256;  // raw 32 bytes
};

struct TBilgi
{
    QString surum;
    QVector<TDosya> dosyalar;
};

struct TAyar
{
    QString bilgiAdresi;      // empty: no update service (the embedded demo)
    QByteArray acikAnahtar;   // raw 32-byte Ed25519 public key
    QString programKlasoru;   // where the files go
    QString programDosyasi;   // started after a successful update
    int zamanAsimiMs = 30000; // silence on a transfer that ends it
    QString calisanSurum;     // the running program's version ("a.b.c.d")
};

// Limits of one update: files, one file's size, all files together, the information file.
constexpr int EnCokDosya = 10000;
constexpr qint64 EnBuyukDosya = qint64(1) << 30;
constexpr qint64 EnBuyukToplam = qint64(4) << 30;
constexpr qint64 EnBuyukBilgi = qint64(1) << 20;

// The update log beside the program.
inline const QString LogDosyasi = QStringLiteral("UPDATE.LOG");

// The update information address of a company: web address, "/private/", key, "/MOupdate.inf".
QString bilgiAdresi(const QString &companyWeb, const QString &companyKey);

// Checks the signature and reads the information; nullopt with the reason in `hata` otherwise.
std::optional<TBilgi> bilgiyiCoz(const QByteArray &metin, const QByteArray &acikAnahtar, QString *hata = nullptr);
// Signs an information text (without its signature line) and appends "imza …": the publishing
// side. gizliAnahtar: raw 32-byte Ed25519 private key.
QByteArray imzala(const QByteArray &metin, const QByteArray &gizliAnahtar);
// A new key pair (private, public), raw 32 bytes each.
std::pair<QByteArray, QByteArray> anahtarUret();
// Version texts "a.b.c.d" compared part by part as numbers; missing parts count 0.
int surumKarsilastir(const QString &a, const QString &b);
// Whether `surum` may be installed over `calisan`: newer than it, and equal as text to `istenen`
// when a version is asked for (the company's required version; an empty one matches nothing). The reason in `hata` otherwise.
bool surumKurulabilir(const QString &surum, const std::optional<QString> &istenen, const QString &calisan,
                      QString *hata = nullptr);
// The address of a listed file: beside the information file, each path part percent-encoded.
QUrl dosyaAdresi(const QString &bilgiAdresi, const QString &yol);

enum class TSonuc { Tamam, SurumUyumsuz, BilgiAlinamadi, ImzaGecersiz, IndirmeHatasi, DosyaBozuk, KlasorYazilamaz, DegistirmeHatasi };

// One update run against the settings; each step reports its progress (0-100) and step text.
class TGuncelleyici : public QObject
{
    Q_OBJECT
public:
    explicit TGuncelleyici(TAyar ayar, QObject *parent = nullptr);

    ~TGuncelleyici() override;

    // Downloads and verifies the information.
    std::optional<TBilgi> bilgiAl(QString *hata = nullptr);
    // Checks the version against `istenen` and the running one, downloads into the temporary
    // folder, verifies and replaces. The old files stay as backups until tamamla() or geriAl();
    // a failure has put everything back already. `hata` gets the reason of a failure.
    TSonuc guncelle(const TBilgi &bilgi, const std::optional<QString> &istenen = std::nullopt, QString *hata = nullptr);
    // After the new program has started: the backups go (a running file that refuses is left).
    void tamamla();
    // The new program did not start: the old files go back in place.
    void geriAl();
    // The program folder can take new files (a system package's folder cannot).
    bool klasorYazilabilir() const;
    // A line in the update log.
    void logYaz(const QString &satir) const;

Q_SIGNALS:
    void ilerleme(int yuzde, const QString &adim);

private:
    struct TYapilan
    {
        QString hedef, eski; // eski empty: the file was new
    };
    TAyar m_ayar;
    QVector<TYapilan> m_yapilan;
    // Tamam, IndirmeHatasi (transfer failed) or DosyaBozuk (more than `sinir` bytes, or unwritable).
    TSonuc indir(const QUrl &adres, QIODevice &hedef, qint64 sinir, QString *hata, int ilkYuzde = 0, int sonYuzde = 0);
};

// Configuration of the program's update (installation settings; set by the main window).
void kur(const TAyar &ayar);
const TAyar &ayar();

// At "Giriş": true when the information lists a newer version than the running one.
bool yeniSurumVar();
// The wizard "Program Güncelleme": true when the new program was put in place and started.
// `istenen`: the version the company requires (none at "Giriş": any newer one). A folder the
// program cannot write says so and gives false.
bool sihirbaziCalistir(const std::optional<QString> &istenen = std::nullopt);

} // namespace Guncelleme
