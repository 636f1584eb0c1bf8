/*
 * Turkish-specific helpers shared across features: message and confirmation calls go to whatever
 * TEtkilesim::aktif() returns, and the rest are pure text conversions. AmountInWords turns the
 * double into decimal digit strings with rakamlaraAyir and reads them as six three-digit groups
 * plus two kuruş digits. Base64Encode and Base64Decode move bits through a small accumulator and
 * use no '=' padding. SifreOzeti hashes the bytes that KodSayfasi1254 produces, so both must
 * convert the same way on every platform.
 */
#include "common/Yardimci.h"

#include "common/Etkilesim.h"

#include <QCryptographicHash>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

void MesajGoster(const QString &text, int tur)
{
    TEtkilesim::aktif().mesaj(text, tur);
}

bool Onayla(const QString &text)
{
    return TEtkilesim::aktif().sorgu(text);
}

// ---------------------------------------------------------------------------------------------
// Amount in words

namespace {

const char16_t *const kBirler[10] = {u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t *const kOnlar[10] = {u"", u"ON", u"YİRMİ", u"OTUZ", u"KIRK", u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
// Indexed by group number: group 0 is the leftmost three of the 18 padded digits, and group 5
// (units) adds no word.
const char16_t *const kBasamaklar[6] = {u"KATRİLYON", u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};

QString kelime(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The amount as the shortest text with at most 15 significant digits, laid out without an
// exponent: integer digits and fraction digits (the fraction may be empty).
void rakamlaraAyir(double amount, std::string &tamKisim, std::string &kesir)
{
    char buf[64];
    // Precision 14 in scientific form gives 15 significant digits, for example 1234.5 becomes
    // "1.23450000000000e+03".
    const auto sonuc = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::scientific, 14);
    const std::string metin(buf, sonuc.ptr);
    const auto e = metin.find('e');
    // Drops the decimal point. For 1234.5 this gives "123450000000000", and trimming trailing
    // zeros below leaves "12345" with exponent 3.
    std::string rakamlar = metin.substr(0, 1) + (e > 2 ? metin.substr(2, e - 2) : std::string());
    const int us = std::stoi(metin.substr(e + 1));
    while (rakamlar.size() > 1 && rakamlar.back() == '0')
        rakamlar.pop_back();

    if (us >= 0) {
        // For exponent 3 the integer part is 4 digits: "1234" and fraction "5". For 1e20 the digit
        // "1" is padded with zeros to 21 digits.
        const auto tamUzunluk = static_cast<std::size_t>(us) + 1;
        tamKisim = rakamlar.substr(0, std::min(tamUzunluk, rakamlar.size()));
        tamKisim.resize(tamUzunluk, '0');
        kesir = rakamlar.size() > tamUzunluk ? rakamlar.substr(tamUzunluk) : std::string();
    } else {
        // A negative exponent puts zeros before the digits: 0.05 gives exponent -2 and fraction
        // "05".
        tamKisim = "0";
        kesir = std::string(static_cast<std::size_t>(-us - 1), '0') + rakamlar;
    }
}

} // namespace

QString AmountInWords(int mode, double amount)
{
    if (std::isnan(amount) || std::isinf(amount) || amount < 0)
        throw std::invalid_argument("AmountInWords: amount must be a number from 0 upwards");
    if (amount == 0)
        amount = 0; // no "-0"

    std::string tamKisim, kesir;
    rakamlaraAyir(amount, tamKisim, kesir);
    if (tamKisim.size() > 18)
        throw std::invalid_argument("AmountInWords: amount has more than 18 integer digits");
    // Left-padding to exactly 18 digits lets the loop below read six fixed groups of three.
    tamKisim.insert(0, 18 - tamKisim.size(), '0');
    // 0.999 gives "999" and is cut to "99". An empty fraction becomes "00".
    kesir = kesir.substr(0, 2); // cut, never rounded
    kesir.resize(2, '0');

    QString gruplar[6];
    for (int g = 0; g < 6; ++g) {
        const int h = tamKisim[g * 3] - '0';
        const int t = tamKisim[g * 3 + 1] - '0';
        const int u = tamKisim[g * 3 + 2] - '0';
        QString grup;
        // One hundred is said as plain "YÜZ". For example, 215 gives YÜZ + ON + BEŞ.
        if (h != 0)
            grup += (h == 1 ? QString() : kelime(kBirler[h])) + QStringLiteral("YÜZ");
        if (t != 0)
            grup += kelime(kOnlar[t]);
        if (u != 0)
            grup += kelime(kBirler[u]);
        if (!grup.isEmpty())
            grup += kelime(kBasamaklar[g]);
        gruplar[g] = grup;
    }
    // One thousand is said without "one"; one million keeps it.
    if (gruplar[4] == QStringLiteral("BİRBİN"))
        gruplar[4] = QStringLiteral("BİN");

    // Empty when the integer part is 0, so 0.50 in mode 0 gives ".TL / ELLİ.KR ".
    QString lira;
    for (const QString &g : gruplar)
        lira += g;
    QString kurus;
    // The first kuruş digit is tens: "05" gives BEŞ and "50" gives ELLİ. "00" leaves kurus empty.
    if (kesir[0] != '0')
        kurus += kelime(kOnlar[kesir[0] - '0']);
    if (kesir[1] != '0')
        kurus += kelime(kBirler[kesir[1] - '0']);

    switch (mode) {
    case 0:
        return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".KR ");
    case 1:
        return lira + QStringLiteral(".TL ");
    case 2:
        return kurus + QStringLiteral(".KR ");
    // Any other mode yields an empty string.
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------
// Base64 of 8-bit text

namespace {

const char kAlfabe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int alfabeDegeri(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return -1;
}

} // namespace

QString Base64Encode(const QString &text)
{
    QString sonuc;
    sonuc.reserve((text.size() * 4 + 2) / 3);
    quint32 birikim = 0;
    int bit = 0;
    for (QChar c : text) {
        // Only 8-bit characters can be written; anything above becomes '?'.
        const quint32 bayt = c.unicode() > 0xFF ? quint32('?') : quint32(c.unicode());
        // Each byte adds 8 bits, and every full 6 bits become one letter. For "M" (0x4D): 8 bits
        // emit 19 ('T') and keep 2 bits (01).
        birikim = (birikim << 8) | bayt;
        bit += 8;
        while (bit >= 6) {
            bit -= 6;
            sonuc += QLatin1Char(kAlfabe[(birikim >> bit) & 0x3F]);
        }
        // Keeps only the 0, 2 or 4 bits that have not been written yet, so the 32-bit accumulator
        // never overflows.
        birikim &= (1u << bit) - 1;
    }
    if (bit > 0)
        sonuc += QLatin1Char(kAlfabe[(birikim << (6 - bit)) & 0x3F]);
    return sonuc;
}

QString Base64Decode(const QString &text)
{
    QString sonuc;
    sonuc.reserve(text.size() * 3 / 4);
    quint32 birikim = 0;
    int bit = 0;
    for (QChar c : text) {
        const int deger = alfabeDegeri(c);
        // '=' padding, whitespace or any other character ends the decoding here.
        if (deger < 0)
            break;
        birikim = (birikim << 6) | quint32(deger);
        bit += 6;
        // Six bits arrive at a time, so at most one byte is complete per character. Fewer than 8
        // bits left at the end are dropped.
        if (bit >= 8) {
            bit -= 8;
            sonuc += QChar(char16_t((birikim >> bit) & 0xFF));
        }
        birikim &= (1u << bit) - 1;
    }
    return sonuc;
}

// ---------------------------------------------------------------------------------------------
// Code page and password digest

QByteArray KodSayfasi1254(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
#if defined(Q_OS_WIN)
    const auto *kaynak = reinterpret_cast<const wchar_t *>(text.utf16());
    // The first call only measures the output and the second fills it. WC_NO_BEST_FIT_CHARS turns
    // a missing character into the default character instead of a look-alike.
    const int uzunluk = WideCharToMultiByte(1254, WC_NO_BEST_FIT_CHARS, kaynak, int(text.size()), nullptr, 0,
                                            nullptr, nullptr);
    QByteArray sonuc(uzunluk, Qt::Uninitialized);
    WideCharToMultiByte(1254, WC_NO_BEST_FIT_CHARS, kaynak, int(text.size()), sonuc.data(), uzunluk, nullptr,
                        nullptr);
    return sonuc;
#else
    QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP1254", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text.toLatin1(); // no converter: at least the ASCII part is right

    QByteArray sonuc;
    sonuc.reserve(utf8.size());
    char *girdi = utf8.data();
    std::size_t girdiKalan = std::size_t(utf8.size());
    char tampon[256];
    while (girdiKalan > 0) {
        char *cikti = tampon;
        std::size_t ciktiKalan = sizeof tampon;
        const std::size_t r = iconv(cd, &girdi, &girdiKalan, &cikti, &ciktiKalan);
        // Whatever iconv converted before stopping is kept even when it stops with an error.
        sonuc.append(tampon, cikti - tampon);
        if (r != std::size_t(-1))
            continue;
        // E2BIG only means the 256-byte buffer is full, so the loop continues with a fresh one.
        if (errno == E2BIG)
            continue;
        // A character the code page does not have becomes '?', as on Windows.
        sonuc.append('?');
        // An error other than EILSEQ (such as an incomplete sequence) adds one '?' and stops.
        if (errno != EILSEQ)
            break;
        const auto ilk = static_cast<unsigned char>(*girdi);
        // The skip length follows the UTF-8 lead byte. 0xC4 starts a 2-byte letter such as 'ğ'.
        std::size_t atla = ilk >= 0xF0 ? 4 : ilk >= 0xE0 ? 3 : ilk >= 0xC0 ? 2 : 1;
        atla = std::min(atla, girdiKalan);
        girdi += atla;
        girdiKalan -= atla;
    }
    iconv_close(cd);
    return sonuc;
#endif
}

QString SifreOzeti(const QString &text)
{
    const QByteArray ozet = QCryptographicHash::hash(KodSayfasi1254(text), QCryptographicHash::Md5);
    // The 16-byte MD5 gives 32 hex digits, written in upper case.
    return QString::fromLatin1(ozet.toHex().toUpper());
}

// ---------------------------------------------------------------------------------------------
// Character replacements

void KarakterDegistir(QString &text, QChar eski, QChar yeni)
{
    text.replace(eski, yeni);
}

QString TurkceHarfCevir(const QString &text)
{
    // The server side expects exactly this table (Ş to small þ and ş to capital Þ included).
    static const struct
    {
        char16_t eski, yeni;
    } tablo[] = {
        {u'Ş', u'þ'}, {u'ş', u'Þ'}, {u'İ', u'Ý'}, {u'ı', u'ý'}, {u'Ğ', u'Ð'}, {u'ğ', u'ð'},
    };
    QString sonuc = text;
    // No target letter is also a source letter, so the order of replacements does not change the
    // result.
    for (const auto &s : tablo)
        KarakterDegistir(sonuc, QChar(s.eski), QChar(s.yeni));
    return sonuc;
}
