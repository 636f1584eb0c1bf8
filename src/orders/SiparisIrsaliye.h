#pragma once
#include "SiparisDetayDurumu.h"
#include <functional>

// Opens the waybill window for a customer with its open order lines loaded, modally (the
// question after a transfer answered "yes").
void siparisIrsaliyesiAc(const TSiparisOrtami &ortam, const QString &cariKodu, QWidget *ebeveyn);

// Tests replace what the transfer opens after its waybill question; an empty function restores
// the waybill window.
void setAktarimIrsaliyeAcici(std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> acici);
