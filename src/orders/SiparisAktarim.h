#pragma once
#include "SiparisDetayDurumu.h"

// "Netsis'e Aktar" of the order window: checks, writes the order into the ERP through the
// window's session and marks it transferred. The answer tells the window whether to close.
enum class TAktarimSonu { PencereAcikKalsin, PencereKapansin };
TAktarimSonu siparisiAktar(const TSiparisOrtami &ortam, TSiparisDetayDurumu &durum, QWidget *ebeveyn);
