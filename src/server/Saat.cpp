#include "server/Saat.h"

namespace {
QDateTime g_sabit;
}

QDateTime Saat::simdi() { return g_sabit.isValid() ? g_sabit : QDateTime::currentDateTime(); }
QDate Saat::bugun() { return simdi().date(); }
void Saat::ayarla(const QDateTime &an) { g_sabit = an; }
