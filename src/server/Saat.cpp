#include "server/Saat.h"

namespace {
QDateTime g_sabit;
}

QDateTime Saat::simdi() { return g_sabit.isValid() ? g_sabit : QDateTime::currentDateTime(); }
QDate Saat::bugun() { return simdi().date(); }
void Saat::ayarla(const QDateTime &an) { g_sabit = an; }

qint64 Saat::gunFarki(const QDate &bas, const QDate &son) { return bas.daysTo(son); }

qint64 Saat::gunFarki(const QDateTime &bas, const QDateTime &son)
{
    // Dates and times of day apart: seconds between local times would lose or gain the hour of a
    // daylight-saving change.
    qint64 gun = gunFarki(bas.date(), son.date());
    const int t0 = bas.time().msecsSinceStartOfDay(), t1 = son.time().msecsSinceStartOfDay();
    if (gun > 0 && t1 < t0)
        --gun;
    else if (gun < 0 && t1 > t0)
        ++gun;
    return gun;
}
