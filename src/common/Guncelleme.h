#pragma once

// The program update: asked at login whether a newer version is published.
// Until the update service exists it answers that there is none.
namespace Guncelleme {
bool yeniSurumVar();
void sihirbaziCalistir();
} // namespace Guncelleme
