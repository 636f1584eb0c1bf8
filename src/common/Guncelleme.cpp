#include "common/Guncelleme.h"

namespace Guncelleme {
bool yeniSurumVar() { return false; }
void sihirbaziCalistir() {}
} // namespace Guncelleme
