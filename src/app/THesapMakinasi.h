#pragma once
#include <QLocale>
#include <QString>

// The arithmetic of the calculator window, without a display: keys in, display text out.
// Behaves like the desktop calculator users know: operators work left to right as they are
// pressed (2 + 3 × 4 = 20), "=" again repeats the last operation, "%" after + or − takes that
// percentage of the first number and after × or ÷ divides by a hundred.
//
// Values are doubles. Sums and differences are rounded to 15 significant digits at the scale
// of the larger operand, so a difference that cancels out is exactly 0; the display shows at
// most 15 significant digits, so binary fractions never show as 0,30000000000000004.
class THesapMakinasi
{
public:
    enum class Islem { Yok, Topla, Cikar, Carp, Bol };

    // Digits an entry may have; 15 keep every typed digit exact in a double.
    static constexpr int EnCokRakam = 15;

    explicit THesapMakinasi(const QLocale &locale = QLocale());

    void rakam(int r);          // 0..9
    void virgul();              // decimal separator
    void islem(Islem i);
    void esittir();
    void yuzde();
    void isaretDegistir();      // ±
    void temizle();             // C: everything
    void girisTemizle();        // CE: the number on the display only
    void geriSil();             // last typed character
    // Puts a value on the display as if typed (pasting).
    void degerGir(double d);

    // One key as a character: 0-9 , . + - − * × / ÷ = % ±. False for any other character.
    bool karakter(QChar c);

    // Display text in the locale: "1.234,5"; while typing, exactly what was typed ("0,50").
    QString ekran() const;
    // The pending part of the calculation, such as "12 +"; empty when nothing is pending.
    QString islemMetni() const;
    // Value on the display (0 in the error state).
    double deger() const;
    bool hatali() const { return !m_hata.isEmpty(); }
    // True when there is something to clear (a value, an operation or an error).
    bool bosDegil() const;

    // A value as the display shows it: up to 15 significant digits, trailing zeros dropped,
    // scientific notation outside 1e-10 .. 1e15.
    static QString bicimle(double d, const QLocale &locale = QLocale());
    // Rounds to 15 significant digits at the scale of `olcek` (its magnitude decides the digits).
    static double yuvarla(double d, double olcek);

private:
    QLocale m_locale;
    QString m_giris;            // typed text while typing: optional '-', digits, optional '.'
    bool m_yaziyor = false;
    double m_deger = 0;         // display value when not typing
    bool m_islenenVar = false;  // the display holds a fresh second operand
    double m_birikim = 0;
    Islem m_bekleyen = Islem::Yok;
    Islem m_sonIslem = Islem::Yok; // for "=" pressed again
    double m_sonIslenen = 0;
    QString m_hata;

    double ekranDegeri() const;
    void sonucYaz(double d);
    bool hesapla(double a, Islem i, double b, double &sonuc);
    static QChar islemIsareti(Islem i);
};
