#include "common/Guncelleme.h"
#include "common/Etkilesim.h"
#include "common/TfrmGuncelleme.h"
#include "common/Yardimci.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <openssl/evp.h>
#include <memory>

namespace Guncelleme {

namespace {

const QByteArray Baslik = QByteArrayLiteral("VELUNOR-GUNCELLEME 1");
const QByteArray ImzaSatiri = QByteArrayLiteral("imza ");
constexpr int AnahtarBoyu = 32;
constexpr int ImzaBoyu = 64;

using TAnahtar = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using TOzet = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

bool imzaDogru(const QByteArray &metin, const QByteArray &imza, const QByteArray &acik)
{
    if (acik.size() != AnahtarBoyu || imza.size() != ImzaBoyu)
        return false;
    TAnahtar k(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                           reinterpret_cast<const unsigned char *>(acik.constData()), AnahtarBoyu),
               &EVP_PKEY_free);
    TOzet ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!k || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(imza.constData()), std::size_t(imza.size()),
                            reinterpret_cast<const unsigned char *>(metin.constData()), std::size_t(metin.size())) == 1;
}

// A path inside the program folder: relative, no "..", no drive or backslash.
bool yolGuvenli(const QString &yol)
{
    if (yol.isEmpty() || yol.startsWith(QLatin1Char('/')) || yol.contains(QLatin1Char('\\')) ||
        yol.contains(QLatin1Char(':')))
        return false;
    for (const QString &p : yol.split(QLatin1Char('/')))
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    return true;
}

void hataYaz(QString *hata, const QString &metin)
{
    if (hata)
        *hata = metin;
}

TAyar &ayarlar()
{
    static TAyar a;
    return a;
}

} // namespace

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
    while (govde.endsWith('\n') || govde.endsWith('\r'))
        govde.chop(1);
    const qsizetype imzaYeri = govde.lastIndexOf('\n') + 1;
    if (imzaYeri <= 0 || !govde.mid(imzaYeri).startsWith(ImzaSatiri)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisi imzasız."));
        return std::nullopt;
    }
    const QByteArray imzali = metin.left(imzaYeri);
    const QByteArray imza = QByteArray::fromBase64(govde.mid(imzaYeri + ImzaSatiri.size()).trimmed(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (!imzaDogru(imzali, imza, acikAnahtar)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisinin imzası geçersiz."));
        return std::nullopt;
    }
    TBilgi b;
    const QList<QByteArray> satirlar = imzali.split('\n');
    if (satirlar.isEmpty() || satirlar.first().trimmed() != Baslik) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisinin biçimi tanınmıyor."));
        return std::nullopt;
    }
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QString s = QString::fromUtf8(satirlar[i]).trimmed();
        if (s.isEmpty())
            continue;
        if (s.startsWith(QLatin1String("surum "))) {
            b.surum = s.mid(6).trimmed();
            continue;
        }
        const QStringList p = s.split(QLatin1Char(' '));
        bool sayi = false;
        TDosya d;
        if (p.size() >= 4 && p[0] == QLatin1String("dosya")) {
            d.sha256 = QByteArray::fromHex(p[1].toLatin1());
            d.boyut = p[2].toLongLong(&sayi);
            d.yol = p.mid(3).join(QLatin1Char(' '));
        }
        if (!sayi || d.boyut < 0 || d.sha256.size() != 32 || !yolGuvenli(d.yol)) {
            hataYaz(hata, QStringLiteral("Güncelleme bilgisinde geçersiz satır: %1").arg(s));
            return std::nullopt;
        }
        b.dosyalar.push_back(d);
    }
    if (b.surum.isEmpty() || b.dosyalar.isEmpty()) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgisinde sürüm ya da dosya yok."));
        return std::nullopt;
    }
    return b;
}

QByteArray imzala(const QByteArray &metin, const QByteArray &gizliAnahtar)
{
    TAnahtar k(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char *>(gizliAnahtar.constData()),
                                            std::size_t(gizliAnahtar.size())),
               &EVP_PKEY_free);
    TOzet ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray imza(ImzaBoyu, '\0');
    std::size_t boy = ImzaBoyu;
    if (!k || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(imza.data()), &boy,
                       reinterpret_cast<const unsigned char *>(metin.constData()), std::size_t(metin.size())) != 1)
        throw std::runtime_error("Ed25519 imzası atılamadı");
    QByteArray sonuc = metin;
    if (!sonuc.isEmpty() && !sonuc.endsWith('\n'))
        sonuc += '\n';
    return sonuc + ImzaSatiri + imza.toBase64() + '\n';
}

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

// ---------------------------------------------------------------------------------------------

TGuncelleyici::TGuncelleyici(TAyar ayar, QObject *parent) : QObject(parent), m_ayar(std::move(ayar)) {}

QByteArray TGuncelleyici::indir(const QString &adres, QString *hata, qint64 beklenen, int ilkYuzde, int sonYuzde)
{
    QNetworkAccessManager ag;
    QNetworkRequest istek{QUrl(adres)};
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setTransferTimeout(m_ayar.zamanAsimiMs);
    QNetworkReply *cevap = ag.get(istek);
    QEventLoop dongu;
    connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    if (beklenen > 0)
        connect(cevap, &QNetworkReply::downloadProgress, this, [&](qint64 gelen, qint64) {
            Q_EMIT ilerleme(ilkYuzde + int((sonYuzde - ilkYuzde) * qMin(gelen, beklenen) / beklenen), QString());
        });
    if (!cevap->isFinished())
        dongu.exec();
    QByteArray veri = cevap->readAll();
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cevap->error() != QNetworkReply::NoError || durum != 200) {
        hataYaz(hata, QStringLiteral("%1 indirilemedi: %2").arg(adres, cevap->errorString()));
        veri.clear();
        veri.squeeze();
        cevap->deleteLater();
        return QByteArray();
    }
    cevap->deleteLater();
    return veri.isNull() ? QByteArray("") : veri;
}

std::optional<TBilgi> TGuncelleyici::bilgiAl(QString *hata)
{
    if (m_ayar.bilgiAdresi.isEmpty()) {
        hataYaz(hata, QStringLiteral("Güncelleme adresi tanımlı değil."));
        return std::nullopt;
    }
    Q_EMIT ilerleme(0, QStringLiteral("Güncelleme bilgisi alınıyor..."));
    QString neden;
    const QByteArray metin = indir(m_ayar.bilgiAdresi, &neden);
    if (metin.isEmpty()) {
        hataYaz(hata, neden.isEmpty() ? QStringLiteral("Güncelleme bilgisi boş.") : neden);
        return std::nullopt;
    }
    return bilgiyiCoz(metin, m_ayar.acikAnahtar, hata);
}

bool TGuncelleyici::klasorYazilabilir() const
{
    QTemporaryFile deneme(QDir(m_ayar.programKlasoru).filePath(QStringLiteral(".yazilabilir-XXXXXX")));
    return deneme.open();
}

TSonuc TGuncelleyici::guncelle(const TBilgi &bilgi, QString *hata)
{
    const QDir klasor(m_ayar.programKlasoru);
    if (!klasorYazilabilir()) {
        hataYaz(hata, QStringLiteral("Program klasörüne yazılamıyor: %1").arg(klasor.absolutePath()));
        return TSonuc::KlasorYazilamaz;
    }
    // The temporary folder lies beside the program, so the files go in by rename on one disk.
    QTemporaryDir gecici(klasor.filePath(QStringLiteral(".guncelleme-XXXXXX")));
    if (!gecici.isValid()) {
        hataYaz(hata, QStringLiteral("Geçici klasör açılamadı."));
        return TSonuc::KlasorYazilamaz;
    }
    const QString kok = QFileInfo(m_ayar.bilgiAdresi).path() + QLatin1Char('/');
    const int adet = int(bilgi.dosyalar.size());
    for (int i = 0; i < adet; ++i) {
        const TDosya &d = bilgi.dosyalar[i];
        Q_EMIT ilerleme(i * 90 / adet, QStringLiteral("%1 indiriliyor...").arg(d.yol));
        QString neden;
        const QByteArray veri = indir(kok + d.yol, &neden, d.boyut, i * 90 / adet, (i + 1) * 90 / adet);
        if (!neden.isEmpty()) {
            hataYaz(hata, neden);
            return TSonuc::IndirmeHatasi;
        }
        if (veri.size() != d.boyut || QCryptographicHash::hash(veri, QCryptographicHash::Sha256) != d.sha256) {
            hataYaz(hata, QStringLiteral("%1 bozuk indi.").arg(d.yol));
            return TSonuc::DosyaBozuk;
        }
        const QString hedef = gecici.filePath(d.yol);
        QDir().mkpath(QFileInfo(hedef).path());
        QFile f(hedef);
        if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size() || !f.flush()) {
            hataYaz(hata, QStringLiteral("%1 yazılamadı.").arg(hedef));
            return TSonuc::KlasorYazilamaz;
        }
        // The new file keeps the rights of the one it replaces (the program stays executable).
        if (const QFileDevice::Permissions eski = QFile::permissions(klasor.filePath(d.yol)))
            f.setPermissions(eski);
    }

    // Everything is here and checked: in by rename, each old file kept until all are in.
    Q_EMIT ilerleme(92, QStringLiteral("Dosyalar değiştiriliyor..."));
    struct TYapilan
    {
        QString hedef, eski;
    };
    QVector<TYapilan> yapilan;
    auto geriAl = [&] {
        for (auto it = yapilan.rbegin(); it != yapilan.rend(); ++it) {
            QFile::remove(it->hedef);
            if (!it->eski.isEmpty())
                QFile::rename(it->eski, it->hedef);
        }
    };
    for (const TDosya &d : bilgi.dosyalar) {
        const QString hedef = klasor.filePath(d.yol);
        QDir().mkpath(QFileInfo(hedef).path());
        TYapilan y{hedef, QString()};
        if (QFileInfo::exists(hedef)) {
            y.eski = hedef + QStringLiteral(".eski");
            QFile::remove(y.eski);
            if (!QFile::rename(hedef, y.eski)) {
                geriAl();
                hataYaz(hata, QStringLiteral("%1 değiştirilemedi.").arg(hedef));
                return TSonuc::DegistirmeHatasi;
            }
        }
        yapilan.push_back(y);
        if (!QFile::rename(gecici.filePath(d.yol), hedef)) {
            geriAl();
            hataYaz(hata, QStringLiteral("%1 yerine konamadı.").arg(hedef));
            return TSonuc::DegistirmeHatasi;
        }
    }
    // A running program file may refuse removal (Windows); the next update removes it.
    for (const TYapilan &y : yapilan)
        if (!y.eski.isEmpty())
            QFile::remove(y.eski);
    Q_EMIT ilerleme(100, QStringLiteral("Güncelleme tamamlandı."));
    return TSonuc::Tamam;
}

// ---------------------------------------------------------------------------------------------

void kur(const TAyar &a) { ayarlar() = a; }
const TAyar &ayar() { return ayarlar(); }

bool yeniSurumVar()
{
    if (ayarlar().bilgiAdresi.isEmpty())
        return false;
    TGuncelleyici g(ayarlar());
    const auto bilgi = g.bilgiAl();
    return bilgi && surumKarsilastir(bilgi->surum, ProgramVersiyonu()) > 0;
}

bool sihirbaziCalistir()
{
    // Without an update service (the embedded demo) there is nothing the wizard could do.
    if (ayarlar().bilgiAdresi.isEmpty())
        return false;
    TfrmGuncelleme frm(ayarlar());
    frm.exec();
    return frm.basarili();
}

} // namespace Guncelleme
