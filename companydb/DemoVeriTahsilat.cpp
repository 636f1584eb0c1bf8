/*
 * Fills the demo company with collection-side sample data for the customers that have a
 * salesperson code, taking at most 300 of them in customer-code order. For each customer it writes
 * visits with the collections taken on them, pending cheques and notes for two customers in three,
 * card payments and monthly BS declarations. It then adds fixed bank account and instalment offer
 * rows. Every random value comes from one fixed-seed generator, so a given customer list always
 * yields the same values, and dates are counted back or forward from today. Five prepared insert
 * statements are reused row by row inside one transaction that commits at the end.
 */
#include "companydb/DemoVeriTahsilat.h"
#include "server/Connection.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QDate>
#include <QStringList>
#include <cstdint>

namespace {

// Small fixed generator: the same company every time for a day.
class TSayac
{
public:
    // The seed is the whole state: two generators built from the same seed return the same
    // sequence of draws.
    explicit TSayac(std::uint64_t tohum) : m_x(tohum) {}
    // Returns a value from alt to ust inclusive, so ust must not be below alt. Each call first
    // steps the state with a multiply and add that wraps modulo 2^64 (unsigned overflow), then
    // maps the top bits onto the range. For example, sonraki(0, 2) gives 0, 1 or 2. Every call
    // consumes one step, so adding or removing a draw anywhere below shifts every value drawn
    // after it.
    int sonraki(int alt, int ust)
    {
        m_x = m_x * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting by 33 keeps 31 bits, so the value fits an int before the offset is added.
        return alt + int((m_x >> 33) % std::uint64_t(ust - alt + 1));
    }

private:
    std::uint64_t m_x;
};

// The order matters: the collection loop treats indices 1 and 2 as the deferred forms that get a
// due date, and it draws indices 0..6 to match the seven entries.
const char *const Sekiller[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
// The draws below use the range 0..7 to match these eight entries, and this array is used both for
// card payments and for cheque branch text.
const char *const Bankalar[] = {"Is Bank (Maximum)", "Garanti (Bonus)", "Akbank (Axess)", "Finansbank",
                                "Yapi Kredi (World)", "Halkbank", "Vakifbank", "Denizbank"};
// The range 0..7 in the draws matches these eight entries. Names are used as the debtor on papers
// and as the card holder on payments.
const char *const KartSahipleri[] = {"AHMET YILMAZ", "MEHMET KAYA", "AYŞE DEMİR", "FATMA ÇELİK", "MUSTAFA ŞAHİN",
                                     "EMRE AYDIN", "ZEYNEP ÖZTÜRK", "HASAN ARSLAN"};

// Customers get visits and papers up to this many; a large company stays quick to build.
constexpr int EnFazlaCari = 300;

} // namespace

// Nothing here is committed until the final commit, so a failure partway through leaves none of
// the demo rows written by this call.
void tahsilatDemoVerileriniYaz(TConnection &conn)
{
    TTransaction islem(conn);
    const QDate bugun = Saat::bugun();
    // The fixed seed makes repeated runs produce the same amounts, forms and names, while the
    // dates still move with today.
    TSayac r(20261213);

    QStringList cariler;
    {
        // Ordering by CARI_KOD keeps the customer order stable, which keeps each customer's share
        // of the draw sequence the same from run to run.
        const TRecordSet rs = openQuery(conn, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU <> '' "
                                                             "ORDER BY CARI_KOD"));
        // The cap stops the loop at EnFazlaCari rows even when the query returns more.
        for (int i = 0; i < rs.recordCount() && i < EnFazlaCari; ++i)
            cariler << rs.cell(i, 0).toString();
    }

    TQuery ziyaret(conn);
    ziyaret.setSql(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                                  "VALUES (:CARI, :TARIH, :GIRIS, :CIKIS, :NOTLAR)"));
    TQuery tahsilat(conn);
    tahsilat.setSql(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, "
                                   "TL_MIKTAR, TL_NOT, TL_KAYDEDEN) VALUES (:CARI, :TARIH, :SEKIL, :VADE, :MIKTAR, "
                                   ":NOT, :KAYDEDEN)"));
    TQuery evrak(conn);
    evrak.setSql(QStringLiteral("INSERT INTO TB_CEKSENET (CARI_KOD, EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, "
                                "EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO, DURUM) VALUES (:CARI, :TIP, :NO, :VADE, "
                                ":BORCLU, :TUTAR, :BILGI, :CIROTARIH, :CIROISIM, :SERI, :DURUM)"));
    TQuery pos(conn);
    pos.setSql(QStringLiteral("INSERT INTO TB_SANALPOS_ODEME (CARI_KOD, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, "
                              "KARTUZERINDEKIISIM, KARTNO, ONAYKODU, ISLEMNO, TUTAR, KOMISYONLUTUTAR, IPADRES, IS3D) "
                              "VALUES (:CARI, :TARIH, :BANKA, :TAKSIT, :SAHIP, :KART, :ONAY, :ISLEM, :TUTAR, :KOMTUTAR, "
                              ":IP, :IS3D)"));
    TQuery babs(conn);
    babs.setSql(QStringLiteral("INSERT INTO TB_BABS (CARI_KODU, AY, BELGE_ADEDI, TIP, NETTOPLAM) "
                               "VALUES (:CARI, :AY, :ADET, :TIP, :TOPLAM)"));

    // The paper and transaction numbers run across all customers, so within one call each paper
    // and each payment gets its own number. The first values written are 100201 and 5500101
    // because both are pre-incremented.
    int evrakNo = 100200;
    int islemNo = 5500100;
    for (int c = 0; c < cariler.size(); ++c) {
        const QString &cari = cariler[c];
        // Visits every few days over the last two months, each with a collection or two.
        for (int gunOnce = 1 + r.sonraki(0, 4); gunOnce < 60; gunOnce += r.sonraki(6, 14)) {
            const QDate gun = bugun.addDays(-gunOnce);
            // The entry time is between 09:00 and 16:59. The exit time is 15..90 minutes after
            // entry.
            const QDateTime giris(gun, QTime(9 + r.sonraki(0, 7), r.sonraki(0, 59)));
            ziyaret.setParam(QStringLiteral("CARI"), cari);
            ziyaret.setParam(QStringLiteral("TARIH"), gun);
            ziyaret.setParam(QStringLiteral("GIRIS"), giris);
            ziyaret.setParam(QStringLiteral("CIKIS"), giris.addSecs(60 * r.sonraki(15, 90)));
            ziyaret.setParam(QStringLiteral("NOTLAR"), r.sonraki(0, 3) == 0 ? QStringLiteral("Yeni sezon kataloğu bırakıldı.")
                                                                           : QString());
            ziyaret.execute();
            // Zero, one or two collections per visit, all dated on the visit day.
            const int adet = r.sonraki(0, 2);
            for (int t = 0; t < adet; ++t) {
                const int sekil = r.sonraki(0, 6);
                // Only cheques and notes get a due date, 30, 60, 90 or 120 days after the visit.
                // The other forms fall due on the visit day.
                const bool vadeli = sekil == 1 || sekil == 2;
                tahsilat.setParam(QStringLiteral("CARI"), cari);
                tahsilat.setParam(QStringLiteral("TARIH"), gun);
                tahsilat.setParam(QStringLiteral("SEKIL"), QString::fromUtf8(Sekiller[sekil]));
                tahsilat.setParam(QStringLiteral("VADE"), vadeli ? gun.addDays(30 * r.sonraki(1, 4)) : gun);
                // Amounts are multiples of 50 from 250 to 20000.
                tahsilat.setParam(QStringLiteral("MIKTAR"), double(r.sonraki(5, 400) * 50));
                tahsilat.setParam(QStringLiteral("NOT"), vadeli ? QStringLiteral("Müşteri çeki") : QString());
                tahsilat.setParam(QStringLiteral("KAYDEDEN"), QString());
                tahsilat.execute();
            }
        }
        // Pending cheques and notes for two customers in three.
        if (c % 3 != 2) {
            for (int e = 0, n = r.sonraki(1, 3); e < n; ++e) {
                // Two outcomes in three make a cheque and the third makes a note. Independently,
                // one paper in three is marked as endorsed.
                const bool cek = r.sonraki(0, 2) > 0;
                const bool ciro = r.sonraki(0, 2) == 0;
                evrak.setParam(QStringLiteral("CARI"), cari);
                evrak.setParam(QStringLiteral("TIP"), cek ? QStringLiteral("Çek") : QStringLiteral("Senet"));
                evrak.setParam(QStringLiteral("NO"), QString::number(++evrakNo));
                // Papers fall due 5..150 days from today. Amounts are multiples of 100 from 1000
                // to 30000.
                evrak.setParam(QStringLiteral("VADE"), bugun.addDays(r.sonraki(5, 150)));
                evrak.setParam(QStringLiteral("BORCLU"), QString::fromUtf8(KartSahipleri[r.sonraki(0, 7)]));
                evrak.setParam(QStringLiteral("TUTAR"), double(r.sonraki(10, 300) * 100));
                evrak.setParam(QStringLiteral("BILGI"), cek ? QString::fromUtf8(Bankalar[r.sonraki(0, 7)]) + QStringLiteral(" Merkez Şb.")
                                                            : QStringLiteral("İstanbul"));
                // Both branches bind CIROTARIH, so every row sets it explicitly to a date 1..20
                // days back or to NULL.
                if (ciro)
                    evrak.setParam(QStringLiteral("CIROTARIH"), bugun.addDays(-r.sonraki(1, 20)));
                else
                    evrak.setNull(QStringLiteral("CIROTARIH"));
                evrak.setParam(QStringLiteral("CIROISIM"), ciro ? QStringLiteral("ÖRNEK LASTİK TİC. LTD.") : QString());
                // Only cheques get a serial, one letter followed by six digits. Notes get an empty
                // string.
                evrak.setParam(QStringLiteral("SERI"), cek ? QStringLiteral("A") + QString::number(r.sonraki(100000, 999999))
                                                           : QString());
                evrak.setParam(QStringLiteral("DURUM"), QStringLiteral("B"));
                evrak.execute();
            }
        }
        // Card payments over the last three months.
        for (int o = 0, n = r.sonraki(0, 3); o < n; ++o) {
            // Amounts are multiples of 25 from 500 to 15000.
            const double tutar = r.sonraki(20, 600) * 25.0;
            // A single payment appears twice in the list, so it comes up two times in five, and 2,
            // 3 and 6 instalments one time in five each.
            const int taksit = QList<int>{1, 1, 2, 3, 6}.at(r.sonraki(0, 4));
            pos.setParam(QStringLiteral("CARI"), cari);
            pos.setParam(QStringLiteral("TARIH"), QDateTime(bugun.addDays(-r.sonraki(0, 90)), QTime(r.sonraki(8, 20), r.sonraki(0, 59))));
            pos.setParam(QStringLiteral("BANKA"), QString::fromUtf8(Bankalar[r.sonraki(0, 7)]));
            pos.setParam(QStringLiteral("TAKSIT"), taksit);
            pos.setParam(QStringLiteral("SAHIP"), QString::fromUtf8(KartSahipleri[r.sonraki(0, 7)]));
            // The masked card number keeps only a leading digit group and the last four digits.
            pos.setParam(QStringLiteral("KART"), QStringLiteral("4%1 **** **** %2")
                                                     .arg(r.sonraki(100, 999))
                                                     .arg(r.sonraki(1000, 9999)));
            pos.setParam(QStringLiteral("ONAY"), QString::number(r.sonraki(100000, 999999)));
            pos.setParam(QStringLiteral("ISLEM"), QString::number(++islemNo));
            pos.setParam(QStringLiteral("TUTAR"), tutar);
            // The commission adds 1.2% per instalment. For example, 1000 in 3 instalments gives
            // 1000 × 1.036 = 1036.
            pos.setParam(QStringLiteral("KOMTUTAR"), tutar * (1.0 + 0.012 * taksit));
            pos.setParam(QStringLiteral("IP"), QStringLiteral("10.%1.%2.%3").arg(r.sonraki(0, 255)).arg(r.sonraki(0, 255)).arg(r.sonraki(1, 254)));
            // A draw of 0 out of 0..4 gives "H", so four payments in five are marked "E".
            pos.setParam(QStringLiteral("IS3D"), r.sonraki(0, 4) ? QStringLiteral("E") : QStringLiteral("H"));
            pos.execute();
        }
        // BA/BS of the last six months.
        for (int ay = 1; ay <= 6; ++ay) {
            // Each of the six past months is skipped with a chance of one in three, so a customer
            // gets a random subset of months.
            if (r.sonraki(0, 2) == 0)
                continue;
            babs.setParam(QStringLiteral("CARI"), cari);
            // The month is stored as year-month text.
            babs.setParam(QStringLiteral("AY"), bugun.addMonths(-ay).toString(QStringLiteral("yyyy-MM")));
            babs.setParam(QStringLiteral("ADET"), r.sonraki(1, 12));
            babs.setParam(QStringLiteral("TIP"), QStringLiteral("BS"));
            // Totals are multiples of 100 from 5000 to 90000.
            babs.setParam(QStringLiteral("TOPLAM"), double(r.sonraki(50, 900) * 100));
            babs.execute();
        }
    }

    // These fixed rows are written once per call, after the customer loop, not once per customer.
    executeSql(conn, QStringLiteral(
                         "INSERT INTO TB_BANKABILGILERI (banka_adi, subesi, hesap_no, iban_no, aciklama) VALUES "
                         "('Is Bank', 'Şişli Ticari', '1042-0345678', 'TR12 0006 4000 0011 0420 3456 78', 'TL Hesabı'), "
                         "('Garanti', 'Mecidiyeköy', '409-6298765', 'TR45 0006 2000 4090 0006 2987 65', 'TL Hesabı'), "
                         "('Akbank', 'Levent', '0123-0456789', 'TR78 0004 6001 2388 8000 4567 89', 'EUR Hesabı'), "
                         "('Halkbank', 'Organize Sanayi', '55-10034567', 'TR34 0001 2009 5550 0010 0345 67', 'TL Hesabı')"));
    executeSql(conn, QStringLiteral("INSERT INTO TB_BANKABUYUKTAKSIT (BANKAADI, ACIKLAMA, SIRA) VALUES "
                                    "('Is Bank (Maximum)', '2+5 Taksit', 1), ('Garanti (Bonus)', '3+3 Taksit', 2), "
                                    "('Akbank (Axess)', '6 Taksit', 3), ('Yapi Kredi (World)', '4+4 Taksit', 4)"));
    islem.commit();
}
