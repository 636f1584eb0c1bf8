#include "SiparisAktarim.h"

#include "common/Etkilesim.h"

TAktarimSonu siparisiAktar(const TSiparisOrtami &, TSiparisDetayDurumu &, QWidget *)
{
    // Until the transfer is built the window stays as it is.
    TEtkilesim::aktif().mesaj(QStringLiteral("Aktarım bu sürümde yok."), 1);
    return TAktarimSonu::PencereAcikKalsin;
}
