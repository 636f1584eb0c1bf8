#include "SiparisIrsaliye.h"

void siparisIrsaliyesiAc(const TSiparisOrtami &, const QString &, QWidget *) {}
