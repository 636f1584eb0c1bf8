#pragma once
#include <QString>
#include <array>

class TConnection;
class TProgramUser;
class TQuery;
class TRecordSet;

// What the search panel holds at the moment of a search, as plain values.
struct TAramaKriteri
{
    QString metin;          // quick search, already upper case
    QString marka;          // supplier brand
    QString aracMarka;
    QString aracModel;
    int anaIndex = -1;      // main group: chosen index, value and shown text
    QString anaDeger;
    QString anaMetin;
    int alt1Index = -1;
    QString alt1Deger;
    QString alt1Metin;
    int alt2Index = -1;
    QString alt2Deger;
    QString alt2Metin;
    int durumIndex = -1;    // stock state; index 0 is " " and still counts as chosen
    QString durumDeger;
    QString durumAciklama;
    bool kampanya = false;
    bool yeni = false;
    bool ldYedek = false;
    QString muadil;
    QString tamamlayici;
    QString orjinalKodu;
    QString grupKodu;
};

// Group and state parameters after the company profile's overrides.
struct TAramaGrupParametreleri
{
    QString anaGrup;
    QString altGrup1;
    QString altGrup2;
    QString stokDurum;
};

// Rules of the search that need no window: parameters, the log summary, the messages.
namespace AramaKurallari {

inline const QString KriterYok = QStringLiteral("En az bir kriter seçmelisiniz...");

// At least one criterion is set (the first stock-state item counts).
bool kriterVar(const TAramaKriteri &k);

// Group/state parameter texts, with the overrides of the company profile `sirket`.
TAramaGrupParametreleri grupParametreleri(const TAramaKriteri &k, const QString &sirket);

// "EXEC <prosedur> :METIN,...,:ISPLASIYER" on one line.
QString aramaSql(const QString &prosedur);
// Sets the text and every parameter of the search on the query.
void aramaHazirla(TQuery &q, const QString &prosedur, const TAramaKriteri &k, const QString &sirket,
                  const TProgramUser &user);

// KISIT1 of the search log: "[Label]->{value} " for every criterion that is set.
QString kisitMetni(const TAramaKriteri &k);

// Message for a search without rows; empty when only other criteria were used.
QString bulunamadiMesaji(const TAramaKriteri &k);

// The search procedures return at most this many rows.
constexpr int EnFazlaSatir = 1000;
// Everything the search matched: the procedure's TOPLAM_KAYIT (the embedded company reports it),
// otherwise the rows that came back.
qint64 toplamKayit(const TRecordSet &r);
// "İlk 1.000 kayıt gösteriliyor (toplam 12.345)"; without a known larger total "(daha fazlası var)".
QString kayitSiniriMetni(int gosterilen, qint64 toplam);

// One row into TB_ARAMA. KULLID: the customer code for a dealer, the rep code for a rep.
void aramaKaydet(TConnection &conn, const TProgramUser &user, const QString &kisit, int sonuc, double aktifSure);

// Hint of a stock-state value; empty for a value with no meaning.
QString stokDurumIpucu(const QString &deger);

} // namespace AramaKurallari

// The last four searches, newest last, with the stepping-back cursor.
class TAramaGecmisi
{
public:
    struct Kayit
    {
        QString metin;
        bool kampanya = false;
        bool yeni = false;
        int durumIndex = -1;
        QString marka;
        QString aracMarka;
        QString aracModel;
        QString orjinalKodu;
        QString grupKodu;
        bool operator==(const Kayit &) const = default;
    };
    static constexpr int Boyut = 4;

    // Drops the oldest entry; the new one becomes the last.
    void ekle(const Kayit &k);
    // Steps the cursor back (0 wraps to the last) and gives that entry.
    const Kayit &geri();
    void imleciSifirla() { m_imlec = 0; }
    int imlec() const { return m_imlec; }
    const Kayit &kayit(int i) const { return m_kayitlar[std::size_t(i)]; }

    static Kayit kriterden(const TAramaKriteri &k);

private:
    std::array<Kayit, Boyut> m_kayitlar{};
    int m_imlec = 0;
};
