// Demo content of the distributor: messages, banners, the footer and the scrolling texts.
//
// The pictures are drawn here. Text on them needs the font database of a GUI application; the
// command-line tool seeds without one and gets the same pictures without their lettering.
#include "companydb/DemoVeriMesaj.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Returns true only when the running application object is a QGuiApplication or a subclass of it.
// A plain QCoreApplication gives false, and so does having no application object, because
// qobject_cast of a null pointer is null.
bool yaziYazilabilir() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// Encodes the image into an in-memory byte array in the named format with quality 88. The bytes
// are what the callers store as RESIM.
QByteArray kodla(const QImage &img, const char *bicim)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, bicim, 88);
    return b;
}

// ust and alt are the two ends of the diagonal background gradient. vurgu fills the disc's hub and
// the badge. An empty rozet means no badge is drawn.
struct TKampanya
{
    QColor ust, alt, vurgu;
    QString baslik, altBaslik, rozet;
};

// A campaign picture: gradient, a few wheels and discs as ornament, headline, sub line and a
// round badge.
QImage kampanyaResmi(const QSize &boy, const TKampanya &k)
{
    // The image is created uninitialised; the fillRect below covers every pixel before anything
    // else is drawn.
    QImage img(boy, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top-left corner to the bottom-right corner, so the background
    // colours are shifted along the diagonal.
    QLinearGradient lg(0, 0, boy.width(), boy.height());
    lg.setColorAt(0, k.ust);
    lg.setColorAt(1, k.alt);
    g.fillRect(img.rect(), lg);
    // Ornament: a brake disc at the right.
    const int r = boy.height() * 2 / 3;
    const QPointF m(boy.width() - r * 0.9, boy.height() / 2.0);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 40));
    g.drawEllipse(m, r, r);
    g.setBrush(QColor(255, 255, 255, 70));
    g.drawEllipse(m, r * 0.45, r * 0.45);
    g.setBrush(k.vurgu);
    g.drawEllipse(m, r * 0.15, r * 0.15);
    g.setPen(QPen(QColor(255, 255, 255, 90), 2));
    // Six small rings sit at 0.7 r from the centre. A step of 1.047 rad is about 60 degrees, so
    // they are evenly spaced around the disc.
    for (int i = 0; i < 6; ++i) {
        QPainterPath p;
        p.addEllipse(m + QPointF(r * 0.7 * std::cos(i * 1.047), r * 0.7 * std::sin(i * 1.047)), r * 0.05, r * 0.05);
        g.drawPath(p);
    }
    // Without a GUI application the picture keeps only its shapes; the painter ends when it goes
    // out of scope on return.
    if (!yaziYazilabilir())
        return img;
    // Images lower than 80 px use a one-line layout: headline from x 60 in the left half, sub line
    // in the right half and the badge in the left margin. Taller images put the headline on top,
    // the sub line below it and the badge at the top right.
    const bool alcak = boy.height() < 80;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Worked font sizes: the 1200x54 footer gets a 21 px headline and an 18 px sub line. The 152
    // px banner gets 30 px and 15 px. The 250 px message picture gets 50 px and 25 px.
    f.setPixelSize(alcak ? boy.height() * 2 / 5 : boy.height() / 5);
    g.setFont(f);
    g.setPen(Qt::white);
    const int sol = alcak ? 60 : 14;
    if (alcak) {
        g.drawText(QRect(sol, 0, boy.width() / 2, boy.height()), Qt::AlignVCenter | Qt::AlignLeft, k.baslik);
        f.setBold(false);
        f.setPixelSize(boy.height() / 3);
        g.setFont(f);
        // The sub line box starts at mid-width and stops 80 px short of the right edge. On the
        // 1200 px footer that box is 520 px wide.
        g.drawText(QRect(boy.width() / 2, 0, boy.width() / 2 - 80, boy.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   k.altBaslik);
    } else {
        g.drawText(QRect(sol, 10, boy.width() - 2 * sol, boy.height() / 2), Qt::AlignLeft | Qt::TextWordWrap, k.baslik);
        f.setBold(false);
        f.setPixelSize(boy.height() / 10);
        g.setFont(f);
        g.drawText(QRect(sol, boy.height() / 2 + 4, boy.width() * 3 / 5, boy.height() / 2 - 8),
                   Qt::AlignLeft | Qt::TextWordWrap, k.altBaslik);
    }
    if (!k.rozet.isEmpty()) {
        // In the low layout the badge radius is half the height minus 3, centred at half the 60 px
        // margin plus 2. For the footer that gives radius 24 at (32, 27), which stays between x 8
        // and 56. For the 345x152 banner the badge has radius 30 at (305, 40).
        const int rr = alcak ? boy.height() / 2 - 3 : boy.height() / 5;
        const QPointF rm = alcak ? QPointF(sol / 2.0 + 2, boy.height() / 2.0) : QPointF(boy.width() - rr - 10, rr + 10);
        g.setPen(Qt::NoPen);
        g.setBrush(k.vurgu);
        g.drawEllipse(rm, rr, rr);
        f.setBold(true);
        // The badge text size is three quarters of the badge radius, for example 22 px on the
        // banner.
        f.setPixelSize(rr * 3 / 4);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(rm.x() - rr, rm.y() - rr, 2 * rr, 2 * rr), Qt::AlignCenter, k.rozet);
    }
    return img;
}

// Inserts one active TB_REKLAM row under the caller's INCKEYNO. It is valid from midnight seven
// days before today until 23:59:59 sixty days after, so the seeded messages are current when the
// data is written and for two months after.
void mesajEkle(TConnection &c, int no, const QString &tip, const QString &aciklama, const QByteArray &resim,
               const QString &hedef, const QString &cari, const QString &plasiyer, int terminal, const QString &yeri,
               int tekrarDakika)
{
    TQuery q(c);
    q.setSql(QStringLiteral("INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, RESIM, HEDEF, CARI_KOD, PLASIYER_KODU, "
                            "TERMINAL_NO, YERI, BASLANGIC, BITIS, TEKRAR_DAKIKA, AKTIF) VALUES (:NO, :TIP, :ACK, :RESIM, "
                            ":HEDEF, :CARI, :PLA, :TERM, :YERI, :BAS, :BIT, :TEKRAR, 'E')"));
    q.setParam(QStringLiteral("NO"), no);
    q.setParam(QStringLiteral("TIP"), tip);
    q.setParam(QStringLiteral("ACK"), aciklama);
    // Text-only messages pass an empty picture, which is stored as NULL instead of an empty blob.
    if (resim.isEmpty())
        q.setNull(QStringLiteral("RESIM"));
    else
        q.setParam(QStringLiteral("RESIM"), resim);
    q.setParam(QStringLiteral("HEDEF"), hedef);
    q.setParam(QStringLiteral("CARI"), cari);
    q.setParam(QStringLiteral("PLA"), plasiyer);
    q.setParam(QStringLiteral("TERM"), terminal);
    q.setParam(QStringLiteral("YERI"), yeri);
    const QDateTime simdi = Saat::simdi();
    q.setParam(QStringLiteral("BAS"), QDateTime(simdi.date().addDays(-7), QTime(0, 0)));
    q.setParam(QStringLiteral("BIT"), QDateTime(simdi.date().addDays(60), QTime(23, 59, 59)));
    q.setParam(QStringLiteral("TEKRAR"), tekrarDakika);
    q.execute();
}

// Inserts an active TB_BANNER row. Note the parameter order: islink comes before the search text,
// brand and link. Unlike mesajEkle, the picture is always bound as given.
void bannerEkle(TConnection &c, int no, const QString &yer, const QByteArray &resim, const QString &islink,
                const QString &arama, const QString &marka, const QString &link)
{
    executeSql(c,
               QStringLiteral("INSERT INTO TB_BANNER (INCKEYNO, YER, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, AKTIF) "
                              "VALUES (:NO, :YER, :RESIM, :ARAMA, :MARKA, :LINK, :ISLINK, 'E')"),
               {{QStringLiteral("NO"), no},
                {QStringLiteral("YER"), yer},
                {QStringLiteral("RESIM"), resim},
                {QStringLiteral("ARAMA"), arama},
                {QStringLiteral("MARKA"), marka},
                {QStringLiteral("LINK"), link},
                {QStringLiteral("ISLINK"), islink}});
}

// Inserts an active scrolling text. The customer and representative default to empty strings, and
// SURE and SIRA are taken as given.
void yaziEkle(TConnection &c, int sira, const QString &yazi, int sure, const QString &hedef, const QString &cari = {},
              const QString &plasiyer = {})
{
    executeSql(c,
               QStringLiteral("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, CARI_KOD, PLASIYER_KODU, SIRA, AKTIF) "
                              "VALUES (:YAZI, :SURE, :HEDEF, :CARI, :PLA, :SIRA, 'E')"),
               {{QStringLiteral("YAZI"), yazi},
                {QStringLiteral("SURE"), sure},
                {QStringLiteral("HEDEF"), hedef},
                {QStringLiteral("CARI"), cari},
                {QStringLiteral("PLA"), plasiyer},
                {QStringLiteral("SIRA"), sira}});
}

} // namespace

namespace CompanyDb {

// Writes six messages, seven banners and four scrolling texts with fixed INCKEYNO values: 1-6, 1-3
// and 11-12 on the sides, 21-22 in the footer. The pictures are drawn on the spot by
// kampanyaResmi.
void demoMesajlariniYaz(TConnection &c)
{
    const QColor lacivert(0x1d, 0x35, 0x57), kirmizi(0xc0, 0x39, 0x2b), turuncu(0xe6, 0x7e, 0x22),
        yesil(0x1e, 0x84, 0x49), gri(0x2c, 0x3e, 0x50), mavi(0x28, 0x74, 0xa6);
    // The banner (345x152) and message (400x250) sizes get the tall layout. The 54 px high footer
    // gets the one-line layout.
    const QSize bannerBoy(345, 152), footerBoy(1200, 54), mesajBoy(400, 250);

    // Messages: the dealer 120.01.001 at login and by the polls, every dealer, the representatives,
    // and the second terminal.
    const QString bayi = QStringLiteral("120.01.001");
    mesajEkle(c, 1, QStringLiteral("M"),
              QStringLiteral("Sayın bayimiz, yeni fiyat listemiz yürürlüğe girmiştir. İyi çalışmalar dileriz."), {},
              QStringLiteral("B"), bayi, {}, 0, QStringLiteral("A"), 0);
    // Message 2 is a picture-only message with an empty description, encoded as PNG, with a repeat
    // of 24*60 = 1440 minutes. The other messages pass 0.
    mesajEkle(c, 2, QStringLiteral("R"), {},
              kodla(kampanyaResmi(mesajBoy, {kirmizi, turuncu, lacivert, QStringLiteral("Fren Haftası"),
                                             QStringLiteral("Balata ve disklerde bu hafta ek %5 iskonto."),
                                             QStringLiteral("%5")}),
                    "PNG"),
              QStringLiteral("B"), {}, {}, 0, QStringLiteral("P"), 24 * 60);
    mesajEkle(c, 3, QStringLiteral("M"),
              QStringLiteral("Cumartesi günü depomuz 13:00'e kadar açıktır; siparişlerinizi buna göre planlayınız."), {},
              QStringLiteral("B"), bayi, {}, 0, QStringLiteral("P"), 0);
    mesajEkle(c, 4, QStringLiteral("M"),
              QStringLiteral("Plasiyer toplantısı cuma saat 09:30'da merkez ofiste yapılacaktır."), {},
              QStringLiteral("P"), {}, {}, 0, QStringLiteral("A"), 0);
    // Message 5 targets the single representative P01 and repeats every 8*60 = 480 minutes.
    mesajEkle(c, 5, QStringLiteral("M"),
              QStringLiteral("Ay sonu tahsilat hedeflerinizi sistem üzerinden kontrol ediniz."), {}, QStringLiteral("P"),
              {}, QStringLiteral("P01"), 0, QStringLiteral("P"), 8 * 60);
    // Message 6 is bound to terminal 2 rather than to a customer or representative. All the other
    // messages pass terminal 0.
    mesajEkle(c, 6, QStringLiteral("M"),
              QStringLiteral("Bu terminal için sipariş gönderimi kapalıdır; lütfen 1 numaralı terminali kullanınız."),
              {}, QStringLiteral("H"), {}, {}, 2, QStringLiteral("A"), 0);

    // Banners that carry a search text or a brand use "A"; banners that carry a URL use "W".
    const QString aramaB = QStringLiteral("A"), linkB = QStringLiteral("W");
    // Left banners.
    bannerEkle(c, 1, QStringLiteral("L"),
               kodla(kampanyaResmi(bannerBoy, {kirmizi, turuncu, lacivert, QStringLiteral("Fren Haftası"),
                                               QStringLiteral("Balata ve disklerde ek iskonto"), QStringLiteral("%5")}),
                     "JPG"),
               aramaB, QStringLiteral("BALATA"), {}, {});
    // This banner gives only a brand, with an empty search text.
    bannerEkle(c, 2, QStringLiteral("L"),
               kodla(kampanyaResmi(bannerBoy, {lacivert, mavi, turuncu, QStringLiteral("BORVENTA Filtreleri"),
                                               QStringLiteral("Tüm filtre çeşitleri stokta"), QStringLiteral("YENİ")}),
                     "JPG"),
               aramaB, {}, QStringLiteral("BORVENTA"), {});
    // The empty badge text means this picture is drawn without a badge.
    bannerEkle(c, 3, QStringLiteral("L"),
               kodla(kampanyaResmi(bannerBoy, {gri, lacivert, yesil, QStringLiteral("Online Katalog"),
                                               QStringLiteral("Parça kataloğumuzu inceleyin"), {}}),
                     "JPG"),
               linkB, {}, {}, QStringLiteral("https://www.example.com/katalog"));
    // Right banners.
    bannerEkle(c, 11, QStringLiteral("R"),
               kodla(kampanyaResmi(bannerBoy, {yesil, QColor(0x58, 0xd6, 0x8d), kirmizi, QStringLiteral("Yağ Filtresi"),
                                               QStringLiteral("Koli alımlarında özel fiyat"), QStringLiteral("KOLİ")}),
                     "JPG"),
               aramaB, QStringLiteral("YAĞ FİLTRESİ"), {}, {});
    bannerEkle(c, 12, QStringLiteral("R"),
               kodla(kampanyaResmi(bannerBoy, {turuncu, QColor(0xf5, 0xb0, 0x41), lacivert,
                                               QStringLiteral("AKSENTO Amortisör"), QStringLiteral("Yerli üretim, 2 yıl garanti"),
                                               QStringLiteral("2 YIL")}),
                     "JPG"),
               aramaB, QStringLiteral("AMORTİSÖR"), QStringLiteral("AKSENTO"), {});
    // Footer.
    bannerEkle(c, 21, QStringLiteral("F"),
               kodla(kampanyaResmi(footerBoy, {lacivert, mavi, kirmizi, QStringLiteral("Kargo Bedava"),
                                               QStringLiteral("1.500 TL üzeri siparişlerde kargo bizden"), QStringLiteral("%")}),
                     "JPG"),
               linkB, {}, {}, QStringLiteral("https://www.example.com/kargo"));
    // The second footer repeats the first left banner's campaign and search text, drawn in the
    // one-line layout.
    bannerEkle(c, 22, QStringLiteral("F"),
               kodla(kampanyaResmi(footerBoy, {kirmizi, turuncu, lacivert, QStringLiteral("Fren Haftası"),
                                               QStringLiteral("Balata ve disklerde ek %5 iskonto"), QStringLiteral("%5")}),
                     "JPG"),
               aramaB, QStringLiteral("BALATA"), {}, {});

    // Scrolling texts.
    yaziEkle(c, 1, QStringLiteral("Siparişleriniz saat 16:00'ya kadar aynı gün kargoya verilir."), 20, QStringLiteral("H"));
    // The first two texts have no customer or representative; the third is restricted to the demo
    // dealer's code.
    yaziEkle(c, 2, QStringLiteral("Fren Haftası: balata ve disklerde ek %5 iskonto."), 15, QStringLiteral("B"));
    yaziEkle(c, 3, QStringLiteral("Sayın bayimiz, cari hesap mutabakatınızı ay sonuna kadar gönderiniz."), 15,
             QStringLiteral("B"), bayi);
    yaziEkle(c, 4, QStringLiteral("Plasiyerler: ziyaret raporlarınızı her gün sisteme giriniz."), 15, QStringLiteral("P"));
}

} // namespace CompanyDb
