/*
 * Seeds the page demo data. It first stores a drawn card-payment announcement PNG in row 1 of
 * TB_AYARLAR, then, for the demo dealer, writes card payment receipts, open ERP orders (TBLSIPAMAS
 * headers with TBLSIPATRA lines) and representative requests over those order lines. All writes
 * share one TTransaction, which is committed at each of the three exits. The function stops after
 * the picture when the dealer has no representative, and after the receipts when no priced items
 * are found. Order lines name items by an index into urunler()'s list, taken modulo its size, and
 * the requests resolve stock codes the same way, so they match the written lines.
 */
#include "companydb/DemoVeriSayfa.h"
#include "companydb/GomuluErp.h"
#include "server/Connection.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Texts are drawn only where fonts can be used (a GUI application); the shapes always.
bool yaziYazilabilir() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// "Sanal Pos Duyuru": the announcement of card payments, sized to show whole on a 1280x720
// screen.
QByteArray posDuyurusu()
{
    const QSize boy(900, 400);
    QImage img(boy, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, boy.width(), boy.height());
    zemin.setColorAt(0, QColor(0x0b, 0x3d, 0x6e));
    zemin.setColorAt(1, QColor(0x14, 0x7a, 0x8c));
    g.fillRect(img.rect(), zemin);

    // Two cards, one over the other, at the right.
    auto kart = [&g](const QRectF &r, const QColor &renk, qreal aci) {
        g.save();
        g.translate(r.center());
        g.rotate(aci);
        const QRectF k(-r.width() / 2, -r.height() / 2, r.width(), r.height());
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 0, 0, 60));
        g.drawRoundedRect(k.translated(6, 8), 16, 16);
        g.setBrush(renk);
        g.drawRoundedRect(k, 16, 16);
        g.setBrush(QColor(0xe8, 0xc5, 0x6a));
        g.drawRoundedRect(QRectF(k.left() + 28, k.top() + 60, 52, 40), 6, 6);
        g.setBrush(QColor(255, 255, 255, 90));
        for (int i = 0; i < 4; ++i)
            g.drawRoundedRect(QRectF(k.left() + 28 + i * 66, k.bottom() - 62, 54, 12), 4, 4);
        g.restore();
    };
    kart(QRectF(560, 90, 290, 180), QColor(0x2b, 0x2f, 0x3a), -8);
    // The second card is drawn after the first, so it lies over it.
    kart(QRectF(590, 150, 290, 180), QColor(0xd2, 0x5a, 0x1e), 6);
    // A lock: the payment page is the bank's secure page.
    g.setPen(QPen(QColor(255, 255, 255, 200), 7));
    g.setBrush(Qt::NoBrush);
    // drawArc angles are in sixteenths of a degree, so 180*16 is the upper half of the ellipse.
    // Its centre is at y 292, just below the top of the body drawn at y 290, which makes it the
    // lock's shackle.
    g.drawArc(QRectF(60, 268, 44, 48), 0, 180 * 16);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 220));
    g.drawRoundedRect(QRectF(52, 290, 60, 46), 6, 6);

    if (yaziYazilabilir()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(38);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRect(48, 40, 520, 100), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Kredi Kartı ile Güvenli Ödeme"));
        f.setBold(false);
        f.setPixelSize(21);
        g.setFont(f);
        g.drawText(QRect(48, 150, 500, 100), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Cari hesap borcunuzu \"Sanal Pos İşlem\" sekmesinden tüm kartlarla "
                                  "peşin veya 6 taksite varan seçeneklerle ödeyebilirsiniz."));
        f.setPixelSize(17);
        g.setFont(f);
        g.drawText(QRect(128, 280, 420, 60), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   QStringLiteral("Ödemeler 3D Secure ile bankanın sayfasında yapılır; makbuzunuz "
                                  "\"Pos Makbuzları\" sekmesindedir."));
    }
    // Painting is ended before the image is saved.
    g.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

struct TUrun
{
    QString kod;
    double fiyat, kdv;
};

// Returns up to 12 priced items in ID order, skipping the first 40. The list is shorter on a small
// catalogue and empty when there are 40 or fewer priced items.
QList<TUrun> urunler(TConnection &conn)
{
    // Items past those of the demo's client orders, so the two lists do not look alike.
    const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT STOK_KODU, SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT "
                                                         "WHERE SATIS_FIAT1 > 0 ORDER BY ID LIMIT 12 OFFSET 40"));
    QList<TUrun> l;
    for (int i = 0; i < rs.recordCount(); ++i)
        l.append({rs.cell(i, 0).toString(), rs.cell(i, 1).toDouble(), rs.cell(i, 2).toDouble()});
    return l;
}

// Rounds to two decimals, for example 123.456 -> 12345.6 -> 12346 -> 123.46.
double kurus(double v) { return std::round(v * 100.0) / 100.0; }

// Returns an empty string for a customer that is not in TB_CARISABIT. The caller treats that as
// "no demo dealer".
QString cariPlasiyeri(TConnection &conn, const QString &cari)
{
    const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = :C"),
                                    {{QStringLiteral("C"), cari}});
    return rs.isEmpty() ? QString() : rs.cell(0, 0).toString();
}

// An open ERP order as the ERP keeps it: header and lines, the delivered part of each line given.
struct TAcikSiparis
{
    QString cari;
    // Number of days before today that the order is dated.
    int gunOnce;
    struct Satir
    {
        // Index into the item list, taken modulo its size. miktar is the ordered quantity and
        // teslim the quantity already delivered.
        int urun;
        double miktar, teslim;
    };
    QList<Satir> satirlar;
};

// Writes the order and returns its number.
QString erpSiparisiYaz(TConnection &conn, const TAcikSiparis &s, const QList<TUrun> &u, qint64 sira)
{
    // The order number comes from the ERP numbering with prefix "BK" and the caller's sequence (1,
    // 2, ... in order of writing).
    const QString no = TGomuluErp::belgeNumarasi(QStringLiteral("BK"), sira);
    const QString plasiyer = cariPlasiyeri(conn, s.cari);
    // Orders are dated 10:15 on the given day, with a delivery date seven days later.
    const QDateTime zaman(Saat::bugun().addDays(-s.gunOnce), QTime(10, 15));
    TQuery satir(conn);
    // Bindings worth noting: :CARI fills both STHAR_ACIKLAMA and STHAR_CARIKOD, and :BF fills both
    // STHAR_BF and LISTE_FIAT. The delivered quantity goes into FIRMA_DOVTUT, and the 1-based line
    // number goes into STRA_SIPKONT.
    satir.setSql(QStringLiteral(
        "INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_HTUR, "
        "STHAR_GCKOD, STHAR_GCMIK, FIRMA_DOVTUT, STRA_SIPKONT, STHAR_TARIH, STHAR_TESTAR, STHAR_BF, STHAR_NF, STHAR_KDV, "
        "STHAR_SATISK, LISTE_FIAT, PLASIYER_KODU) VALUES (0, :NO, '6', :STOK, :CARI, :CARI, 'H', 'C', :MIKTAR, :TESLIM, "
        ":SIRA, :TARIH, :TESLIMTARIH, :BF, :NF, :KDV, :ISK, :BF, :PLS)"));
    double brut = 0, isk = 0, kdv = 0;
    for (int i = 0; i < s.satirlar.size(); ++i) {
        const TAcikSiparis::Satir &k = s.satirlar[i];
        // The modulo lets indexes past a short list wrap around; it needs a non-empty list, which
        // the caller checks.
        const TUrun &urun = u[k.urun % u.size()];
        // The net price is the list price less 10%, matching the 10% first discount bound as ISK.
        const double net = kurus(urun.fiyat * 0.9);
        satir.setParam(QStringLiteral("NO"), no);
        satir.setParam(QStringLiteral("STOK"), urun.kod);
        satir.setParam(QStringLiteral("CARI"), s.cari);
        satir.setParam(QStringLiteral("MIKTAR"), k.miktar);
        satir.setParam(QStringLiteral("TESLIM"), k.teslim);
        satir.setParam(QStringLiteral("SIRA"), i + 1);
        satir.setParam(QStringLiteral("TARIH"), zaman);
        satir.setParam(QStringLiteral("TESLIMTARIH"), zaman.addDays(7));
        satir.setParam(QStringLiteral("BF"), urun.fiyat);
        satir.setParam(QStringLiteral("NF"), net);
        satir.setParam(QStringLiteral("KDV"), urun.kdv);
        // The ERP keeps the first discount rate divided by 100000.
        satir.setParam(QStringLiteral("ISK"), 10.0 / 100000.0);
        satir.setParam(QStringLiteral("PLS"), plasiyer);
        satir.execute();
        // Totals accumulate per line. Example: price 100, quantity 4, VAT 20 gives net 90, gross
        // 400, discount 40, VAT 72 and a grand total of 432.
        brut += urun.fiyat * k.miktar;
        isk += (urun.fiyat - net) * k.miktar;
        kdv += net * k.miktar * urun.kdv / 100.0;
    }
    // Each total is rounded before the grand total is formed from the rounded parts.
    brut = kurus(brut), isk = kurus(isk), kdv = kurus(kdv);
    // The header is written after its lines, with TARIH and KAYITTARIHI both set to the order
    // time.
    executeSql(conn,
               QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TIPI, SUBE_KODU, TARIH, ACIKLAMA, "
                              "PLA_KODU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KAYITTARIHI) VALUES ('6', :NO, :CARI, 2, 0, "
                              ":TARIH, :ACIKLAMA, :PLS, :BRUT, :ISK, :KDV, :GENEL, :TARIH)"),
               {{QStringLiteral("NO"), no},
                {QStringLiteral("CARI"), s.cari},
                {QStringLiteral("TARIH"), zaman},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Telefon siparişi")},
                {QStringLiteral("PLS"), plasiyer},
                {QStringLiteral("BRUT"), brut},
                {QStringLiteral("ISK"), isk},
                {QStringLiteral("KDV"), kdv},
                {QStringLiteral("GENEL"), kurus(brut - isk + kdv)}});
    return no;
}

// Inserts a request with durum 'A' for one order line. kalan is the quantity the request covers,
// and islem is the ASCII action text ("SEVK" or "IPTAL").
void istekYaz(TConnection &conn, const QString &cari, int gunOnce, const QString &stok, const QString &siparisNo,
              double kalan, const char *islem)
{
    executeSql(conn,
               QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, "
                              "islem, durum) VALUES (:cari_kod, :islem_tarih, :stok_kodu, :siparis_no, :kalan_miktar, "
                              ":islem, 'A')"),
               {{QStringLiteral("cari_kod"), cari},
                {QStringLiteral("islem_tarih"), Saat::bugun().addDays(-gunOnce)},
                {QStringLiteral("stok_kodu"), stok},
                {QStringLiteral("siparis_no"), siparisNo},
                {QStringLiteral("kalan_miktar"), kalan},
                {QStringLiteral("islem"), QString::fromLatin1(islem)}});
}

// Inserts a 3D card payment receipt. The masked card number, approval number, transaction number
// and IPADRES are all derived from no, so different receipts get different values. KOMTUTAR adds
// 1.2% per instalment: 12500 over 3 instalments gives 12500 * 1.036 = 12950.
void makbuzYaz(TConnection &conn, const QString &cari, const QDateTime &zaman, const char *banka, int taksit,
               const char *sahip, double tutar, int no)
{
    executeSql(conn,
               QStringLiteral("INSERT INTO TB_SANALPOS_ODEME (CARI_KOD, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, "
                              "KARTUZERINDEKIISIM, KARTNO, ONAYKODU, ISLEMNO, TUTAR, KOMISYONLUTUTAR, IPADRES, IS3D) "
                              "VALUES (:CARI, :TARIH, :BANKA, :TAKSIT, :SAHIP, :KART, :ONAY, :ISLEM, :TUTAR, :KOMTUTAR, "
                              ":IP, 'E')"),
               {{QStringLiteral("CARI"), cari},
                {QStringLiteral("TARIH"), zaman},
                {QStringLiteral("BANKA"), QString::fromUtf8(banka)},
                {QStringLiteral("TAKSIT"), taksit},
                {QStringLiteral("SAHIP"), QString::fromUtf8(sahip)},
                {QStringLiteral("KART"), QStringLiteral("5%1 **** **** %2").arg(400 + no % 500).arg(1000 + no % 9000)},
                {QStringLiteral("ONAY"), QString::number(300000 + no * 7)},
                {QStringLiteral("ISLEM"), QString::number(7700000 + no)},
                {QStringLiteral("TUTAR"), tutar},
                {QStringLiteral("KOMTUTAR"), kurus(tutar * (1.0 + 0.012 * taksit))},
                {QStringLiteral("IP"), QStringLiteral("85.105.%1.%2").arg(10 + no % 200).arg(20 + no % 230)}});
}

} // namespace

namespace CompanyDb {

void sayfaDemoVerileriniYaz(TConnection &conn)
{
    TTransaction islem(conn);
    // The announcement picture is written whether or not the demo dealer exists.
    executeSql(conn, QStringLiteral("UPDATE TB_AYARLAR SET POS_IMAGE = :R WHERE ID = 1"),
               {{QStringLiteral("R"), posDuyurusu()}});

    const QString bayi = QString::fromLatin1(DemoBayi);
    // The dealer's representative drives both the other-customers query and the order rows.
    const QString plasiyer = cariPlasiyeri(conn, bayi);
    if (plasiyer.isEmpty()) {
        islem.commit(); // a company without the demo dealer gets the picture only
        return;
    }
    // The dealer's representative's other customers, for the representative's lists.
    QStringList digerleri;
    {
        // Up to three other customers of the same representative, excluding the dealer, in code
        // order.
        const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU = :P "
                                                             "AND CARI_KOD <> :C ORDER BY CARI_KOD LIMIT 3"),
                                        {{QStringLiteral("P"), plasiyer}, {QStringLiteral("C"), bayi}});
        for (int i = 0; i < rs.recordCount(); ++i)
            digerleri << rs.cell(i, 0).toString();
    }

    // Receipts of the dealer over the last two months, and two payments of today that the
    // representative's report shows with its default dates.
    const QDate bugun = Saat::bugun();
    // Four dealer receipts dated 52, 31, 9 and 0 days ago. Today's receipt is at 08:30.
    makbuzYaz(conn, bayi, QDateTime(bugun.addDays(-52), QTime(11, 5)), "Garanti (Bonus)", 3, "AHMET YILMAZ", 12500, 1);
    makbuzYaz(conn, bayi, QDateTime(bugun.addDays(-31), QTime(15, 40)), "Is Bank (Maximum)", 1, "AHMET YILMAZ", 4750, 2);
    makbuzYaz(conn, bayi, QDateTime(bugun.addDays(-9), QTime(9, 55)), "Akbank (Axess)", 6, "AYŞE YILMAZ", 18900, 3);
    makbuzYaz(conn, bayi, QDateTime(bugun, QTime(8, 30)), "Yapi Kredi (World)", 2, "AHMET YILMAZ", 6200, 4);
    // A fifth receipt, at 08:10 today, is written only when the representative has another
    // customer.
    if (!digerleri.isEmpty())
        makbuzYaz(conn, digerleri.first(), QDateTime(bugun, QTime(8, 10)), "Halkbank", 1, "MEHMET KAYA", 3400, 5);

    // Without items, the commit keeps the picture and the receipts.
    const QList<TUrun> u = urunler(conn);
    if (u.isEmpty()) {
        islem.commit();
        return;
    }
    // Open order lines inside the last month (the balance list's default range); some partly
    // delivered, one with free stock and one without.
    QList<TAcikSiparis> siparisler = {
        {bayi, 3, {{0, 4, 0}, {1, 10, 6}, {2, 2, 0}}},
        {bayi, 12, {{3, 6, 2}, {4, 1, 0}}},
        {bayi, 24, {{5, 20, 15}}},
    };
    // Each other customer i gets an order dated 5 + 4i days ago with two lines: item 6+i for 3+i
    // units, and item 9+i for 8 units with 3 delivered. The largest index is 11, which stays
    // inside a full list of 12.
    for (int i = 0; i < digerleri.size(); ++i)
        siparisler.append({digerleri[i], 5 + 4 * i, {{6 + i, 3.0 + i, 0}, {9 + i, 8, 3}}});
    // nolar[i] holds the number of siparisler[i], so the requests below can index both lists
    // alike.
    QList<QString> nolar;
    for (int i = 0; i < siparisler.size(); ++i)
        nolar << erpSiparisiYaz(conn, siparisler[i], u, 1 + i);

    // The representative's requests over those lines, waiting for the office.
    auto kalan = [&](int s, int k) { return siparisler[s].satirlar[k].miktar - siparisler[s].satirlar[k].teslim; };
    // This uses the same modulo lookup as erpSiparisiYaz, so each request names the stock of the
    // line it refers to. kalan is ordered minus delivered.
    auto stok = [&](int s, int k) { return u[siparisler[s].satirlar[k].urun % u.size()].kod; };
    istekYaz(conn, bayi, 1, stok(0, 0), nolar[0], kalan(0, 0), "SEVK");
    istekYaz(conn, bayi, 1, stok(0, 1), nolar[0], kalan(0, 1), "SEVK");
    istekYaz(conn, bayi, 2, stok(1, 1), nolar[1], kalan(1, 1), "IPTAL");
    // Order 3 exists only when at least one other customer was found.
    if (siparisler.size() > 3)
        istekYaz(conn, siparisler[3].cari, 0, stok(3, 0), nolar[3], kalan(3, 0), "SEVK");
    islem.commit();
}

} // namespace CompanyDb
