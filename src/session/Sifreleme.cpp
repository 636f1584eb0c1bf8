/*
 * Enciphers and deciphers short text values with AES-256-GCM through OpenSSL, under a key derived
 * from the program key. anahtar derives that key with PBKDF2 and caches it in a static map guarded
 * by a mutex, so both directions and all threads share one derivation per program key. sifrele
 * builds one buffer laid out as nonce, cipher text and tag, and returns its Base64. coz splits the
 * same layout back, returns nullopt on any failure and wipes its plain-text buffer.
 * yeniProgramAnahtari only draws fresh random keys.
 */
#include "session/Sifreleme.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kNonceUzunlugu = 12;
constexpr int kEtiketUzunlugu = 16;
// Matches AES-256's 32-byte key.
constexpr int kAnahtarUzunlugu = 32;

// Fixed per application: it only keeps a key derived here from being usable elsewhere.
constexpr char kTuz[] = "Velunor/Ayarlar.ini/Connect/v1";

struct CtxSil
{
    // Lets Ctx free the OpenSSL context on every return and throw path.
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxSil>;

// Derivation costs a few milliseconds; every host read would pay it without the cache.
QByteArray anahtar(const QString &programKey)
{
    static QMutex kilit;
    static QHash<QString, QByteArray> onbellek;
    // The lock is held through the derivation, so a second thread asking for the same new key
    // waits and then finds it cached.
    QMutexLocker l(&kilit);
    const auto it = onbellek.constFind(programKey);
    if (it != onbellek.constEnd())
        return *it;
    const QByteArray parola = programKey.toUtf8();
    QByteArray k(kAnahtarUzunlugu, '\0');
    // sizeof minus one leaves the string's terminating zero out of the salt.
    if (PKCS5_PBKDF2_HMAC(parola.constData(), int(parola.size()), reinterpret_cast<const unsigned char *>(kTuz),
                          int(sizeof(kTuz) - 1), AnahtarTuretmeTuru, EVP_sha256(), kAnahtarUzunlugu,
                          reinterpret_cast<unsigned char *>(k.data()))
        != 1)
        throw std::runtime_error("Şifreleme anahtarı türetilemedi");
    // Only successful derivations are cached; a failure throws, and the next call tries again.
    onbellek.insert(programKey, k);
    return k;
}

const unsigned char *bayt(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

unsigned char *bayt(QByteArray &b)
{
    return reinterpret_cast<unsigned char *>(b.data());
}

} // namespace

QString sifrele(const QString &plain, const QString &programKey)
{
    if (programKey.isEmpty())
        throw std::invalid_argument("Program anahtarı boş");
    const QByteArray k = anahtar(programKey);
    const QByteArray acik = plain.toUtf8();

    // The whole output goes in one buffer, and the cipher writes straight into it after the nonce.
    // For 5 plain bytes the buffer is 12 + 5 + 16 = 33 bytes.
    QByteArray cikti(kNonceUzunlugu + acik.size() + kEtiketUzunlugu, '\0');
    unsigned char *nonce = bayt(cikti);
    unsigned char *govde = nonce + kNonceUzunlugu;
    // A fresh nonce on every call makes two encryptions of the same text differ.
    if (RAND_bytes(nonce, kNonceUzunlugu) != 1)
        throw std::runtime_error("Rastgele sayı üretilemedi");

    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int son = 0;
    // The && chain stops at the first failing step. GCM adds no padding, so n + son must equal the
    // plain length; that keeps the tag exactly at the end of the buffer.
    const bool tamam = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceUzunlugu, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bayt(k), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), govde, &n, bayt(acik), int(acik.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), govde + n, &son) == 1 && n + son == acik.size()
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kEtiketUzunlugu, govde + acik.size()) == 1;
    if (!tamam)
        throw std::runtime_error("Şifreleme yapılamadı");
    return QString::fromLatin1(cikti.toBase64());
}

std::optional<QString> coz(const QString &text, const QString &programKey)
{
    if (programKey.isEmpty())
        return std::nullopt;
    // Surrounding whitespace is ignored; any other non-Base64 character makes the decoding fail.
    const auto cozum = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    // Fewer than 28 bytes cannot hold a nonce and a tag. Exactly 28 bytes is an empty plain text.
    if (!cozum || cozum.decoded.size() < kNonceUzunlugu + kEtiketUzunlugu)
        return std::nullopt;
    QByteArray girdi = cozum.decoded;
    const int govdeUzunlugu = int(girdi.size()) - kNonceUzunlugu - kEtiketUzunlugu;
    unsigned char *nonce = bayt(girdi);
    unsigned char *govde = nonce + kNonceUzunlugu;
    unsigned char *etiket = govde + govdeUzunlugu;

    QByteArray k;
    try {
        // A failed derivation becomes nullopt, so coz does not throw for it.
        k = anahtar(programKey);
    } catch (const std::exception &) {
        return std::nullopt;
    }

    QByteArray acik(govdeUzunlugu, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int son = 0;
    // The tag is checked in the final step; nothing is returned before it passed.
    const bool tamam = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceUzunlugu, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bayt(k), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), bayt(acik), &n, govde, govdeUzunlugu) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kEtiketUzunlugu, etiket) == 1
        && EVP_DecryptFinal_ex(ctx.get(), bayt(acik) + n, &son) == 1;
    if (!tamam) {
        // Whatever the decryption wrote before the tag check failed is wiped before returning.
        OPENSSL_cleanse(acik.data(), size_t(acik.size()));
        return std::nullopt;
    }
    // Keeps only the bytes the cipher reported writing.
    acik.truncate(n + son);
    QString sonuc = QString::fromUtf8(acik);
    // The byte copy is wiped; the returned QString still holds the text.
    OPENSSL_cleanse(acik.data(), size_t(acik.size()));
    return sonuc;
}

QString yeniProgramAnahtari()
{
    // 32 random bytes give a 44-character Base64 key.
    QByteArray b(32, '\0');
    if (RAND_bytes(bayt(b), int(b.size())) != 1)
        throw std::runtime_error("Rastgele sayı üretilemedi");
    return QString::fromLatin1(b.toBase64());
}
