/*
 * Cuts text to a limit counted in UTF-16 units without splitting a surrogate pair. sinirliParcalar
 * splits a text into such pieces by calling sinirliMetin repeatedly, and sinirliMetin first runs
 * vekilleriOnar so that a lone surrogate is never kept or cut through.
 */
#include "server/MetinSiniri.h"

QString sinirliMetin(const QString &girdi, int sinir)
{
    const QString metin = vekilleriOnar(girdi);
    if (sinir < 0)
        sinir = 0;
    if (metin.size() <= sinir)
        return metin;
    int n = sinir;
    // With sinir 3 and "ab" followed by a pair, unit 2 is the high half and unit 3 the low half,
    // so n drops to 2 and "ab" comes back.
    if (n > 0 && metin.at(n - 1).isHighSurrogate() && metin.at(n).isLowSurrogate())
        --n;
    return metin.left(n);
}

QStringList sinirliParcalar(const QString &metin, int parca, int adet)
{
    QStringList parcalar;
    qsizetype bas = 0;
    for (int i = 0; i < adet && bas < metin.size(); ++i) {
        const QString p = sinirliMetin(metin.mid(bas), parca);
        // An empty piece ends the loop: this happens when parca is 0 or less, or when parca is 1
        // and the next character is a pair, since one unit cannot hold it.
        if (p.isEmpty())
            break;
        parcalar << p;
        bas += p.size();
    }
    return parcalar;
}

QString vekilleriOnar(const QString &metin)
{
    bool yalniz = false;
    // The first pass only checks whether a lone surrogate exists, so a clean text returns without
    // being copied.
    for (qsizetype i = 0; i < metin.size() && !yalniz; ++i) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            ++i;
        else
            yalniz = metin.at(i).isSurrogate();
    }
    if (!yalniz)
        return metin; // the common case shares the text
    QString s = metin;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            s[i] = QChar(QChar::ReplacementCharacter);
    }
    return s;
}
