#pragma once
#include "server/MetinSiniri.h"
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// A width-limited column the client writes typed or generated text into, as the server declares
// it. The one table of such widths: input boxes take their maximum length from here, and texts
// the program composes (logs, generated lists) are cut to it through sinirliMetin.
struct TKolonGenisligi
{
    const char *tablo;
    const char *kolon;
    int genislik;
};

namespace KolonGenisligi {
inline constexpr TKolonGenisligi AramaKisiti{"TB_ARAMA", "KISIT1", 250};
inline constexpr TKolonGenisligi RobotDogru{"tb_robot", "d_kelime", 50};
inline constexpr TKolonGenisligi RobotYanlis{"tb_robot", "y_kelime", 250};
inline constexpr TKolonGenisligi MuadilGrup{"tb_muadil_urun", "aciklama", 100};
inline constexpr TKolonGenisligi TamamlayiciGrup{"TB_TAMAMLAYICI_URUN", "ACIKLAMA", 100};
inline constexpr TKolonGenisligi SepetNotu{"tb_sepet", "sp_not", 35};
inline constexpr TKolonGenisligi SiparisNotu{"tb_siparis", "siparis_not", 280};
inline constexpr TKolonGenisligi SiparisYaniti{"tb_siparis", "siparis_yanit", 2000};
inline constexpr TKolonGenisligi IstekMesaji{"TB_ISTEKSIKAYET", "MESSAGE", 4000};

inline constexpr TKolonGenisligi Tumu[] = {AramaKisiti, RobotDogru,    RobotYanlis,   MuadilGrup, TamamlayiciGrup,
                                           SepetNotu,   SiparisNotu, SiparisYaniti, IstekMesaji};
} // namespace KolonGenisligi

// A composed text cut to its column on a character boundary. Never for a text the user typed:
// that one is held to the width while it is typed (girisSiniri).
inline QString kolonaSigdir(const TKolonGenisligi &k, const QString &metin) { return sinirliMetin(metin, k.genislik); }

// The box takes no more than the column holds: a line edit by its maximum length, a text edit
// by refusing the characters past the width as they are typed or pasted (with a beep).
void girisSiniri(QLineEdit *kutu, const TKolonGenisligi &k);
void girisSiniri(QTextEdit *kutu, int genislik);
void girisSiniri(QPlainTextEdit *kutu, int genislik);
inline void girisSiniri(QTextEdit *kutu, const TKolonGenisligi &k) { girisSiniri(kutu, k.genislik); }
inline void girisSiniri(QPlainTextEdit *kutu, const TKolonGenisligi &k) { girisSiniri(kutu, k.genislik); }
