// Excel 97-2003 workbook writer: BIFF8 records in the "Workbook" stream of a compound file.
// Only what a grid export needs: numbers, texts (shared string table), Booleans, number
// formats, a bold font, column widths and a frozen heading row.
#include "common/ExcelYazici.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <bit>
#include <cmath>
#include <cstring>

namespace ExcelYazici {
namespace {

// Record ids.
enum : quint16 {
    rBOF = 0x0809, rEOF = 0x000A, rCODEPAGE = 0x0042, rWINDOW1 = 0x003D, rDATEMODE = 0x0022,
    rPRECISION = 0x000E, rFONT = 0x0031, rFORMAT = 0x041E, rXF = 0x00E0, rSTYLE = 0x0293,
    rBOUNDSHEET = 0x0085, rSST = 0x00FC, rEXTSST = 0x00FF, rCONTINUE = 0x003C,
    rDEFCOLWIDTH = 0x0055, rCOLINFO = 0x007D, rDIMENSIONS = 0x0200, rWINDOW2 = 0x023E,
    rPANE = 0x0041, rLABELSST = 0x00FD, rNUMBER = 0x0203, rRK = 0x027E, rBOOLERR = 0x0205,
};

constexpr int KayitSiniri = 8224;        // longest record body; longer data goes on in CONTINUE
constexpr int IlkHucreXf = 16;           // 15 style XFs and the default cell XF come first
constexpr int IlkOzelBicim = 164;        // number formats below this are built in
constexpr quint32 SonZincir = 0xFFFFFFFE; // compound file: end of a sector chain
constexpr quint32 BosSektor = 0xFFFFFFFF;
constexpr quint32 FatSektoru = 0xFFFFFFFD;
constexpr quint32 DifatSektoru = 0xFFFFFFFC;
constexpr int Sektor = 512;

void u8(QByteArray &b, quint8 v) { b.append(char(v)); }
void u16(QByteArray &b, quint16 v)
{
    const char d[2] = {char(v & 0xFF), char(v >> 8)};
    b.append(d, 2);
}
void u32(QByteArray &b, quint32 v)
{
    const char d[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    b.append(d, 4);
}
void f64(QByteArray &b, double v)
{
    const quint64 bits = std::bit_cast<quint64>(v);
    u32(b, quint32(bits));
    u32(b, quint32(bits >> 32));
}
void yama32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void kayit(QByteArray &out, quint16 id, const QByteArray &veri)
{
    u16(out, id);
    u16(out, quint16(veri.size()));
    out.append(veri);
}

bool tekBayt(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The characters of a text: one byte each when they all fit (flag 0), else UTF-16LE (flag 1).
void karakterler(QByteArray &b, QStringView s, bool sikistirilmis)
{
    if (sikistirilmis) {
        for (const QChar c : s)
            u8(b, quint8(c.unicode()));
    } else {
        for (const QChar c : s)
            u16(b, c.unicode());
    }
}

// Text with a one-byte (sheet and font names) or two-byte (formats) length.
void kisaMetin(QByteArray &b, const QString &s)
{
    const bool tek = tekBayt(s);
    u8(b, quint8(s.size()));
    u8(b, tek ? 0 : 1);
    karakterler(b, s, tek);
}
void uzunMetin(QByteArray &b, const QString &s)
{
    const bool tek = tekBayt(s);
    u16(b, quint16(s.size()));
    u8(b, tek ? 0 : 1);
    karakterler(b, s, tek);
}

QByteArray font(bool kalin)
{
    QByteArray b;
    u16(b, 200);               // 10 pt in twips
    u16(b, kalin ? 1 : 0);     // bold flag as older readers take it; not italic, not struck out
    u16(b, 0x7FFF);            // automatic colour
    u16(b, kalin ? 700 : 400); // weight
    u16(b, 0);                 // no super/subscript
    u8(b, 0);                  // no underline
    u8(b, 0);                  // family
    u8(b, 0);                  // character set
    u8(b, 0);
    kisaMetin(b, QStringLiteral("Arial"));
    return b;
}

QByteArray xf(quint16 font, quint16 bicim, bool stilXf)
{
    QByteArray b;
    u16(b, font);
    u16(b, bicim);
    u16(b, stilXf ? 0xFFF5 : 0x0001); // style XF / locked cell with the Normal style as parent
    u8(b, 0x20);                      // bottom aligned
    u8(b, 0);                         // no rotation
    u8(b, 0);                         // no indent
    u8(b, stilXf ? 0xF4 : quint8(0xF8 | (bicim != 0 ? 0x04 : 0))); // attributes that differ
    u32(b, 0);                        // no borders
    u32(b, 0);
    u16(b, 0x20C0);                   // pattern colours: system foreground and background
    return b;
}

// A cell record header and its row, column and XF.
void hucreBasi(QByteArray &b, quint16 id, quint16 uzunluk, int satir, int kolon, int xfIndex)
{
    u16(b, id);
    u16(b, uzunluk);
    u16(b, quint16(satir));
    u16(b, quint16(kolon));
    u16(b, quint16(xfIndex));
}

// RK: a number held in 30 bits, either as an integer or as the top bits of the double.
bool rk(double v, quint32 &sonuc)
{
    if (v == std::floor(v) && v >= -536870912.0 && v <= 536870911.0) {
        sonuc = (quint32(qint32(v)) << 2) | 0x2;
        return true;
    }
    const quint64 bits = std::bit_cast<quint64>(v);
    if ((bits & 0x3FFFFFFFFull) == 0) {
        sonuc = quint32(bits >> 32);
        return true;
    }
    return false;
}

struct TSayfa
{
    QString ad;
    QByteArray veri;
    qsizetype boyutYeri = 0; // where DIMENSIONS' body starts
    int sonSatir = -1;
    int sonKolon = -1;
    bool kapali = false;
};

class TXlsYazici final : public TYazici
{
public:
    explicit TXlsYazici(const QString &yol) : m_dosya(yol) {}

    bool ac(QString *hata)
    {
        if (m_dosya.open(QIODevice::WriteOnly))
            return true;
        if (hata)
            *hata = m_dosya.errorString();
        return false;
    }

    ~TXlsYazici() override
    {
        if (m_dosya.isOpen())
            m_dosya.cancelWriting();
    }

    int stil(const QString &sayiBicimi, bool kalin) override
    {
        int bicim = yerlesikBicim(sayiBicimi);
        if (bicim < 0) {
            bicim = int(m_bicimIndeksi.value(sayiBicimi, -1));
            if (bicim < 0) {
                bicim = IlkOzelBicim + int(m_bicimler.size());
                m_bicimler.append(sayiBicimi);
                m_bicimIndeksi.insert(sayiBicimi, bicim);
            }
        }
        m_xfler.append({quint16(kalin ? 5 : 0), quint16(bicim)}); // font 4 does not exist: bold is 5
        return int(m_xfler.size()) - 1;
    }

    void sayfaEkle(const QString &ad, const QVector<int> &genislikler) override
    {
        sayfayiKapat();
        TSayfa s;
        s.ad = ad.left(31);
        QByteArray &b = s.veri;
        b.reserve(1 << 16);
        kayit(b, rBOF, bof(0x0010));
        QByteArray d;
        u16(d, 8);
        kayit(b, rDEFCOLWIDTH, d);
        for (int k = 0; k < genislikler.size() && k < kolonSiniri(); ++k) {
            d.clear();
            const int karakter = qMax(1, (genislikler[k] - 5) / 7);
            u16(d, quint16(k));
            u16(d, quint16(k));
            u16(d, quint16(qMin(255, karakter) * 256));
            u16(d, 15);
            u16(d, 0);
            u16(d, 0);
            kayit(b, rCOLINFO, d);
        }
        u16(b, rDIMENSIONS);
        u16(b, 14);
        s.boyutYeri = b.size();
        b.append(14, '\0');
        m_sayfalar.append(std::move(s));
    }

    void sayi(int satir, int kolon, double deger, int stil) override
    {
        TSayfa &s = hucre(satir, kolon);
        quint32 r;
        if (rk(deger, r)) {
            hucreBasi(s.veri, rRK, 10, satir, kolon, IlkHucreXf + stil);
            u32(s.veri, r);
        } else {
            hucreBasi(s.veri, rNUMBER, 14, satir, kolon, IlkHucreXf + stil);
            f64(s.veri, deger);
        }
    }

    void metin(int satir, int kolon, const QString &deger, int stil) override
    {
        TSayfa &s = hucre(satir, kolon);
        auto it = m_sstIndeksi.constFind(deger);
        quint32 no;
        if (it == m_sstIndeksi.constEnd()) {
            no = quint32(m_sst.size());
            m_sst.append(deger);
            m_sstIndeksi.insert(deger, no);
        } else {
            no = *it;
        }
        ++m_sstToplam;
        hucreBasi(s.veri, rLABELSST, 10, satir, kolon, IlkHucreXf + stil);
        u32(s.veri, no);
    }

    void mantiksal(int satir, int kolon, bool deger, int stil) override
    {
        TSayfa &s = hucre(satir, kolon);
        hucreBasi(s.veri, rBOOLERR, 8, satir, kolon, IlkHucreXf + stil);
        u8(s.veri, deger ? 1 : 0);
        u8(s.veri, 0);
    }

    bool bitir(QString *hata) override
    {
        if (m_sayfalar.isEmpty())
            sayfaEkle(QStringLiteral("Sayfa1"), {});
        sayfayiKapat();
        const QByteArray kure = kureselKayitlar();
        QList<QByteArray> akis;
        akis.append(kure);
        for (TSayfa &s : m_sayfalar)
            akis.append(std::move(s.veri));
        m_sayfalar.clear();
        bilesikBelgeYaz(akis);
        if (m_dosya.error() == QFileDevice::NoError && m_dosya.commit())
            return true;
        if (hata)
            *hata = m_dosya.errorString();
        return false;
    }

    int satirSiniri() const override { return 65536; }
    int kolonSiniri() const override { return 256; }

private:
    struct TXf
    {
        quint16 font;
        quint16 bicim;
    };

    QSaveFile m_dosya;
    QStringList m_bicimler;
    QHash<QString, int> m_bicimIndeksi;
    QVector<TXf> m_xfler;
    QVector<TSayfa> m_sayfalar;
    QStringList m_sst;
    QHash<QString, quint32> m_sstIndeksi;
    quint32 m_sstToplam = 0;

    static int yerlesikBicim(const QString &f)
    {
        static const QHash<QString, int> yerlesik = {
            {QString(), 0}, {QStringLiteral("General"), 0}, {QStringLiteral("0"), 1},
            {QStringLiteral("0.00"), 2}, {QStringLiteral("#,##0"), 3}, {QStringLiteral("#,##0.00"), 4},
        };
        return yerlesik.value(f, -1);
    }

    static QByteArray bof(quint16 tur)
    {
        QByteArray b;
        u16(b, 0x0600);     // BIFF8
        u16(b, tur);        // 0x0005 workbook globals, 0x0010 worksheet
        u16(b, 0x0DBB);     // build
        u16(b, 0x07CC);     // year
        u32(b, 0);          // file history
        u32(b, 0x00000006); // lowest version that can read it
        return b;
    }

    TSayfa &hucre(int satir, int kolon)
    {
        TSayfa &s = m_sayfalar.last();
        s.sonSatir = qMax(s.sonSatir, satir);
        s.sonKolon = qMax(s.sonKolon, kolon);
        return s;
    }

    void sayfayiKapat()
    {
        if (m_sayfalar.isEmpty() || m_sayfalar.last().kapali)
            return;
        TSayfa &s = m_sayfalar.last();
        s.kapali = true;
        QByteArray &b = s.veri;
        // DIMENSIONS: first row, last row + 1, first column, last column + 1.
        yama32(b, s.boyutYeri, 0);
        yama32(b, s.boyutYeri + 4, quint32(s.sonSatir + 1));
        b[s.boyutYeri + 8] = 0;
        b[s.boyutYeri + 9] = 0;
        const quint16 sonKolon = quint16(s.sonKolon + 1);
        b[s.boyutYeri + 10] = char(sonKolon & 0xFF);
        b[s.boyutYeri + 11] = char(sonKolon >> 8);
        const bool ilk = &s == &m_sayfalar.first();
        QByteArray d;
        // Grid, headings, zeros, automatic grid colour, outline symbols, frozen without split;
        // the first sheet is the selected and shown one.
        u16(d, quint16(0x01BE | (ilk ? 0x0600 : 0)));
        u16(d, 0); // top row
        u16(d, 0); // left column
        u16(d, 0x40);
        u16(d, 0);
        u16(d, 0);
        u16(d, 0);
        u32(d, 0);
        kayit(b, rWINDOW2, d);
        d.clear();
        u16(d, 0); // no vertical split
        u16(d, 1); // heading row frozen
        u16(d, 1); // first row shown below it
        u16(d, 0);
        u16(d, 2); // active pane: lower left
        kayit(b, rPANE, d);
        kayit(b, rEOF, {});
    }

    QByteArray kureselKayitlar()
    {
        QByteArray b;
        kayit(b, rBOF, bof(0x0005));
        QByteArray d;
        u16(d, 1200); // texts are UTF-16
        kayit(b, rCODEPAGE, d);
        d.clear();
        u16(d, 0x01E0);
        u16(d, 0x005A);
        u16(d, 0x3FCF);
        u16(d, 0x2A4E);
        u16(d, 0x0038); // horizontal and vertical scroll bars, sheet tabs
        u16(d, 0);      // active sheet
        u16(d, 0);      // first visible tab
        u16(d, 1);      // selected sheets
        u16(d, 0x0258); // tab bar width
        kayit(b, rWINDOW1, d);
        d.clear();
        u16(d, 0); // dates count from 1900
        kayit(b, rDATEMODE, d);
        d.clear();
        u16(d, 1); // full precision
        kayit(b, rPRECISION, d);
        for (int i = 0; i < 4; ++i)
            kayit(b, rFONT, font(false));
        kayit(b, rFONT, font(true)); // index 5: index 4 is never used
        for (int i = 0; i < m_bicimler.size(); ++i) {
            d.clear();
            u16(d, quint16(IlkOzelBicim + i));
            uzunMetin(d, m_bicimler[i]);
            kayit(b, rFORMAT, d);
        }
        for (int i = 0; i < 15; ++i)
            kayit(b, rXF, xf(0, 0, true));
        kayit(b, rXF, xf(0, 0, false));
        for (const TXf &x : m_xfler)
            kayit(b, rXF, xf(x.font, x.bicim, false));
        d.clear();
        u16(d, 0x8000); // built-in style on XF 0
        u8(d, 0);       // Normal
        u8(d, 0xFF);
        kayit(b, rSTYLE, d);
        QVector<qsizetype> konumYerleri;
        for (const TSayfa &s : m_sayfalar) {
            d.clear();
            u32(d, 0); // stream position of the sheet's BOF, filled below
            u16(d, 0); // visible worksheet
            kisaMetin(d, s.ad);
            konumYerleri.append(b.size() + 4);
            kayit(b, rBOUNDSHEET, d);
        }
        sstYaz(b);
        kayit(b, rEOF, {});
        quint32 konum = quint32(b.size());
        for (int i = 0; i < m_sayfalar.size(); ++i) {
            yama32(b, konumYerleri[i], konum);
            konum += quint32(m_sayfalar[i].veri.size());
        }
        return b;
    }

    // SST with CONTINUE records past 8224 bytes, then EXTSST. A string's length and flags stay
    // in one record; characters that go on in the next record start it with the flags byte.
    void sstYaz(QByteArray &b)
    {
        const int adet = int(m_sst.size());
        const int kova = qMax(8, adet / 128 + 1);
        QByteArray ext;
        u16(ext, quint16(kova));

        QByteArray veri;
        u32(veri, m_sstToplam);
        u32(veri, quint32(adet));
        quint16 kayitTuru = rSST;
        auto bosalt = [&] {
            kayit(b, kayitTuru, veri);
            veri.clear();
            kayitTuru = rCONTINUE;
        };
        for (int i = 0; i < adet; ++i) {
            const QString &s = m_sst[i];
            const bool tek = tekBayt(s);
            const int kb = tek ? 1 : 2;
            if (veri.size() + 3 + (s.isEmpty() ? 0 : kb) > KayitSiniri)
                bosalt();
            if (i % kova == 0) {
                u32(ext, quint32(b.size() + 4 + veri.size())); // stream position of the string
                u16(ext, quint16(4 + veri.size()));            // its offset in the record
                u16(ext, 0);
            }
            u16(veri, quint16(s.size()));
            u8(veri, tek ? 0 : 1);
            qsizetype kalan = s.size(), bas = 0;
            while (kalan > 0) {
                const qsizetype sigar = (KayitSiniri - veri.size()) / kb;
                if (sigar == 0) {
                    bosalt();
                    u8(veri, tek ? 0 : 1);
                    continue;
                }
                const qsizetype al = qMin(sigar, kalan);
                karakterler(veri, QStringView(s).mid(bas, al), tek);
                bas += al;
                kalan -= al;
            }
        }
        bosalt();
        kayit(b, rEXTSST, ext);
    }

    // Compound file (version 3, 512-byte sectors) holding one stream, "Workbook": the stream's
    // sectors, the FAT, the DIFAT sectors when the FAT outgrows the header's 109 entries, and
    // the directory. The stream is padded to 4096 bytes so it never goes to the mini stream.
    void bilesikBelgeYaz(QList<QByteArray> &akis)
    {
        qint64 boyut = 0;
        for (const QByteArray &p : akis)
            boyut += p.size();
        if (boyut < 4096) {
            akis.append(QByteArray(4096 - boyut, '\0'));
            boyut = 4096;
        }
        const quint32 w = quint32((boyut + Sektor - 1) / Sektor);
        quint32 f = 0, x = 0;
        for (;;) {
            const quint32 toplam = w + f + x + 1;
            const quint32 yeniF = (toplam + 127) / 128;
            const quint32 yeniX = yeniF > 109 ? (yeniF - 109 + 126) / 127 : 0;
            if (yeniF == f && yeniX == x)
                break;
            f = yeniF;
            x = yeniX;
        }
        const quint32 ilkFat = w, ilkDifat = w + f, dizin = w + f + x;

        QByteArray bas;
        bas.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        bas.append(16, '\0'); // class id
        u16(bas, 0x003E);
        u16(bas, 0x0003);
        u16(bas, 0xFFFE);
        u16(bas, 9); // 512-byte sectors
        u16(bas, 6); // 64-byte mini sectors
        bas.append(6, '\0');
        u32(bas, 0); // directory sectors (always 0 in version 3)
        u32(bas, f);
        u32(bas, dizin);
        u32(bas, 0);
        u32(bas, 4096); // mini stream cut-off
        u32(bas, SonZincir);
        u32(bas, 0);
        u32(bas, x ? ilkDifat : SonZincir);
        u32(bas, x);
        for (quint32 i = 0; i < 109; ++i)
            u32(bas, i < f ? ilkFat + i : BosSektor);
        m_dosya.write(bas);

        for (const QByteArray &p : akis)
            m_dosya.write(p);
        if (boyut % Sektor)
            m_dosya.write(QByteArray(Sektor - boyut % Sektor, '\0'));

        QByteArray fat;
        fat.reserve(qsizetype(f) * Sektor);
        for (quint32 i = 0; i < w; ++i)
            u32(fat, i + 1 < w ? i + 1 : SonZincir);
        for (quint32 i = 0; i < f; ++i)
            u32(fat, FatSektoru);
        for (quint32 i = 0; i < x; ++i)
            u32(fat, DifatSektoru);
        u32(fat, SonZincir); // the directory's one sector
        while (fat.size() < qsizetype(f) * Sektor)
            u32(fat, BosSektor);
        m_dosya.write(fat);

        for (quint32 i = 0; i < x; ++i) {
            QByteArray d;
            for (quint32 j = 0; j < 127; ++j) {
                const quint32 n = 109 + i * 127 + j;
                u32(d, n < f ? ilkFat + n : BosSektor);
            }
            u32(d, i + 1 < x ? ilkDifat + i + 1 : SonZincir);
            m_dosya.write(d);
        }

        QByteArray dz;
        dizinGirdisi(dz, QStringLiteral("Root Entry"), 5, 1, SonZincir, 0);
        dizinGirdisi(dz, QStringLiteral("Workbook"), 2, BosSektor, 0, quint32(boyut));
        dizinGirdisi(dz, QString(), 0, BosSektor, 0, 0);
        dizinGirdisi(dz, QString(), 0, BosSektor, 0, 0);
        m_dosya.write(dz);
    }

    static void dizinGirdisi(QByteArray &b, const QString &ad, quint8 tur, quint32 cocuk, quint32 baslangic, quint32 boyut)
    {
        QByteArray isim;
        for (const QChar c : ad)
            u16(isim, c.unicode());
        if (!ad.isEmpty())
            u16(isim, 0);
        const int uzunluk = int(isim.size());
        isim.append(64 - isim.size(), '\0');
        b.append(isim);
        u16(b, quint16(uzunluk));
        u8(b, tur);
        u8(b, tur ? 1 : 0); // black; an unused entry is all zero
        u32(b, BosSektor); // left sibling
        u32(b, BosSektor); // right sibling
        u32(b, cocuk);
        b.append(16, '\0'); // class id
        u32(b, 0);          // state bits
        b.append(16, '\0'); // creation and modification times
        u32(b, baslangic);
        u32(b, boyut);
        u32(b, 0);
    }
};

} // namespace

std::unique_ptr<TYazici> xls(const QString &yol, QString *hata)
{
    auto y = std::make_unique<TXlsYazici>(yol);
    if (!y->ac(hata))
        return nullptr;
    return y;
}

} // namespace ExcelYazici
