#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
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
// The public half of the key is an installation setting. Nothing is replaced before every file
// has been downloaded into a temporary folder beside the program and checked against its size
// and SHA-256 and the signature; files are then put in place by rename, the old ones kept until
// all are in, so a broken update leaves the old program working.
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
};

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

enum class TSonuc { Tamam, YeniSurumYok, BilgiAlinamadi, ImzaGecersiz, IndirmeHatasi, DosyaBozuk, KlasorYazilamaz, DegistirmeHatasi };

// One update run against the settings; each step reports its progress (0-100) and step text.
class TGuncelleyici : public QObject
{
    Q_OBJECT
public:
    explicit TGuncelleyici(TAyar ayar, QObject *parent = nullptr);

    // Downloads and verifies the information.
    std::optional<TBilgi> bilgiAl(QString *hata = nullptr);
    // Download into the temporary folder, verify, replace. The running version is not compared
    // here. `hata` gets the reason of a failure.
    TSonuc guncelle(const TBilgi &bilgi, QString *hata = nullptr);
    // The program folder can take new files (a system package's folder cannot).
    bool klasorYazilabilir() const;

Q_SIGNALS:
    void ilerleme(int yuzde, const QString &adim);

private:
    TAyar m_ayar;
    QByteArray indir(const QString &adres, QString *hata, qint64 beklenen = -1, int ilkYuzde = 0, int sonYuzde = 0);
};

// Configuration of the program's update (installation settings; set by the main window).
void kur(const TAyar &ayar);
const TAyar &ayar();

// At "Giriş": true when the information lists a newer version than the running one.
bool yeniSurumVar();
// The wizard "Program Güncelleme": true when the new program was put in place and started.
// A folder the program cannot write says so and gives false.
bool sihirbaziCalistir();

} // namespace Guncelleme
