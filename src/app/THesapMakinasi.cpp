/*
 * Implements the calculator's state: the key methods change the typed text or the stored values,
 * and ekran and islemMetni turn that state into display text. While a number is being typed it
 * lives as text in m_giris with '.' as separator; otherwise the display value is m_deger.
 * m_birikim and m_bekleyen hold the left operand and pending operator, m_sonIslem and m_sonIslenen
 * let "=" repeat, and a non-empty m_hata is the error state that the keys clear or ignore.
 */
#include "app/THesapMakinasi.h"

#include <cmath>

namespace {

const QString SifiraBolunemez = QStringLiteral("Sıfıra bölünemez");
const QString SonucTanimsiz = QStringLiteral("Sonuç tanımsız");
const QString Tasma = QStringLiteral("Taşma");

// Decimal exponent of a non-zero finite value after rounding to 15 significant digits
// (log10 is off by one just below powers of ten).
int onlukUs(double d)
{
    // Reads the exponent from scientific text: 0.0012 gives "1.20000000000000e-03", so -3.
    const QString s = QString::number(d, 'e', 14);
    return s.mid(s.indexOf(QLatin1Char('e')) + 1).toInt();
}

int rakamSayisi(const QString &giris)
{
    int n = 0;
    for (QChar c : giris)
        if (c.isDigit())
            ++n;
    // A lone leading zero before the separator ("0.5") is not a typed digit.
    const QString mutlak = giris.startsWith(QLatin1Char('-')) ? giris.mid(1) : giris;
    // "0.5" has two digits but counts as one; "-0.05" counts as two.
    if (mutlak.startsWith(QLatin1String("0.")))
        --n;
    return n;
}

// Drops trailing zeros of the fraction, and the separator when nothing is left after it.
QString sifirlariAt(QString s, const QString &ayirac)
{
    // Without a separator there is no fraction, so the zeros of an integer such as "1000" or a
    // grouped "1.000" stay.
    if (!s.contains(ayirac))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(ayirac))
        s.chop(ayirac.size());
    return s;
}

} // namespace

THesapMakinasi::THesapMakinasi(const QLocale &locale)
    : m_locale(locale)
{
}

double THesapMakinasi::yuvarla(double d, double olcek)
{
    if (d == 0 || !std::isfinite(d))
        return d;
    const double buyuk = std::max(std::fabs(d), std::isfinite(olcek) ? std::fabs(olcek) : 0.0);
    // 0.1 + 0.2 gives 0.30000000000000004 at scale 0.2: both exponents are -1, so 14 decimals and
    // it reads back as 0.3. 1.1 - 1 has exponents 0 and -1, so 13 decimals, giving 0.1.
    const int basamak = 14 - (onlukUs(buyuk) - onlukUs(d));
    // Smaller than the last digit the operands can carry: what is left is rounding noise.
    if (basamak < 0)
        return 0;
    return QString::number(d, 'e', basamak).toDouble();
}

QString THesapMakinasi::bicimle(double d, const QLocale &locale)
{
    if (d == 0 || !std::isfinite(d))
        return QStringLiteral("0");
    const double mutlak = std::fabs(d);
    const QString ayirac = locale.decimalPoint();
    if (mutlak >= 1e15 || mutlak < 1e-10) {
        const QString s = locale.toString(d, 'e', 14);
        const QString us = locale.exponential();
        const qsizetype e = s.indexOf(us, 0, Qt::CaseInsensitive);
        if (e < 0)
            return s;
        // Zeros are trimmed only in the mantissa, before the exponent mark: "1.23400000000000e+15"
        // becomes "1.234e+15".
        return sifirlariAt(s.left(e), ayirac) + s.mid(e);
    }
    // Enough decimals for 15 significant digits: 1234.5 has exponent 3, so 11 decimals, and
    // dropping trailing zeros gives "1.234,5" in a Turkish locale.
    const int ondalik = std::max(0, 14 - onlukUs(d));
    return sifirlariAt(locale.toString(d, 'f', ondalik), ayirac);
}

double THesapMakinasi::ekranDegeri() const
{
    if (!m_hata.isEmpty())
        return 0;
    return m_yaziyor ? m_giris.toDouble() : m_deger;
}

double THesapMakinasi::deger() const
{
    return ekranDegeri();
}

bool THesapMakinasi::bosDegil() const
{
    return hatali() || m_yaziyor || m_deger != 0 || m_bekleyen != Islem::Yok;
}

void THesapMakinasi::sonucYaz(double d)
{
    // -0 == 0 holds, so a negative zero is stored as +0. This also clears m_islenenVar; callers
    // that mean the value as a fresh operand set it again afterwards.
    m_deger = d == 0 ? 0 : d; // no "-0"
    m_yaziyor = false;
    m_giris.clear();
    m_islenenVar = false;
}

bool THesapMakinasi::hesapla(double a, Islem i, double b, double &sonuc)
{
    // Sums are rounded at the scale of the larger operand: what the binary fractions leave
    // below the 15th digit (0.1 + 0.2, 1.1 - 1) goes, and a difference that cancels out is 0.
    // Products and quotients keep every bit (1 / 3 × 3 = 1); the display rounds them.
    double r = 0;
    bool toplam = false;
    switch (i) {
    case Islem::Topla:
        r = a + b;
        // Adding or taking away a zero is exact, so only sums of two non-zero values are rounded.
        toplam = a != 0 && b != 0;
        break;
    case Islem::Cikar:
        r = a - b;
        toplam = a != 0 && b != 0;
        break;
    case Islem::Carp:
        r = a * b;
        break;
    case Islem::Bol:
        if (b == 0) {
            // temizle also clears m_hata, so it must run before the message is set. 0 ÷ 0 is
            // undefined; any other value ÷ 0 is a division by zero.
            temizle();
            m_hata = a == 0 ? SonucTanimsiz : SifiraBolunemez;
            return false;
        }
        r = a / b;
        break;
    case Islem::Yok:
        r = b;
        break;
    }
    if (!std::isfinite(r)) {
        temizle();
        m_hata = Tasma;
        return false;
    }
    sonuc = toplam ? yuvarla(r, std::max(std::fabs(a), std::fabs(b))) : r;
    return true;
}

void THesapMakinasi::rakam(int r)
{
    if (r < 0 || r > 9)
        return;
    if (hatali())
        temizle();
    const QChar c = QLatin1Char(char('0' + r));
    if (!m_yaziyor) {
        m_giris = c;
        m_yaziyor = true;
        m_islenenVar = true;
        return;
    }
    // A lone zero is replaced, not extended: "0" then 5 gives "5", and "-0" gives "-5".
    if (m_giris == QLatin1String("0") || m_giris == QLatin1String("-0")) {
        m_giris.chop(1);
        m_giris += c;
        return;
    }
    if (rakamSayisi(m_giris) >= EnCokRakam)
        return;
    m_giris += c;
}

void THesapMakinasi::virgul()
{
    if (hatali())
        temizle();
    if (!m_yaziyor) {
        m_giris = QStringLiteral("0.");
        m_yaziyor = true;
        m_islenenVar = true;
        return;
    }
    if (!m_giris.contains(QLatin1Char('.')))
        m_giris += QLatin1Char('.');
}

void THesapMakinasi::islem(Islem i)
{
    if (hatali() || i == Islem::Yok)
        return;
    const double v = ekranDegeri();
    // Chained operators are evaluated at once, left to right: 2 + 3 × leaves 5 with × pending.
    if (m_bekleyen != Islem::Yok && m_islenenVar) {
        double r = 0;
        if (!hesapla(m_birikim, m_bekleyen, v, r))
            return;
        m_birikim = r;
    } else if (m_bekleyen == Islem::Yok) {
        m_birikim = v;
    }
    // Otherwise a second operator in a row only replaces the first.
    m_bekleyen = i;
    m_sonIslem = Islem::Yok;
    sonucYaz(m_birikim);
}

void THesapMakinasi::esittir()
{
    if (hatali()) {
        temizle();
        return;
    }
    const double v = ekranDegeri();
    double r = v;
    if (m_bekleyen != Islem::Yok) {
        if (!hesapla(m_birikim, m_bekleyen, v, r))
            return;
        // Kept for a repeated "=": 2 + 3 = shows 5, and a second "=" computes 5 + 3 = 8.
        m_sonIslem = m_bekleyen;
        m_sonIslenen = v;
        m_bekleyen = Islem::Yok;
    } else if (m_sonIslem != Islem::Yok) {
        if (!hesapla(v, m_sonIslem, m_sonIslenen, r))
            return;
    }
    sonucYaz(r);
}

void THesapMakinasi::yuzde()
{
    if (hatali())
        return;
    const double v = ekranDegeri();
    const bool toplama = m_bekleyen == Islem::Topla || m_bekleyen == Islem::Cikar;
    // After + or − the percentage is of the left operand: 200 + 10 % shows 20, and "=" then gives
    // 220. Otherwise 10 % is 0.1.
    const double x = toplama ? m_birikim * v / 100 : v / 100;
    sonucYaz(x);
    m_islenenVar = true;
}

void THesapMakinasi::isaretDegistir()
{
    if (hatali())
        return;
    if (m_yaziyor) {
        if (m_giris.startsWith(QLatin1Char('-')))
            m_giris.remove(0, 1);
        else if (m_giris != QLatin1String("0"))
            m_giris.prepend(QLatin1Char('-'));
        return;
    }
    sonucYaz(-m_deger);
    m_islenenVar = true;
}

void THesapMakinasi::temizle()
{
    m_giris.clear();
    m_yaziyor = false;
    m_deger = 0;
    m_islenenVar = false;
    m_birikim = 0;
    m_bekleyen = Islem::Yok;
    m_sonIslem = Islem::Yok;
    m_sonIslenen = 0;
    m_hata.clear();
}

void THesapMakinasi::girisTemizle()
{
    if (hatali()) {
        temizle();
        return;
    }
    // Only the display becomes 0; the pending operation and the left operand stay, and the 0
    // counts as the typed operand.
    sonucYaz(0);
    m_islenenVar = true;
}

void THesapMakinasi::geriSil()
{
    if (hatali()) {
        temizle();
        return;
    }
    if (!m_yaziyor)
        return;
    m_giris.chop(1);
    // Deleting the last digit leaves "0" rather than an empty or sign-only entry: "-5" becomes
    // "0".
    if (m_giris.isEmpty() || m_giris == QLatin1String("-"))
        m_giris = QStringLiteral("0");
}

void THesapMakinasi::degerGir(double d)
{
    if (!std::isfinite(d))
        return;
    if (hatali())
        temizle();
    // Rounded at its own scale, so a pasted value carries no more than 15 significant digits.
    sonucYaz(yuvarla(d, d));
    m_islenenVar = true;
}

bool THesapMakinasi::karakter(QChar c)
{
    // Only ASCII digits are keys; both ',' and '.' act as the separator whatever the locale.
    if (c.isDigit() && c.unicode() < 128) {
        rakam(c.digitValue());
        return true;
    }
    switch (c.unicode()) {
    case ',':
    case '.':
        virgul();
        return true;
    case '+':
        islem(Islem::Topla);
        return true;
    case '-':
    case 0x2212: // −
        islem(Islem::Cikar);
        return true;
    case '*':
    case 0x00D7: // ×
        islem(Islem::Carp);
        return true;
    case '/':
    case 0x00F7: // ÷
        islem(Islem::Bol);
        return true;
    case '=':
        esittir();
        return true;
    case '%':
        yuzde();
        return true;
    case 0x00B1: // ±
        isaretDegistir();
        return true;
    default:
        return false;
    }
}

QChar THesapMakinasi::islemIsareti(Islem i)
{
    switch (i) {
    case Islem::Topla:
        return QLatin1Char('+');
    case Islem::Cikar:
        return QChar(0x2212);
    case Islem::Carp:
        return QChar(0x00D7);
    case Islem::Bol:
        return QChar(0x00F7);
    case Islem::Yok:
        break;
    }
    return QChar();
}

QString THesapMakinasi::islemMetni() const
{
    if (hatali() || m_bekleyen == Islem::Yok)
        return QString();
    return bicimle(m_birikim, m_locale) + QLatin1Char(' ') + islemIsareti(m_bekleyen);
}

QString THesapMakinasi::ekran() const
{
    if (hatali())
        return m_hata;
    if (!m_yaziyor)
        return bicimle(m_deger, m_locale);
    QString mutlak = m_giris;
    const bool eksi = mutlak.startsWith(QLatin1Char('-'));
    if (eksi)
        mutlak.remove(0, 1);
    const qsizetype nokta = mutlak.indexOf(QLatin1Char('.'));
    const QString tam = nokta < 0 ? mutlak : mutlak.left(nokta);
    // The integer part is grouped by the locale and the fraction is copied as typed: "-1234.50"
    // shows as "-1.234,50" in a Turkish locale, and "0." shows as "0,".
    QString s = m_locale.toString(tam.toLongLong());
    if (nokta >= 0)
        s += m_locale.decimalPoint() + mutlak.mid(nokta + 1);
    return eksi ? m_locale.negativeSign() + s : s;
}
