/*
 * TReklamListesi holds rows fetched through getir and a position, and its tik advances and
 * refetches every tekrar ticks. reklamTiklamasi turns a row into a search or a web address.
 * TYuruyenYaziListesi walks its texts once and then fetches them anew.
 */
#include "app/Reklamlar.h"

#include <QUrl>

const TReklamSatiri *TReklamListesi::gecerli() const
{
    // Null when the list is empty (position -1) or the position is out of range.
    return m_konum >= 0 && m_konum < m_satirlar.size() ? &m_satirlar[m_konum] : nullptr;
}

void TReklamListesi::yukle()
{
    // Without a getir the list is empty and the position is -1.
    QVector<TReklamSatiri> yeni = getir ? getir() : QVector<TReklamSatiri>();
    m_satirlar = std::move(yeni);
    m_konum = m_satirlar.isEmpty() ? -1 : 0;
    m_yuklu = true;
}

// With tekrar 3: the first tik loads and sets the counter to 1, the second advances to 2, and the
// third advances to 3, then reloads and starts again at row 0 with the counter at 1.
void TReklamListesi::tik(int tekrar)
{
    if (!m_yuklu) {
        yukle();
        m_sayac = 1;
        return;
    }
    ileri();
    ++m_sayac;
    if (m_sayac == tekrar) {
        yukle();
        m_sayac = 1;
    }
}

void TReklamListesi::ileri()
{
    if (m_satirlar.isEmpty())
        return;
    // Wraps from the last row back to the first.
    m_konum = m_konum + 1 < m_satirlar.size() ? m_konum + 1 : 0;
}

void TReklamListesi::geri()
{
    // Stops at the first row; there is no wrap backwards.
    if (m_konum > 0)
        --m_konum;
}

TReklamTiklamasi reklamTiklamasi(const TReklamSatiri &s)
{
    TReklamTiklamasi t;
    // "A" rows become a search and need a search text or a brand; "W" rows need a link.
    if (s.isLink == QLatin1String("A") && (!s.aramaText.isEmpty() || !s.marka.isEmpty())) {
        t.tur = TReklamTiklamasi::Arama;
        t.aramaText = s.aramaText;
        t.marka = s.marka;
    } else if (s.isLink == QLatin1String("W") && !s.link.isEmpty()) {
        // Only web pages: a link of another scheme (a file, a program, a script) opens nothing.
        QString adres = s.link.left(300);
        if (!adres.contains(QLatin1String("://")))
            adres.prepend(QStringLiteral("http://"));
        const QUrl u(adres, QUrl::TolerantMode);
        const QString sema = u.scheme().toLower();
        // A link that fails the check leaves the default tur, so a click does nothing.
        if (u.isValid() && !u.host().isEmpty() && (sema == QLatin1String("http") || sema == QLatin1String("https"))) {
            t.tur = TReklamTiklamasi::Adres;
            t.adres = adres;
        }
    }
    return t;
}

// Advances one text per call; after the last one it sets m_sonunda, then fetches anew in the same
// call and returns the first new text, or null when nothing came back.
const TYuruyenYaziListesi::Yazi *TYuruyenYaziListesi::tik()
{
    if (m_acik && !m_sonunda) {
        if (m_konum + 1 < m_yazilar.size())
            ++m_konum;
        else
            m_sonunda = true;
    }
    if (!m_acik || m_sonunda || m_yazilar.isEmpty()) {
        m_acik = false;
        m_yazilar = getir ? getir() : QVector<Yazi>();
        m_acik = true;
        m_konum = 0;
        m_sonunda = m_yazilar.isEmpty();
    }
    return m_yazilar.isEmpty() ? nullptr : &m_yazilar[m_konum];
}
