#pragma once
#include "SiparisDetayDurumu.h"

// "Netsis'e Aktar" of the order window: checks, writes the order into the ERP through the
// window's session and marks it transferred. What goes to the ERP is what the order holds inside
// the transfer's transaction; a window whose lines are no longer the order's is told so and
// reloads. The answer tells the window whether to close or to read the order again.
enum class TAktarimSonu { PencereAcikKalsin, PencereKapansin, PencereYenilensin };
TAktarimSonu siparisiAktar(const TSiparisOrtami &ortam, TSiparisDetayDurumu &durum, QWidget *ebeveyn);
