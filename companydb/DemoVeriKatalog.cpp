// Demo data of the catalogue's product information: equivalents and complements groups,
// pictures, web catalogues and stock movements.
#include "companydb/DemoVeriKatalog.h"
#include "companydb/SqliteKomut.h"
#include "server/Saat.h"

#include <QBuffer>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

const QString Islem = QStringLiteral("Demo katalog verileri yazılıyor");

void calistir(sqlite3 *db, const char *sql)
{
    char *hata = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString t = QString::fromUtf8(hata ? hata : "");
        sqlite3_free(hata);
        throw TDbError(Islem, QString::fromUtf8(sql), t);
    }
}

// Family of a code: the code without its maker letter ("FRN-10234-B" -> "FRN-10234").
QString aile(const QString &kod)
{
    const qsizetype p = kod.lastIndexOf(QLatin1Char('-'));
    return p > 0 ? kod.left(p) : kod;
}

struct TStokSatiri
{
    QString kod;
    QString ad;
    QString grup;
};

std::vector<TStokSatiri> stoklar(sqlite3 *db)
{
    std::vector<TStokSatiri> s;
    TSqliteKomut k(db, "SELECT STOK_KODU, STOK_ADI, GRUP_KODU FROM TB_STOKSABIT ORDER BY ID", Islem);
    while (k.adim())
        s.push_back({k.metin(0), k.metin(1), k.metin(2)});
    return s;
}

// Items of one family are interchangeable: every family with two or more makers is a group.
void muadilGruplari(sqlite3 *db, const std::vector<TStokSatiri> &s)
{
    TSqliteKomut grup(db, "INSERT INTO tb_muadil_urun (aciklama) VALUES (?)", Islem);
    TSqliteKomut uye(db, "INSERT INTO tb_muadil_urundetay (muadil_id, stok_kodu) VALUES (?, ?)", Islem);
    // The stock card names its group too (the lookup of groups lists the cards' MUADIL_GRUP).
    TSqliteKomut kart(db, "UPDATE TB_STOKSABIT SET MUADIL_GRUP = ? WHERE STOK_KODU = ?", Islem);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i + 1;
        const QString a = aile(s[i].kod);
        while (j < s.size() && aile(s[j].kod) == a)
            ++j;
        if (j - i >= 2) {
            // The family number first (the group lookup finds the group by it), then the part.
            grup.bagla(1, (a + QLatin1Char(' ') + s[i].ad).left(100));
            grup.calistir();
            const qint64 id = sqlite3_last_insert_rowid(db);
            for (std::size_t k = i; k < j; ++k) {
                uye.bagla(1, id).bagla(2, s[k].kod);
                uye.calistir();
                kart.bagla(1, a.left(15)).bagla(2, s[k].kod);
                kart.calistir();
            }
        }
        i = j;
    }
}

// Complements: each of the groups 0004 names gets the items whose names carry its words.
void tamamlayicilar(sqlite3 *db, const std::vector<TStokSatiri> &s)
{
    static const std::vector<std::pair<int, QStringList>> kelimeler = {
        {1, {QStringLiteral("BALATA"), QStringLiteral("DİSK")}},
        {2, {QStringLiteral("DEBRİYAJ"), QStringLiteral("VOLANT")}},
        {3, {QStringLiteral("TRİGER"), QStringLiteral("DEVİRDAİM")}},
        {4, {QStringLiteral("AMORTİSÖR"), QStringLiteral("TAKOZ"), QStringLiteral("RULMAN")}},
        {5, {QStringLiteral("ŞANZIMAN")}},
        {6, {QStringLiteral("ABS"), QStringLiteral("SENSÖR")}},
        {7, {QStringLiteral("YAĞ FİLTRE"), QStringLiteral("MOTOR YAĞI")}},
        {8, {QStringLiteral("BOBİN"), QStringLiteral("BUJİ")}},
    };
    TSqliteKomut uye(db, "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (?, ?)", Islem);
    for (const auto &[id, ks] : kelimeler) {
        // One item per word first, then more up to six: every group has several kinds of part.
        std::vector<const TStokSatiri *> secilen;
        for (const QString &w : ks)
            for (const TStokSatiri &t : s)
                if (t.ad.contains(w)) {
                    secilen.push_back(&t);
                    break;
                }
        for (const TStokSatiri &t : s) {
            if (secilen.size() >= 6)
                break;
            bool uygun = false;
            for (const QString &w : ks)
                uygun = uygun || t.ad.contains(w);
            if (uygun && std::find(secilen.begin(), secilen.end(), &t) == secilen.end())
                secilen.push_back(&t);
        }
        // A small catalogue may lack the words: fall back to fixed items so no group is empty.
        for (std::size_t k = 0; secilen.size() < 2 && k < s.size(); ++k) {
            const TStokSatiri *t = &s[(std::size_t(id) * 7 + k * 13) % s.size()];
            if (std::find(secilen.begin(), secilen.end(), t) == secilen.end())
                secilen.push_back(t);
        }
        for (const TStokSatiri *t : secilen) {
            uye.bagla(1, qint64(id)).bagla(2, t->kod);
            uye.calistir();
        }
    }
}

// Pictures are shared by a family (its makers sell the same part); a few hundred drawings at
// most, so a large catalogue repeats them. Items beyond the first 10,000 have none (the file
// would grow by a picture per item).
constexpr std::size_t ResimliStok = 10000;
constexpr int CizimSayisi = 300;

void resimler(sqlite3 *db, const std::vector<TStokSatiri> &s)
{
    const bool jpg = QImageWriter::supportedImageFormats().contains("jpg");
    TSqliteKomut evrak(db, "INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES (?, ?, ?)", Islem);
    TSqliteKomut img(db, "UPDATE TB_STOKSABIT SET IMG = 1 WHERE STOK_KODU = ?", Islem);
    QHash<int, QByteArray> cizimler;
    const auto yaz = [&](const QString &kod, const QString &dosya, const QByteArray &b) {
        evrak.bagla(1, kod).bagla(2, dosya);
        evrak.baglaBlob(3, b);
        evrak.calistir();
    };
    for (std::size_t i = 0; i < s.size() && i < ResimliStok; ++i) {
        // Every seventh family has no picture, so the flag's both states appear.
        const QString a = aile(s[i].kod);
        const int h = int(qHash(a) % 1000u);
        if (h % 7 == 3)
            continue;
        const int cizim = h % CizimSayisi;
        if (!cizimler.contains(cizim))
            cizimler.insert(cizim, CompanyDb::urunResmi(s[i].grup + QString::number(cizim), jpg ? "JPG" : "PNG"));
        yaz(s[i].kod, s[i].kod + (jpg ? QStringLiteral(".jpg") : QStringLiteral(".png")), cizimler.value(cizim));
        // Some items have more views: a PNG, a bitmap and a file of a kind the window cannot show.
        if (h % 11 == 0) {
            yaz(s[i].kod, s[i].kod + QStringLiteral("_2.png"), CompanyDb::urunResmi(a, "PNG", 1));
            yaz(s[i].kod, s[i].kod + QStringLiteral("_3.Bmp"), CompanyDb::urunResmi(a, "BMP", 2));
        }
        img.bagla(1, s[i].kod);
        img.calistir();
    }
}

void kataloglar(sqlite3 *db)
{
    calistir(db, "INSERT INTO TB_KATALOG (katalogisim, katalogadres, SIRA) VALUES "
                 "('Fren Sistemleri Kataloğu', 'https://katalog.example.com/fren', 1), "
                 "('Debriyaj ve Şanzıman', 'https://katalog.example.com/debriyaj', 2), "
                 "('Filtreler', 'https://katalog.example.com/filtre', 3), "
                 "('Süspansiyon ve Direksiyon', 'https://katalog.example.com/suspansiyon', 4), "
                 "('Motor Parçaları', 'https://katalog.example.com/motor', 5), "
                 "('Elektrik ve Ateşleme', '', 6)");
}

// Movements of the last three years: purchases in ('G'), sales to customers out ('C'), now and
// then a count correction of type 'N'. The first items move more, so some have long histories.
void hareketler(sqlite3 *db, const std::vector<TStokSatiri> &s)
{
    std::vector<QString> cariler;
    {
        TSqliteKomut k(db, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD", Islem);
        while (k.adim())
            cariler.push_back(k.metin(0));
    }
    if (cariler.empty() || s.empty())
        return;
    std::mt19937_64 r(20260415);
    const auto aralik = [&r](int lo, int hi) { return lo + int(r() % std::uint64_t(hi - lo + 1)); };
    const QDate bugun = Saat::bugun();
    TSqliteKomut fiyat(db, "SELECT SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT WHERE STOK_KODU = ?", Islem);
    TSqliteKomut h(db,
                   "INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_HTUR, "
                   "STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, "
                   "STHAR_ODEGUN, LISTE_FIAT, STHAR_ACIKLAMA, STHAR_CARIKOD, IRSALIYE_NO, IRSALIYE_TARIH, DEPO_KODU, "
                   "PLASIYER_KODU) VALUES (0,?,?,?,?,'I',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,?)",
                   Islem);
    int fis = 1;
    const std::size_t hareketli = std::min<std::size_t>(s.size(), 3000);
    for (std::size_t i = 0; i < hareketli; ++i) {
        fiyat.bagla(1, s[i].kod);
        double liste = 100, kdv = 20;
        if (fiyat.adim())
            liste = fiyat.sayi(0), kdv = fiyat.sayi(1);
        fiyat.sifirla();
        const int adet = i < 10 ? 60 : aralik(2, 20);
        for (int n = 0; n < adet; ++n) {
            const bool giris = aralik(0, 3) == 0;
            const bool sayim = aralik(0, 40) == 0;
            const QString cari = giris ? QString() : cariler[std::size_t(aralik(0, int(cariler.size()) - 1))];
            const QDate gun = bugun.addDays(-aralik(0, 3 * 365 - 1));
            const QString tarih = gun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
            const double isk1 = giris ? 0 : double(aralik(0, 3) * 5);
            const double isk2 = giris ? 0 : double(aralik(0, 2) * 5);
            const double bf = giris ? liste * 0.55 : liste;
            const double nf = bf * (1 - isk1 / 100) * (1 - isk2 / 100);
            const QString fisNo = (giris ? QStringLiteral("A") : QStringLiteral("S")) +
                                  QString::number(fis++).rightJustified(8, QLatin1Char('0'));
            h.bagla(1, s[i].kod).bagla(2, fisNo).bagla(3, giris ? QStringLiteral("2") : QStringLiteral("3"));
            h.bagla(4, giris ? QStringLiteral("G") : QStringLiteral("C"));
            h.bagla(5, sayim ? QStringLiteral("N") : giris ? QStringLiteral("A") : QStringLiteral("H"));
            h.bagla(6, tarih).bagla(7, double(aralik(1, 12))).bagla(8, bf).bagla(9, nf).bagla(10, kdv);
            h.bagla(11, isk1 / 100000).bagla(12, isk2).bagla(13, 0.0).bagla(14, giris ? 0 : aralik(0, 3) * 30);
            h.bagla(15, liste).bagla(16, giris ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ"));
            h.bagla(17, cari).bagla(18, fisNo).bagla(19, tarih);
            h.bagla(20, giris ? QString() : QStringLiteral("P01"));
            h.calistir();
        }
    }
    for (int y = bugun.year() - 2; y <= bugun.year(); ++y)
        CompanyDb::stokYiliEkle(db, y);
}

} // namespace

namespace CompanyDb {

QByteArray urunResmi(const QString &anahtar, const char *format, int cesit)
{
    // Drawn shapes only (no text): the generator may run without a window system.
    std::mt19937 r(qHash(anahtar) + std::uint32_t(cesit) * 7919u);
    const auto u = [&r](int lo, int hi) { return lo + int(r() % std::uint32_t(hi - lo + 1)); };
    QImage img(160, 120, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient arka(0, 0, 0, 120);
    arka.setColorAt(0, QColor(245, 246, 248));
    arka.setColorAt(1, QColor(214, 218, 224));
    p.fillRect(img.rect(), arka);
    const QColor ana = QColor::fromHsv(u(0, 359), u(40, 160), u(90, 200));
    const QColor koyu = ana.darker(170);
    p.setPen(QPen(koyu, 2));
    switch (u(0, 4)) {
    case 0: { // disc with holes
        p.setBrush(ana);
        p.drawEllipse(QPointF(80, 60), 48, 48);
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(QPointF(80, 60), 16, 16);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            p.drawEllipse(QPointF(80 + 28 * std::cos(a), 60 + 28 * std::sin(a)), 4, 4);
        }
        break;
    }
    case 1: { // filter cylinder
        p.setBrush(ana);
        p.drawRoundedRect(QRectF(50, 20, 60, 85), 8, 8);
        p.setPen(QPen(koyu, 1));
        for (int y = 30; y < 100; y += 6)
            p.drawLine(52, y, 108, y);
        break;
    }
    case 2: { // spring
        p.setPen(QPen(ana, 6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath yol(QPointF(60, 15));
        for (int i = 0; i < 8; ++i)
            yol.cubicTo(QPointF(110, 15 + i * 12 + 3), QPointF(110, 15 + i * 12 + 9), QPointF(60, 15 + (i + 1) * 12));
        p.drawPath(yol);
        break;
    }
    case 3: { // brake pad
        p.setBrush(koyu);
        p.drawRoundedRect(QRectF(25, 35, 110, 50), 20, 20);
        p.setBrush(ana);
        p.drawRoundedRect(QRectF(32, 42, 96, 36), 16, 16);
        break;
    }
    default: { // belt over two pulleys
        p.setBrush(ana);
        p.drawEllipse(QPointF(45, 60), 25, 25);
        p.drawEllipse(QPointF(118, 60), 18, 18);
        p.setPen(QPen(koyu, 4));
        p.drawLine(45, 35, 118, 42);
        p.drawLine(45, 85, 118, 78);
        break;
    }
    }
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format, 75);
    return b;
}

void stokYiliEkle(sqlite3 *db, int yil)
{
    const QByteArray y = QByteArray::number(yil), sonraki = QByteArray::number(yil + 1);
    const QByteArray sql = "CREATE VIEW IF NOT EXISTS STHAR_" + y + " AS SELECT * FROM TBLSTHAR WHERE STHAR_TARIH >= '" + y +
                           "-01-01' AND STHAR_TARIH < '" + sonraki + "-01-01'; "
                           "INSERT OR REPLACE INTO TB_STOKTABLO (YIL, SIRKET) VALUES (" + y + ", 'STHAR_" + y + "')";
    calistir(db, sql.constData());
}

void katalogVerileriniYaz(sqlite3 *db)
{
    const std::vector<TStokSatiri> s = stoklar(db);
    muadilGruplari(db, s);
    tamamlayicilar(db, s);
    resimler(db, s);
    kataloglar(db);
    hareketler(db, s);
}

} // namespace CompanyDb
