/*
 * Fetches a signed update list, checks it, and swaps the program's files for verified new ones,
 * with the old files kept so they can be put back. bilgiyiCoz checks the Ed25519 signature, then
 * reads the version and file lines, and listeGecerli checks the list as a whole.
 * TGuncelleyici::guncelle streams each file into a temporary folder beside the program, checks its
 * size and SHA-256, and only then moves all files in by rename, recording each move in m_yapilan.
 * That list is shared by tamamla, which deletes the backups, and geriAl, which restores them; the
 * destructor calls geriAl. The module-wide settings live in one static TAyar that kur sets and the
 * free functions read.
 */
#include "common/Guncelleme.h"
#include "common/Etkilesim.h"
#include "common/TfrmGuncelleme.h"
#include "common/Yardimci.h"

#include <QCryptographicHash>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <openssl/evp.h>
#include <memory>

namespace Guncelleme {

namespace {

// The first signed line must equal Baslik once trimmed, and the signature line starts with
// ImzaSatiri. 32 and 64 are the raw Ed25519 public key and signature sizes in bytes.
const QByteArray Baslik = QByteArrayLiteral("VELUNOR-GUNCELLEME 1");
const QByteArray ImzaSatiri = QByteArrayLiteral("imza ");
constexpr int AnahtarBoyu = 32;
constexpr int ImzaBoyu = 64;

using TAnahtar = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using TOzet = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Ed25519 hashes the message itself, so verification uses the one-shot EVP_DigestVerify with no
// digest given. Only a return of 1 counts as a valid signature.
bool imzaDogru(const QByteArray &metin, const QByteArray &imza, const QByteArray &acik)
{
    // Sizes are checked first, so the raw-key call never reads past the end of acik and a
    // wrong-length signature fails at once.
    if (acik.size() != AnahtarBoyu || imza.size() != ImzaBoyu)
        return false;
    TAnahtar k(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                           reinterpret_cast<const unsigned char *>(acik.constData()), AnahtarBoyu),
               &EVP_PKEY_free);
    TOzet ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // A key OpenSSL rejects, or a failed allocation or init, is reported as a bad signature rather
    // than as an error.
    if (!k || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(imza.constData()), std::size_t(imza.size()),
                            reinterpret_cast<const unsigned char *>(metin.constData()), std::size_t(metin.size())) == 1;
}

// A path inside the program folder: relative, no "." or "..", no drive, backslash, control
// character, NUL or character a Windows file name cannot hold, and no name the update itself uses beside the files (backups, temporary
// folder, log).
bool yolGuvenli(const QString &yol)
{
    // The 1024-character cap bounds the work below, and a leading '/' would be an absolute Unix
    // path.
    if (yol.isEmpty() || yol.size() > 1024 || yol.startsWith(QLatin1Char('/')))
        return false;
    // Control characters, NUL, and what a Windows file name cannot hold (a drive's ':' too).
    static const QString yasak = QStringLiteral("\\:*?\"<>|");
    // Other_Format catches invisible formatting characters, which would let two paths that look
    // alike differ.
    for (const QChar c : yol)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format || yasak.contains(c))
            return false;
    // Splitting on '/' turns "a//b" or a trailing '/' into an empty part, which is rejected. Parts
    // ending in a space or a dot are refused because Windows drops those characters. The prefixes
    // and the ".eski" suffix are names guncelle and klasorYazilabilir create themselves.
    const QStringList parcalar = yol.split(QLatin1Char('/'));
    for (const QString &p : parcalar)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") || p.endsWith(QLatin1Char(' ')) ||
            p.endsWith(QLatin1Char('.')) || p.startsWith(QLatin1String(".guncelleme-")) ||
            p.startsWith(QLatin1String(".yazilabilir-")) || p.endsWith(QLatin1String(".eski"), Qt::CaseInsensitive))
            return false;
    // The log name is reserved only at the top level, so "alt/UPDATE.LOG" is still allowed.
    return !(parcalar.size() == 1 && parcalar.first().compare(LogDosyasi, Qt::CaseInsensitive) == 0);
}

// The whole list, before anything is fetched: paths unique as a case-insensitive file system sees
// them, none a folder of another, sizes within the limits.
bool listeGecerli(const QVector<TDosya> &dosyalar, QString *neden)
{
    // The count is checked before any set is built, so a huge list costs nothing more.
    if (dosyalar.size() > EnCokDosya) {
        *neden = QStringLiteral("Güncelleme bilgisinde çok fazla dosya var.");
        return false;
    }
    QSet<QString> yollar, klasorler;
    qint64 toplam = 0;
    for (const TDosya &d : dosyalar) {
        // Case folding makes "Prog.exe" and "prog.EXE" collide, as they would on a
        // case-insensitive file system.
        const QString y = d.yol.toCaseFolded();
        // Matching klasorler catches a file whose path is a folder of an earlier entry. The loop
        // at the end catches the reverse order.
        if (yollar.contains(y) || klasorler.contains(y)) {
            *neden = QStringLiteral("Güncelleme bilgisinde aynı yol iki kez geçiyor: %1").arg(d.yol);
            return false;
        }
        yollar.insert(y);
        // For "bin/lib/x.dll" this adds "bin" and "bin/lib".
        for (qsizetype i = y.indexOf(QLatin1Char('/')); i >= 0; i = y.indexOf(QLatin1Char('/'), i + 1))
            klasorler.insert(y.left(i));
        // Callers check that each size is at most EnBuyukDosya, and there are at most EnCokDosya
        // entries, so the sum stays far inside qint64.
        toplam += d.boyut;
    }
    for (const QString &k : std::as_const(klasorler))
        if (yollar.contains(k)) {
            *neden = QStringLiteral("Güncelleme bilgisinde bir dosya başka bir dosyanın klasörü: %1").arg(k);
            return false;
        }
    if (toplam > EnBuyukToplam) {
        *neden = QStringLiteral("Güncelleme bilgisindeki dosyalar çok büyük.");
        return false;
    }
    return true;
}

bool surumBicimli(const QString &s)
{
    static const QRegularExpression d(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){3}$"));
    return d.match(s).hasMatch();
}

// A null `hata` is allowed, and the reason is then dropped.
void hataYaz(QString *hata, const QString &metin)
{
    if (hata)
        *hata = metin;
}

// A function-local static is built on first use and shared by kur, ayar, yeniSurumVar and
// sihirbaziCalistir.
TAyar &ayarlar()
{
    static TAyar a;
    return a;
}

} // namespace

// An empty or blank web address or key gives an empty address, which TAyar treats as "no update
// service". Trailing slashes are cut, so a web address ending in '/' does not produce "//private".
QString bilgiAdresi(const QString &companyWeb, const QString &companyKey)
{
    QString web = companyWeb.trimmed();
    if (web.isEmpty() || companyKey.trimmed().isEmpty())
        return {};
    while (web.endsWith(QLatin1Char('/')))
        web.chop(1);
    return web + QStringLiteral("/private/") + companyKey.trimmed() + QStringLiteral("/MOupdate.inf");
}

std::optional<TBilgi> bilgiyiCoz(const QByteArray &metin, const QByteArray &acikAnahtar, QString *hata)
{
    // The signature line is the last line; everything before it is signed as it is.
    QByteArray govde = metin;
    // Trailing line breaks are cut only to find the last line. The signed bytes are taken from the
    // untouched `metin` below.
    while (govde.endsWith('\n') || govde.endsWith('\r'))
        govde.chop(1);
    // With no '\n' at all, lastIndexOf gives -1 and imzaYeri is 0, which is rejected: a lone
    // signature line has nothing signed.
    const qsizetype imzaYeri = govde.lastIndexOf('\n') + 1;
    if (imzaYeri <= 0 || !govde.mid(imzaYeri).startsWith(ImzaSatiri)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisi imzasız."));
        return std::nullopt;
    }
    // imzali is every byte before the signature line, including the line break that ends the last
    // signed line and any '\r'.
    const QByteArray imzali = metin.left(imzaYeri);
    // Invalid Base64 decodes to an empty array, which imzaDogru rejects on size.
    const QByteArray imza = QByteArray::fromBase64(govde.mid(imzaYeri + ImzaSatiri.size()).trimmed(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (!imzaDogru(imzali, imza, acikAnahtar)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisinin imzası geçersiz."));
        return std::nullopt;
    }
    // Nothing is parsed until the signature holds.
    TBilgi b;
    const QList<QByteArray> satirlar = imzali.split('\n');
    // Trimming lets a CRLF-ended header still match.
    if (satirlar.isEmpty() || satirlar.first().trimmed() != Baslik) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisinin biçimi tanınmıyor."));
        return std::nullopt;
    }
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QString s = QString::fromUtf8(satirlar[i]).trimmed();
        if (s.isEmpty())
            continue;
        // A later "surum" line replaces an earlier one.
        if (s.startsWith(QLatin1String("surum "))) {
            b.surum = s.mid(6).trimmed();
            continue;
        }
        // The path is everything from the fourth field on, joined back with single spaces, so
        // paths may contain spaces.
        const QStringList p = s.split(QLatin1Char(' '));
        bool sayi = false;
        TDosya d;
        // Any line that is neither "surum" nor a "dosya" line with at least four fields leaves
        // `sayi` false and fails the whole information.
        if (p.size() >= 4 && p[0] == QLatin1String("dosya")) {
            d.sha256 = QByteArray::fromHex(p[1].toLatin1());
            d.boyut = p[2].toLongLong(&sayi);
            d.yol = p.mid(3).join(QLatin1Char(' '));
        }
        // Zero-byte files are allowed. The hash must decode to exactly 32 raw bytes.
        if (!sayi || d.boyut < 0 || d.boyut > EnBuyukDosya || d.sha256.size() != 32 || !yolGuvenli(d.yol)) {
            hataYaz(hata, QStringLiteral("Güncelleme bilgisinde geçersiz satır: %1").arg(s));
            return std::nullopt;
        }
        b.dosyalar.push_back(d);
    }
    // The checks run in this order: something present, version format, then the list as a whole.
    // The first failure gives the reason.
    if (b.surum.isEmpty() || b.dosyalar.isEmpty()) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisinde sürüm ya da dosya yok."));
        return std::nullopt;
    }
    if (!surumBicimli(b.surum)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisindeki sürüm geçersiz: %1").arg(b.surum));
        return std::nullopt;
    }
    QString neden;
    if (!listeGecerli(b.dosyalar, &neden)) {
        hataYaz(hata, neden);
        return std::nullopt;
    }
    return b;
}

// The publishing side. It throws std::runtime_error instead of returning an empty text, for
// example when OpenSSL does not accept the key's length.
QByteArray imzala(const QByteArray &metin, const QByteArray &gizliAnahtar)
{
    TAnahtar k(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char *>(gizliAnahtar.constData()),
                                            std::size_t(gizliAnahtar.size())),
               &EVP_PKEY_free);
    TOzet ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray imza(ImzaBoyu, '\0');
    // On input `boy` is the buffer size; EVP_DigestSign sets it to the signature's real length.
    std::size_t boy = ImzaBoyu;
    if (!k || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(imza.data()), &boy,
                       reinterpret_cast<const unsigned char *>(metin.constData()), std::size_t(metin.size())) != 1)
        throw std::runtime_error("Ed25519 imzası atılamadı");
    // The signature covers `metin` exactly as passed. The line break added here is not part of
    // what was signed.
    QByteArray sonuc = metin;
    if (!sonuc.isEmpty() && !sonuc.endsWith('\n'))
        sonuc += '\n';
    return sonuc + ImzaSatiri + imza.toBase64() + '\n';
}

// Throws if OpenSSL cannot make a key. Both buffers are sized to Ed25519's 32-byte raw form before
// extraction.
std::pair<QByteArray, QByteArray> anahtarUret()
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                    &EVP_PKEY_CTX_free);
    EVP_PKEY *ham = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &ham) != 1)
        throw std::runtime_error("Ed25519 anahtarı üretilemedi");
    TAnahtar k(ham, &EVP_PKEY_free);
    QByteArray gizli(AnahtarBoyu, '\0'), acik(AnahtarBoyu, '\0');
    std::size_t g = AnahtarBoyu, a = AnahtarBoyu;
    EVP_PKEY_get_raw_private_key(k.get(), reinterpret_cast<unsigned char *>(gizli.data()), &g);
    EVP_PKEY_get_raw_public_key(k.get(), reinterpret_cast<unsigned char *>(acik.data()), &a);
    return {gizli, acik};
}

int surumKarsilastir(const QString &a, const QString &b)
{
    const QStringList x = a.trimmed().split(QLatin1Char('.')), y = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const qlonglong p = i < x.size() ? x[i].toLongLong() : 0, q = i < y.size() ? y[i].toLongLong() : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

bool surumKurulabilir(const QString &surum, const std::optional<QString> &istenen, const QString &calisan, QString *hata)
{
    if (istenen && surum.trimmed() != istenen->trimmed()) {
        hataYaz(hata, QStringLiteral("Sunucunun istediği sürüm %1, güncellemedeki sürüm %2.")
                          .arg(istenen->trimmed().isEmpty() ? QStringLiteral("(boş)") : istenen->trimmed(), surum));
        return false;
    }
    // An equal version is refused as well as an older one, so the same version is never
    // reinstalled.
    if (surumKarsilastir(surum, calisan) <= 0) {
        hataYaz(hata, QStringLiteral("Güncellemedeki sürüm %1, çalışan sürümden (%2) yeni değil.").arg(surum, calisan));
        return false;
    }
    return true;
}

// Example: information path "/private/K/MOupdate.inf" with yol "bin/a b.dll" gives
// "/private/K/bin/a%20b.dll". Only the file name is dropped from the path, and the query and
// fragment are cleared.
QUrl dosyaAdresi(const QString &bilgiAdresi, const QString &yol)
{
    QUrl u(bilgiAdresi);
    // The path stays fully encoded, and TolerantMode keeps existing escapes as they are, so
    // nothing is encoded twice.
    QString yer = u.path(QUrl::FullyEncoded);
    yer.truncate(yer.lastIndexOf(QLatin1Char('/')) + 1);
    QStringList parcalar;
    for (const QString &p : yol.split(QLatin1Char('/')))
        parcalar << QString::fromLatin1(QUrl::toPercentEncoding(p));
    u.setPath(yer + parcalar.join(QLatin1Char('/')), QUrl::TolerantMode);
    u.setQuery(QString());
    u.setFragment(QString());
    return u;
}

// ---------------------------------------------------------------------------------------------

TGuncelleyici::TGuncelleyici(TAyar ayar, QObject *parent) : QObject(parent), m_ayar(std::move(ayar)) {}

// Whatever was left undecided (a caller that neither confirmed nor gave up) goes back.
TGuncelleyici::~TGuncelleyici() { geriAl(); }

// Without a program folder nothing is logged, and a log that cannot be opened is skipped silently.
// The file is opened anew for each line, so every line written so far is already on disk.
void TGuncelleyici::logYaz(const QString &satir) const
{
    if (m_ayar.programKlasoru.isEmpty())
        return;
    QFile f(QDir(m_ayar.programKlasoru).filePath(LogDosyasi));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  ") +
                 satir + QLatin1Char('\n'))
                    .toUtf8());
}

// Streams the reply into `hedef` and gives up as soon as it would pass `sinir` bytes (announced or
// received), so a wrong or hostile reply never fills memory or disk.
TSonuc TGuncelleyici::indir(const QUrl &adres, QIODevice &hedef, qint64 sinir, QString *hata, int ilkYuzde, int sonYuzde)
{
    // Each download has its own manager. `cevap` is declared after it, so the reply is aborted and
    // released before the manager goes.
    QNetworkAccessManager ag;
    QNetworkRequest istek{adres};
    // AlwaysNetwork keeps a cached copy from ever standing in for the server's current file.
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setTransferTimeout(m_ayar.zamanAsimiMs);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> cevap(ag.get(istek), [](QNetworkReply *r) {
        r->abort();
        r->deleteLater();
    });
    // The read buffer caps memory at 256 KiB. The readyRead handler drains it in pieces of that
    // size.
    cevap->setReadBufferSize(256 * 1024);
    QString neden;
    qint64 gelen = 0;
    QEventLoop dongu;
    // dur keeps the first reason only. Its abort() emits finished, which ends the event loop.
    auto dur = [&](const QString &n) {
        if (neden.isEmpty())
            neden = n;
        cevap->abort();
    };
    // An announced Content-Length above `sinir` stops the transfer before any body arrives.
    connect(cevap.get(), &QNetworkReply::metaDataChanged, &dongu, [&] {
        const QVariant boy = cevap->header(QNetworkRequest::ContentLengthHeader);
        if (boy.isValid() && boy.toLongLong() > sinir)
            dur(QStringLiteral("%1 beklenenden büyük (%2 bayt).").arg(adres.toString(), boy.toString()));
    });
    connect(cevap.get(), &QNetworkReply::readyRead, &dongu, [&] {
        while (neden.isEmpty() && cevap->bytesAvailable() > 0) {
            const QByteArray parca = cevap->read(qMin<qint64>(cevap->bytesAvailable(), 256 * 1024));
            // The limit is tested before writing, so `hedef` never receives more than `sinir`
            // bytes.
            if (gelen + parca.size() > sinir) {
                dur(QStringLiteral("%1 beklenenden büyük.").arg(adres.toString()));
                return;
            }
            if (hedef.write(parca) != parca.size()) {
                dur(QStringLiteral("%1 yazılamadı.").arg(adres.toString()));
                return;
            }
            gelen += parca.size();
            // Example: ilkYuzde 0, sonYuzde 45, sinir 1000, gelen 500 gives 22. A zero `sinir`
            // skips this to avoid dividing by zero.
            if (sinir > 0 && sonYuzde > ilkYuzde)
                Q_EMIT ilerleme(ilkYuzde + int((sonYuzde - ilkYuzde) * gelen / sinir), QString());
        }
    });
    connect(cevap.get(), &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    // The reply may already be finished, in which case the finished signal has passed and exec()
    // would never return.
    if (!cevap->isFinished())
        dongu.exec();
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A transfer stopped by the size or write checks reports DosyaBozuk, not the network error its
    // abort caused. Only HTTP status 200 counts as success.
    if (!neden.isEmpty()) {
        hataYaz(hata, neden);
        return TSonuc::DosyaBozuk;
    }
    if (cevap->error() != QNetworkReply::NoError || durum != 200) {
        hataYaz(hata, QStringLiteral("%1 indirilemedi: %2").arg(adres.toString(), cevap->errorString()));
        return TSonuc::IndirmeHatasi;
    }
    return TSonuc::Tamam;
}

std::optional<TBilgi> TGuncelleyici::bilgiAl(QString *hata)
{
    if (m_ayar.bilgiAdresi.isEmpty()) {
        hataYaz(hata, QStringLiteral("Güncelleme adresi tanımlı değil."));
        return std::nullopt;
    }
    Q_EMIT ilerleme(0, QStringLiteral("Güncelleme bilgisi alınıyor..."));
    QString neden;
    QBuffer metin;
    metin.open(QIODevice::WriteOnly);
    // An empty reply also fails, with its own message when indir gave no reason.
    if (indir(QUrl(m_ayar.bilgiAdresi), metin, EnBuyukBilgi, &neden) != TSonuc::Tamam || metin.data().isEmpty()) {
        hataYaz(hata, neden.isEmpty() ? QStringLiteral("Güncelleme bilgisi boş.") : neden);
        return std::nullopt;
    }
    return bilgiyiCoz(metin.data(), m_ayar.acikAnahtar, hata);
}

bool TGuncelleyici::klasorYazilabilir() const
{
    // QTemporaryFile deletes the probe when it goes out of scope. Its name prefix is reserved by
    // yolGuvenli.
    QTemporaryFile deneme(QDir(m_ayar.programKlasoru).filePath(QStringLiteral(".yazilabilir-XXXXXX")));
    return deneme.open();
}

TSonuc TGuncelleyici::guncelle(const TBilgi &bilgi, const std::optional<QString> &istenen, QString *hata)
{
    // Clearing any unconfirmed earlier run first means m_yapilan holds only this run's moves.
    geriAl(); // a previous run of this object that was never confirmed
    // With no known running version, any validly formatted version counts as newer.
    const QString calisan = m_ayar.calisanSurum.isEmpty() ? QStringLiteral("0.0.0.0") : m_ayar.calisanSurum;
    logYaz(QStringLiteral("Güncelleme: çalışan sürüm %1, istenen %2, bilgideki %3 (%4 dosya).")
               .arg(calisan, istenen ? *istenen : QStringLiteral("daha yeni"), bilgi.surum)
               .arg(bilgi.dosyalar.size()));
    auto basarisiz = [&](TSonuc s, const QString &neden) {
        hataYaz(hata, neden);
        logYaz(QStringLiteral("Başarısız: %1").arg(neden));
        return s;
    };
    QString neden;
    if (!surumKurulabilir(bilgi.surum, istenen, calisan, &neden))
        return basarisiz(TSonuc::SurumUyumsuz, neden);
    // The information may come from elsewhere than bilgiyiCoz: the list is checked here too.
    for (const TDosya &d : bilgi.dosyalar)
        if (!yolGuvenli(d.yol) || d.boyut < 0 || d.boyut > EnBuyukDosya || d.sha256.size() != 32)
            return basarisiz(TSonuc::DosyaBozuk, QStringLiteral("Güncelleme bilgisinde geçersiz dosya: %1").arg(d.yol));
    if (!listeGecerli(bilgi.dosyalar, &neden))
        return basarisiz(TSonuc::DosyaBozuk, neden);

    const QDir klasor(m_ayar.programKlasoru);
    if (!klasorYazilabilir())
        return basarisiz(TSonuc::KlasorYazilamaz,
                         QStringLiteral("Program klasörüne yazılamıyor: %1").arg(klasor.absolutePath()));
    // The temporary folder lies beside the program, so the files go in by rename on one disk.
    QTemporaryDir gecici(klasor.filePath(QStringLiteral(".guncelleme-XXXXXX")));
    // QTemporaryDir deletes itself and whatever is still inside on every return from guncelle.
    if (!gecici.isValid())
        return basarisiz(TSonuc::KlasorYazilamaz, QStringLiteral("Geçici klasör açılamadı."));
    const int adet = int(bilgi.dosyalar.size());
    for (int i = 0; i < adet; ++i) {
        const TDosya &d = bilgi.dosyalar[i];
        // Downloads use 0-90 percent. With 3 files the steps start at 0, 30 and 60.
        Q_EMIT ilerleme(i * 90 / adet, QStringLiteral("%1 indiriliyor...").arg(d.yol));
        const QString hedef = gecici.filePath(d.yol);
        QDir().mkpath(QFileInfo(hedef).path());
        QFile f(hedef);
        if (!f.open(QIODevice::WriteOnly))
            return basarisiz(TSonuc::KlasorYazilamaz, QStringLiteral("%1 yazılamadı.").arg(hedef));
        // The signed size is the download limit, so a longer file stops at its size plus one
        // piece.
        const TSonuc s = indir(dosyaAdresi(m_ayar.bilgiAdresi, d.yol), f, d.boyut, &neden, i * 90 / adet, (i + 1) * 90 / adet);
        if (s != TSonuc::Tamam)
            return basarisiz(s, neden);
        if (!f.flush())
            return basarisiz(TSonuc::KlasorYazilamaz, QStringLiteral("%1 yazılamadı.").arg(hedef));
        f.close();
        QCryptographicHash ozet(QCryptographicHash::Sha256);
        // The size and the hash are checked on the bytes read back from disk, so what gets
        // verified is what was stored.
        if (f.size() != d.boyut || !f.open(QIODevice::ReadOnly) || !ozet.addData(&f) || ozet.result() != d.sha256)
            return basarisiz(TSonuc::DosyaBozuk, QStringLiteral("%1 bozuk indi.").arg(d.yol));
        f.close();
        // The new file keeps the rights of the one it replaces (the program stays executable).
        if (const QFileDevice::Permissions eski = QFile::permissions(klasor.filePath(d.yol)))
            f.setPermissions(eski);
        logYaz(QStringLiteral("İndirildi: %1 (%2 bayt)").arg(d.yol).arg(d.boyut));
    }

    // Everything is here and checked: in by rename, each old file kept as a backup.
    Q_EMIT ilerleme(92, QStringLiteral("Dosyalar değiştiriliyor..."));
    // The second pass starts only once every file is downloaded and verified.
    for (const TDosya &d : bilgi.dosyalar) {
        const QString hedef = klasor.filePath(d.yol);
        QDir().mkpath(QFileInfo(hedef).path());
        TYapilan y{hedef, QString()};
        // isSymLink is tested too because exists() follows links and reports false for a dangling
        // one.
        if (QFileInfo::exists(hedef) || QFileInfo(hedef).isSymLink()) {
            y.eski = hedef + QStringLiteral(".eski");
            QFile::remove(y.eski); // left by an earlier update whose program was still running
            if (!QFile::rename(hedef, y.eski)) {
                geriAl();
                return basarisiz(TSonuc::DegistirmeHatasi, QStringLiteral("%1 değiştirilemedi.").arg(hedef));
            }
        }
        // The entry is recorded before the new file is moved, so if that rename fails geriAl still
        // restores the backup.
        m_yapilan.push_back(y);
        if (!QFile::rename(gecici.filePath(d.yol), hedef)) {
            geriAl();
            return basarisiz(TSonuc::DegistirmeHatasi, QStringLiteral("%1 yerine konamadı.").arg(hedef));
        }
    }
    logYaz(QStringLiteral("Sürüm %1 yerine kondu.").arg(bilgi.surum));
    Q_EMIT ilerleme(100, QStringLiteral("Güncelleme tamamlandı."));
    return TSonuc::Tamam;
}

void TGuncelleyici::tamamla()
{
    // A running program file may refuse removal (Windows); the next update removes it.
    for (const TYapilan &y : std::as_const(m_yapilan))
        if (!y.eski.isEmpty())
            QFile::remove(y.eski);
    // Logged only when this object actually replaced files.
    if (!m_yapilan.isEmpty())
        logYaz(QStringLiteral("Yeni program başladı; eski dosyalar kaldırıldı."));
    m_yapilan.clear();
}

void TGuncelleyici::geriAl()
{
    if (m_yapilan.isEmpty())
        return;
    // Moves are undone in reverse order. Each new file is removed, and when there was an old file
    // its backup is renamed back.
    for (auto it = m_yapilan.rbegin(); it != m_yapilan.rend(); ++it) {
        QFile::remove(it->hedef);
        if (!it->eski.isEmpty() && !QFile::rename(it->eski, it->hedef))
            logYaz(QStringLiteral("Geri alınamadı: %1").arg(it->hedef));
    }
    m_yapilan.clear();
    logYaz(QStringLiteral("Eski sürüm geri kondu."));
}

// ---------------------------------------------------------------------------------------------

void kur(const TAyar &a) { ayarlar() = a; }
const TAyar &ayar() { return ayarlar(); }

// A failed download or rejected information gives false; the reason is discarded.
bool yeniSurumVar()
{
    if (ayarlar().bilgiAdresi.isEmpty())
        return false;
    // The guncelleyici works on its own copy of the shared settings.
    TGuncelleyici g(ayarlar());
    const auto bilgi = g.bilgiAl();
    return bilgi && surumKarsilastir(bilgi->surum, ayarlar().calisanSurum) > 0;
}

bool sihirbaziCalistir(const std::optional<QString> &istenen)
{
    // Without an update service (the embedded demo) there is nothing the wizard could do.
    if (ayarlar().bilgiAdresi.isEmpty())
        return false;
    // exec() blocks until the dialog closes, and the result is whatever the dialog reports through
    // basarili().
    TfrmGuncelleme frm(ayarlar(), istenen);
    frm.exec();
    return frm.basarili();
}

} // namespace Guncelleme
