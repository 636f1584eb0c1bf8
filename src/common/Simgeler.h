#pragma once
#include <QPixmap>

// Pictures of the message and question windows, painted so that they look the same on
// every platform and style.
enum class TSimge { Olumlu, Dikkat, Uyari, Soru };

QPixmap SimgeCiz(TSimge simge, int boyut = 48);
