#pragma once
#include <QPixmap>
#include <QString>
#include <QVector>
#include <functional>

// One banner or footer picture as the server lists it.
struct TReklamSatiri
{
    qint64 inckeyno = 0;
    QPixmap resim;
    QString aramaText;
    QString marka;
    QString link;
    QString isLink; // "A" search, "W" web page
};

// A rotating picture list (left banners, right banners, footer): filled by its statement, with
// a counter of advances since the last fetch.
class TReklamListesi
{
public:
    // Runs the list's statement; throws on a database error.
    std::function<QVector<TReklamSatiri>()> getir;

    bool yuklu() const { return m_yuklu; }
    int sayac() const { return m_sayac; }
    int konum() const { return m_konum; }
    int satirSayisi() const { return int(m_satirlar.size()); }
    // The row the picture shows; null for an empty or unloaded list.
    const TReklamSatiri *gecerli() const;

    // Fetches the list again and stands on its first row.
    void yukle();
    // One rotation tick: load (counter 1), or advance with wrap and count; the counter reaching
    // `tekrar` fetches the list again (counter 1). So with tekrar 1 or less it is never fetched again.
    void tik(int tekrar);
    // Arrows: next with wrap, previous without.
    void ileri();
    void geri();

private:
    QVector<TReklamSatiri> m_satirlar;
    int m_konum = -1;
    int m_sayac = 0;
    bool m_yuklu = false;
};

// What a double click on a picture asks for: a search (text and brand), a web page, or nothing.
struct TReklamTiklamasi
{
    enum Tur { Yok, Arama, Adres } tur = Yok;
    QString aramaText;
    QString marka;
    QString adres;
};
TReklamTiklamasi reklamTiklamasi(const TReklamSatiri &satir);

// The scrolling texts: a list fetched from the server, each text shown for its own seconds;
// after the last one the list is fetched again.
class TYuruyenYaziListesi
{
public:
    struct Yazi
    {
        QString yazi;
        int sure = 0;
    };
    std::function<QVector<Yazi>()> getir;

    // One tick: the next text, or the list fetched again when it is not open, at its end or empty.
    // Null when there is nothing to show.
    const Yazi *tik();

private:
    QVector<Yazi> m_yazilar;
    int m_konum = 0;
    bool m_acik = false;
    bool m_sonunda = false;
};
