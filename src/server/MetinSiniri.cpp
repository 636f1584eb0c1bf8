#include "server/MetinSiniri.h"

QString sinirliMetin(const QString &metin, int sinir)
{
    if (sinir < 0)
        sinir = 0;
    if (metin.size() <= sinir)
        return metin;
    int n = sinir;
    if (n > 0 && metin.at(n - 1).isHighSurrogate() && metin.at(n).isLowSurrogate())
        --n;
    return metin.left(n);
}
