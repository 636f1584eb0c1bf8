#pragma once
#include <QIcon>

// Pictures of the main window's tool buttons, painted so that they need no icon files.
enum class TAnaSimge {
    Arama, Sepet, Siparis, Stok, Finans, Katalog, Repxpert, Kampanya, Plasiyer, SatisDestek,
    OemFiyat, SanalPos, IstekOneri, Yardim, UzakYardim, Sifre, TakipDenetle, Kisayol, Vade
};

QIcon anaPencereSimgesi(TAnaSimge simge);
