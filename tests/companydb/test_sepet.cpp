// Basket, order saving, shipping methods, open ERP orders and watch list of the embedded company
// database, called with the statements and parameters the client sends.
#include "DemoSirket.h"
#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/SqlText.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <latch>
#include <map>
#include <thread>

namespace {

const QString Bayi = QStringLiteral("120.01.001");

struct Oturum
{
    QString cari = Bayi;
    // "H" marks a dealer and "E" a representative. sepeteEkle and siparisGonder test for "E" to
    // choose between the representative code and the customer code as the record and sender id.
    QString plasiyermi = QStringLiteral("H");
    // Empty for dealers. The upgrade test expects such a row's plasiyer_kodu to be empty but not
    // null.
    QString plasiyerKodu;
    int terminal = 1;
};

// The dealer on terminal 1, built from the defaults.
const Oturum BayiT1;
// Same customer on terminal 2. Own views (tumu false) keep its rows apart from terminal 1's.
const Oturum BayiT2{Bayi, QStringLiteral("H"), QString(), 2};
// Representative P01 working on the same customer from terminal 1. Whole-basket calls by it see
// the dealer's rows too.
const Oturum Temsilci{Bayi, QStringLiteral("E"), QStringLiteral("P01"), 1};

// Holds the four float outputs of ap_Sepet. Each starts at -1, so a total the call never wrote
// cannot pass for a real zero.
struct Toplamlar
{
    double brut = -1, satirIsk = -1, toplamIsk = -1, kdv = -1;
    // Gross minus total discount plus VAT. satirIsk is not subtracted because it is counted inside
    // toplamIsk. Example with both rows ticked: 83.32 - 12.59 + 12.20 = 82.93.
    double genel() const { return brut - toplamIsk + kdv; }
};

// Rounds to cents so that sums of doubles compare exactly. Example: 82.930000001 becomes
// 8293.0000001, rounds to 8293 and gives back 82.93.
double kurus(double v) { return std::round(v * 100) / 100; }

// Server call 1 of the basket: parameters made afresh, four float outputs set to 0.
TRecordSet sepetAc(TConnection &c, const Oturum &o, bool tumu, Toplamlar *t = nullptr)
{
    TQuery q(c);
    q.setProcedure(QStringLiteral("ap_Sepet"));
    q.addParam(QStringLiteral("@CARIKOD"), o.cari);
    q.addParam(QStringLiteral("@PLASIYERMI"), o.plasiyermi);
    q.addParam(QStringLiteral("@PLASIYERKODU"), o.plasiyerKodu);
    q.addParam(QStringLiteral("@TERMINALNO"), o.terminal);
    // true asks for the customer's whole basket, false only for this user's own rows (per terminal
    // for a dealer).
    q.addParam(QStringLiteral("@TUMU"), tumu);
    // Declared with 0.0 so the outputs are floats. They are filled in by the procedure and read
    // back after open().
    for (const char *n : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        q.addParam(QString::fromLatin1(n), 0.0, TParamDir::Out);
    // The result set is opened before the outputs are read. The outputs are then looked up by name
    // without the '@' prefix.
    const TRecordSet rs = q.open();
    // Totals are copied only when the caller asks. Callers that just list rows pass nullptr.
    if (t)
        *t = {q.param(QStringLiteral("BRUTTUTAR")).toDouble(), q.param(QStringLiteral("SATIRISK")).toDouble(),
              q.param(QStringLiteral("TOPLAMISK")).toDouble(), q.param(QStringLiteral("KDV")).toDouble()};
    return rs;
}

// The add-to-basket dialog's insert; the tick is set afterwards as the grid does.
qint64 sepeteEkle(TConnection &c, const Oturum &o, const QString &stok, double miktar, double cep = 0, int onay = 1)
{
    // Binds every column the client's dialog names. kayit_id is the representative code for a
    // representative and the customer code otherwise, which later reaches the order line's
    // KAYIT_ID.
    executeSql(c,
               QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
                              "cep_isk,kayit_id,sp_not) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,"
                              ":plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not)"),
               {{"cari_kodu", o.cari},
                {"stok_kodu", stok},
                {"miktar", miktar},
                {"plasiyermi", o.plasiyermi},
                {"plasiyer_kodu", o.plasiyerKodu},
                {"terminal_no", o.terminal},
                {"cep_isk", cep},
                {"kayit_id", o.plasiyermi == QLatin1String("E") ? o.plasiyerKodu : o.cari},
                {"sp_not", QString()}});
    // The new row's key is taken as the largest inckeyno after the insert. Callers use it to tick
    // or untick the row and to match order lines through sepet_inckeyno.
    const qint64 key = openQuery(c, QStringLiteral("SELECT MAX(inckeyno) AS K FROM tb_sepet")).asInteger("K");
    // 1 means ticked, so only other values need the extra update. An unticked row (0) stays listed
    // but is left out of totals and orders.
    if (onay != 1)
        executeSql(c, QStringLiteral("update tb_sepet set sp_onay=:o where inckeyno=:k"), {{"o", onay}, {"k", key}});
    return key;
}

// Shipping fields of the order form. The order test checks the defaults verbatim in the header
// (SEVKTIPI, SEVKFIRMA, siparis_not, ISNAKLIYE 1).
struct Gonderim
{
    QString not_ = QStringLiteral("Öğleden önce teslim");
    QString sevkTipi = QStringLiteral("BVAR");
    QString sevkFirma = QStringLiteral("KARGO");
    bool nakliye = true;
};

// Server call 2 of the order submission, run without a result set.
void siparisGonder(TConnection &c, const Oturum &o, bool tumu, const Gonderim &g = {})
{
    TQuery q(c);
    // The statement text is sent as the client writes it, CR LF included. Its named parameters are
    // then set by name without the colon.
    q.setSql(QStringLiteral("EXEC ap_SiparisKaydet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,"
                            "\r\n:SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE"));
    q.setParam("CARIKOD", o.cari);
    q.setParam("PLASIYERMI", o.plasiyermi);
    q.setParam("PLASIYERKODU", o.plasiyerKodu);
    q.setParam("TERMINALNO", o.terminal);
    q.setParam("TUMU", tumu);
    q.setParam("SIPARISNOT", g.not_);
    q.setParam("SEVKTIPI", g.sevkTipi);
    q.setParam("SEVKFIRMA", g.sevkFirma);
    // Same rule as kayit_id: the sender is the representative code for a representative and the
    // customer code for a dealer.
    q.setParam("GONDERENID", o.plasiyermi == QLatin1String("E") ? o.plasiyerKodu : o.cari);
    q.setParam("NAKLIYE", g.nakliye);
    // Throws TDbError when the procedure refuses, for example when no ticked row is in the chosen
    // view, or when another client has already taken the rows.
    q.execute();
}

// Reads the first cell of the first row as an integer. Meant for COUNT and MAX queries.
qint64 sayi(TConnection &c, const QString &sql, TParams p = {}) { return openQuery(c, sql, p).cell(0, 0).toLongLong(); }

// Collects one column of every row in row order, so callers can compare item lists, order
// included.
QStringList kodlar(const TRecordSet &rs, const QString &alan = QStringLiteral("stok_kodu"))
{
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r)
        l << rs.cell(r, rs.fieldIndex(alan)).toString();
    return l;
}

// Each test gets a fresh copy of the demo company file in its own temporary directory, so one
// test's writes never reach another.
class Sepet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dosya()));
        db = CompanyDb::openEmbedded(dosya());
        // The demo basket is looked at in its own test; the others start empty.
        demoSepeti = sepetAc(*db, BayiT1, true);
        // The demo basket is read above before this delete. Swapping the two steps would leave
        // demoSepeti empty.
        executeSql(*db, QStringLiteral("DELETE FROM tb_sepet"));
        // So are the demo orders.
        for (const char *tablo : {"tb_siparis", "tb_siparisdetay", "tb_siparis_temp"})
            executeSql(*db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tablo)));
    }
    // Every connection a test opens, including the extra ones of the concurrency test, points at
    // this same file.
    QString dosya() const { return dir.filePath(QStringLiteral("sirket.db")); }
    // Priced items of the demo catalogue by a condition.
    QStringList stoklar(const QString &kosul, int adet)
    {
        // kosul and adet are pasted into the SQL text, so kosul must be a valid SQL expression.
        // ORDER BY ID returns the same items on every run. The list can be shorter than adet, so
        // callers that index into it rely on the demo catalogue or assert the size.
        return kodlar(openQuery(*db, QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 AND %1 "
                                                    "ORDER BY ID LIMIT %2")
                                         .arg(kosul)
                                         .arg(adet)),
                      QStringLiteral("STOK_KODU"));
    }

    // Declared before db, so members are destroyed in reverse order: the connection closes before
    // the temporary directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    // The basket as the demo file shipped it, captured in SetUp before the basket is emptied.
    TRecordSet demoSepeti;
};

TEST_F(Sepet, PricesDiscountsAndMarkersAreTheSearchGridsForTheCustomer)
{
    TQuery ara(*db);
    // The search grid's call. Every parameter parsed from the text is first set to an empty
    // string, then the customer, a single-space stock status and the three false flags are set.
    ara.setSql(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                              ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    for (const QString &p : ara.paramNames())
        ara.setParam(p, QString());
    ara.setParam("CARIKOD", Bayi);
    ara.setParam("STOKDURUM", QStringLiteral(" "));
    for (const char *p : {"KMP", "YENI", "ISPLASIYER"})
        ara.setParam(QString::fromLatin1(p), false);
    const TRecordSet liste = ara.open();
    // More than 100 rows, so the comparison covers the catalogue rather than a handful of items.
    ASSERT_GT(liste.recordCount(), 100);

    // Every priced item of the catalogue: plain, both kinds of campaign, brands with and without
    // their own condition row, all three equivalents markers.
    std::map<QString, int> satiri;
    // Only priced items go into the basket, each once. satiri remembers each item's row in the
    // search result for the column comparison.
    for (int r = 0; r < liste.recordCount(); ++r) {
        const QString kod = liste.cell(r, liste.fieldIndex("stok_kodu")).toString();
        if (liste.cell(r, liste.fieldIndex("LISTE_FIAT")).toDouble() > 0) {
            satiri[kod] = r;
            sepeteEkle(*db, BayiT1, kod, 1);
        }
    }
    // BayiT1 is the only session here, so its own view holds every added row.
    const TRecordSet sepet = sepetAc(*db, BayiT1, false);
    ASSERT_EQ(sepet.recordCount(), int(satiri.size()));
    QSet<int> kampanyalar, muadiller;
    // Each entry reads "basket column=search column". An entry without '=' uses the same name on
    // both sides. Example: "ORAN1=oran1" compares basket ORAN1 with search oran1, and "ORAN5"
    // compares ORAN5 with ORAN5.
    const QStringList ayni = {"Liste_fiat=LISTE_FIAT", "ORAN1=oran1", "ORAN2=oran2", "ORAN3=oran3", "ORAN4=oran4",
                              "ORAN5", "ORAN6", "ORAN7", "NETMALIYET=netmaliyet", "KDVNETMALIYET", "KAMPANYA",
                              "muadil", "muadil_kod", "stok_durum", "STOK_BAKIYE", "olcu_br1", "STOK_ADI=stok_adi",
                              "uretici_kodu", "marka"};
    for (int r = 0; r < sepet.recordCount(); ++r) {
        const QString kod = sepet.cell(r, sepet.fieldIndex("stok_kodu")).toString();
        const int l = satiri.at(kod);
        for (const QString &a : ayni) {
            const QString s = a.section('=', 0, 0), k = a.contains('=') ? a.section('=', 1) : s;
            // The values are compared as QVariants, so type and value must both match, not just
            // the printed text.
            EXPECT_EQ(sepet.cell(r, sepet.fieldIndex(s)), liste.cell(l, liste.fieldIndex(k))) << qPrintable(kod + " " + s);
        }
        kampanyalar.insert(sepet.cell(r, sepet.fieldIndex("KAMPANYA")).toInt());
        muadiller.insert(sepet.cell(r, sepet.fieldIndex("muadil")).toInt());
    }
    // The sets show that every campaign kind and every equivalents marker (0, 1, 2) was met.
    EXPECT_EQ(kampanyalar, (QSet<int>{0, 1, 2}));
    EXPECT_EQ(muadiller, (QSet<int>{0, 1, 2}));
}

// A customer and two items of known prices: 10 % and 5 % own discounts, no condition.
class SepetHesabi : public Sepet
{
protected:
    void SetUp() override
    {
        Sepet::SetUp();
        // The customer's own discounts are 10 % and 5 % with multiplier 1. These are the discounts
        // chained in the row calculations of the next test.
        executeSql(*db, QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, ISKONTO1, ISKONTO2, CARICARPAN) "
                                       "VALUES ('T.001', 'DENEME OTO', 10, 5, 1)"));
        // IDs outside the demo range. The price of 3.335 has three decimals so that rounding to
        // cents is exercised.
        executeSql(*db, QStringLiteral("INSERT INTO TB_STOKSABIT (ID, STOK_KODU, STOK_ADI, SATIS_FIAT1, KDV_ORANI) VALUES "
                                       "(90001, 'TST-1-A', 'DENEME 1', 19.99, 20), (90002, 'TST-2-B', 'DENEME 2', 3.335, 10)"));
        // The rows are added in this order, so satir1 has the smaller key and is listed first. The
        // second row also has a 2.5 % extra discount.
        satir1 = sepeteEkle(*db, musteri, QStringLiteral("TST-1-A"), 3);
        satir2 = sepeteEkle(*db, musteri, QStringLiteral("TST-2-B"), 7, 2.5);
    }
    // A dealer session on terminal 1 for the test customer T.001.
    const Oturum musteri{QStringLiteral("T.001"), QStringLiteral("H"), QString(), 1};
    qint64 satir1 = 0, satir2 = 0;
};

TEST_F(SepetHesabi, LineAmountsAreRoundedToCentsAndTotalsCoverOnlyTickedRows)
{
    // Row 1: net 19.99 x 0.9 x 0.95 = 17.09145; 3 pieces 59.97 gross, 51.27 net, 10.25 VAT.
    // Row 2: chain 3.335 x 0.855 = 2.851425, after 2.5 % extra 2.780139375; 7 pieces 23.35 gross,
    //        19.46 net (19.96 before the extra discount), 1.95 VAT.
    const TRecordSet rs = sepetAc(*db, musteri, false);
    ASSERT_EQ(rs.recordCount(), 2);
    const auto alan = [&](int r, const char *a) { return rs.cell(r, rs.fieldIndex(QString::fromLatin1(a))).toDouble(); };
    // The unit net price is kept unrounded, so it is compared with a tolerance. The money columns
    // below are whole cents.
    EXPECT_NEAR(alan(0, "NETMALIYET"), 17.09145, 1e-9);
    EXPECT_DOUBLE_EQ(alan(0, "NETTOPLAM"), 51.27);
    // 51.27 net plus 10.25 VAT gives 61.52.
    EXPECT_DOUBLE_EQ(alan(0, "KDVLINETTOPLAM"), 61.52);
    EXPECT_NEAR(alan(1, "NETMALIYET"), 2.780139375, 1e-9);
    EXPECT_DOUBLE_EQ(alan(1, "tutar"), 23.35);
    EXPECT_DOUBLE_EQ(alan(1, "NETTOPLAM"), 19.46);
    EXPECT_DOUBLE_EQ(alan(1, "kdv_tutar"), 1.95);
    // 19.46 net plus 1.95 VAT gives 21.41.
    EXPECT_DOUBLE_EQ(alan(1, "KDVLINETTOPLAM"), 21.41);

    struct Durum
    {
        int onay1, onay2;
        double brut, toplamIsk, satirIsk, kdv, genel;
    };
    // Each tick combination with its expected totals. Both ticked: gross 59.97 + 23.35 = 83.32;
    // total discount 8.70 + 3.89 = 12.59; line discount 19.96 - 19.46 = 0.50; VAT 10.25 + 1.95 =
    // 12.20; general total 82.93.
    const Durum durumlar[] = {
        {1, 1, 83.32, 12.59, 0.50, 12.20, 82.93},
        {1, 0, 59.97, 8.70, 0.00, 10.25, 61.52},
        {0, 1, 23.35, 3.89, 0.50, 1.95, 21.41},
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.onay1 << d.onay2);
        // Both rows are set on every pass, so each case is independent of the one before it.
        executeSql(*db, "update tb_sepet set sp_onay=:o where inckeyno=:k", {{"o", d.onay1}, {"k", satir1}});
        executeSql(*db, "update tb_sepet set sp_onay=:o where inckeyno=:k", {{"o", d.onay2}, {"k", satir2}});
        Toplamlar t;
        EXPECT_EQ(sepetAc(*db, musteri, true, &t).recordCount(), 2); // unticked rows are still listed
        EXPECT_DOUBLE_EQ(t.brut, d.brut);
        EXPECT_DOUBLE_EQ(t.toplamIsk, d.toplamIsk);
        EXPECT_DOUBLE_EQ(t.satirIsk, d.satirIsk);
        EXPECT_DOUBLE_EQ(t.kdv, d.kdv);
        // The general total is rounded because it is derived by subtracting doubles.
        EXPECT_DOUBLE_EQ(kurus(t.genel()), d.genel);
    }
}

TEST_F(Sepet, GeneralTotalIsTheSumOfTickedLinesToTheCentOnAWholeCatalogue)
{
    // Every priced item, odd quantities, extra discounts with two decimals, every third unticked.
    const QStringList hepsi = stoklar(QStringLiteral("1 = 1"), 1000);
    ASSERT_GT(hepsi.size(), 100);
    // Odd i goes to the representative and even i to the dealer. Quantity 1 + (i*7) % 23 ranges
    // from 1 to 23, and every third row is unticked. Example i = 2: quantity 15, extra discount
    // 2.5 + 0.66 = 3.16, unticked.
    for (int i = 0; i < hepsi.size(); ++i)
        sepeteEkle(*db, i % 2 ? Temsilci : BayiT1, hepsi[i], 1 + (i * 7) % 23, (i % 5) * 1.25 + (i % 3) * 0.33,
                   i % 3 == 2 ? 0 : 1);
    Toplamlar t;
    // The whole-basket view of BayiT1 also shows the representative's rows.
    const TRecordSet rs = sepetAc(*db, BayiT1, true, &t);
    ASSERT_EQ(rs.recordCount(), hepsi.size());
    double kdvli = 0, net = 0, brut = 0;
    // Only ticked rows are summed, mirroring the output totals.
    for (int r = 0; r < rs.recordCount(); ++r)
        if (rs.cell(r, rs.fieldIndex("sp_onay")).toInt() == 1) {
            kdvli += rs.cell(r, rs.fieldIndex("KDVLINETTOPLAM")).toDouble();
            net += rs.cell(r, rs.fieldIndex("iskonto_yapilmis_tutar")).toDouble();
            brut += rs.cell(r, rs.fieldIndex("tutar")).toDouble();
        }
    EXPECT_DOUBLE_EQ(kurus(t.genel()), kurus(kdvli));
    EXPECT_DOUBLE_EQ(kurus(t.brut - t.toplamIsk), kurus(net));
    // t.brut is compared without rounding, so the output must itself already be whole cents.
    EXPECT_DOUBLE_EQ(t.brut, kurus(brut));
    // Some extra discount must exist, and it forms only part of the total discount.
    EXPECT_GT(t.satirIsk, 0);
    EXPECT_LT(t.satirIsk, t.toplamIsk);

    // The client's "Tümünü Boşalt": every total 0, the rows stay.
    executeSql(*db, "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu", {{"onay", 0}, {"cari_kodu", Bayi}});
    // The rows stay listed; only the outputs drop to zero.
    EXPECT_EQ(sepetAc(*db, BayiT1, true, &t).recordCount(), hepsi.size());
    EXPECT_EQ(t.brut, 0);
    EXPECT_EQ(t.toplamIsk, 0);
    EXPECT_EQ(t.satirIsk, 0);
    EXPECT_EQ(t.kdv, 0);
}

TEST_F(Sepet, UserViewAndWholeBasketForListingAndEmptying)
{
    const QStringList s = stoklar(QStringLiteral("1 = 1"), 5);
    // Another customer, a dealer on terminal 1 by the defaults. Its row must never appear in the
    // first customer's views.
    const Oturum baska{QStringLiteral("120.01.002")};
    sepeteEkle(*db, BayiT1, s[0], 1);
    sepeteEkle(*db, BayiT2, s[1], 1);
    sepeteEkle(*db, Temsilci, s[2], 1);
    sepeteEkle(*db, BayiT1, s[3], 1);
    sepeteEkle(*db, baska, s[4], 1);

    struct Gorunum
    {
        Oturum oturum;
        bool tumu;
        QStringList gorunen;
    };
    // Expected views in insertion order. A dealer's own view is limited to its terminal: T1 sees
    // s0 and s3, T2 sees s1. The representative's own view shows only its row, and its whole view
    // shows all four rows of the customer but not s4.
    const Gorunum gorunumler[] = {
        {BayiT1, false, {s[0], s[3]}},
        {BayiT2, false, {s[1]}},
        {Temsilci, false, {s[2]}},
        {Temsilci, true, {s[0], s[1], s[2], s[3]}},
        {baska, true, {s[4]}},
    };
    for (const Gorunum &g : gorunumler) {
        SCOPED_TRACE(qPrintable(g.oturum.cari + g.oturum.plasiyerKodu + QString::number(g.oturum.terminal)));
        const TRecordSet rs = sepetAc(*db, g.oturum, g.tumu);
        EXPECT_EQ(kodlar(rs), g.gorunen);
        // The client's insert names no time: the row still has one.
        for (int r = 0; r < rs.recordCount(); ++r)
            EXPECT_TRUE(rs.cell(r, rs.fieldIndex("kayit_zamani")).toDateTime().isValid());
    }

    // Emptying deletes exactly what the view showed.
    const auto bosalt = [&](const Oturum &o, bool tumu) {
        // Takes the same identity parameters as ap_Sepet, so each call deletes the view it names.
        executeSql(*db, "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
                   {{"CARIKOD", o.cari}, {"PLASIYERMI", o.plasiyermi}, {"PLASIYERKODU", o.plasiyerKodu},
                    {"TERMINALNO", o.terminal}, {"TUMU", tumu}});
    };
    // Trace: deleting T1's own view removes s0 and s3, the representative's own delete then
    // removes s2, the whole-basket delete removes s1, and the other customer's s4 is untouched.
    bosalt(BayiT1, false);
    EXPECT_EQ(kodlar(sepetAc(*db, BayiT1, true)), (QStringList{s[1], s[2]}));
    bosalt(Temsilci, false);
    EXPECT_EQ(kodlar(sepetAc(*db, BayiT1, true)), (QStringList{s[1]}));
    bosalt(BayiT1, true);
    EXPECT_TRUE(sepetAc(*db, BayiT1, true).isEmpty());
    EXPECT_EQ(kodlar(sepetAc(*db, baska, true)), (QStringList{s[4]}));
}

TEST_F(Sepet, DeletedRowsAreLoggedWithTheClientsStatement)
{
    // The client's log insert. BAKIYE is bound as null, and ZAMANI is not named at all, so the
    // table must supply it.
    executeSql(*db,
               QStringLiteral("INSERT INTO TB_SEPETLOG (STOK_KODU,MIKTAR,SEPET_KULLID,NET_FIAT,BAKIYE,CARIKOD,TERMINAL_NO,"
                              "DURUM) VALUES (:STOK_KODU,:MIKTAR,:SEPET_KULLID,:NET_FIAT,:BAKIYE,:CARIKOD,:TERMINAL_NO,:DURUM)"),
               {{"STOK_KODU", "FRN-1-A"}, {"MIKTAR", 2.0}, {"SEPET_KULLID", Bayi}, {"NET_FIAT", 12.5},
                {"BAKIYE", QVariant()}, {"CARIKOD", Bayi}, {"TERMINAL_NO", 1}, {"DURUM", "S"}});
    const TRecordSet log = openQuery(*db, QStringLiteral("SELECT * FROM TB_SEPETLOG"));
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.asString("DURUM"), "S");
    EXPECT_TRUE(log.asDateTime("ZAMANI").isValid());
}

TEST_F(Sepet, DemoDealerHasASmallBasketOfHisOwnAndOfHisRepresentative)
{
    // Three demo rows, of which exactly one comes from the representative.
    EXPECT_EQ(demoSepeti.recordCount(), 3);
    int temsilci = 0;
    for (int r = 0; r < demoSepeti.recordCount(); ++r)
        temsilci += demoSepeti.cell(r, demoSepeti.fieldIndex("plasiyermi")).toString() == QLatin1String("E");
    EXPECT_EQ(temsilci, 1);
}

TEST_F(Sepet, OrderTakesTheTickedRowsWithTheBasketsFiguresAndLeavesTheRest)
{
    // Only items outside any campaign are used.
    const QStringList s = stoklar(QStringLiteral("KAMPANYA = 0"), 3);
    // k1 is the representative's row with a 4.5 % extra discount, k2 is the dealer's ticked row,
    // and the third row is unticked.
    const qint64 k1 = sepeteEkle(*db, Temsilci, s[0], 3, 4.5);
    const qint64 k2 = sepeteEkle(*db, BayiT1, s[1], 2);
    sepeteEkle(*db, BayiT1, s[2], 5, 0, 0);
    Toplamlar t;
    // Totals are read before sending, in the same whole-basket view, to compare with the written
    // header.
    const TRecordSet sepet = sepetAc(*db, Temsilci, true, &t);

    // The representative sends the whole basket. Both users' ticked rows therefore go in, and the
    // header carries P01 as sender and representative.
    siparisGonder(*db, Temsilci, true);

    const TRecordSet h = openQuery(*db, QStringLiteral("SELECT * FROM tb_siparis"));
    ASSERT_EQ(h.recordCount(), 1);
    const qint64 no = h.asInteger("siparis_no");
    EXPECT_EQ(h.asString("cari_kodu"), Bayi);
    EXPECT_EQ(h.asString("onaylanmis"), "H");
    EXPECT_EQ(h.asString("muhasebe_onay"), "H");
    EXPECT_EQ(h.asString("SEVKTIPI"), "BVAR");
    EXPECT_EQ(h.asString("SEVKFIRMA"), "KARGO");
    EXPECT_EQ(h.asString("siparis_not"), "Öğleden önce teslim");
    EXPECT_EQ(h.asString("GONDEREN_ID"), "P01");
    EXPECT_EQ(h.asString("plasiyer_kodu"), "P01");
    EXPECT_EQ(h.asInteger("ISNAKLIYE"), 1);
    EXPECT_TRUE(h.asDateTime("tarih").isValid());
    // The due date must fall after the order date.
    EXPECT_GT(h.asDateTime("vade"), h.asDateTime("tarih"));
    EXPECT_DOUBLE_EQ(h.asFloat("brut_toplam"), t.brut);
    EXPECT_DOUBLE_EQ(h.asFloat("iskonto"), t.toplamIsk);
    EXPECT_DOUBLE_EQ(h.asFloat("kdv"), t.kdv);
    // The header's general total is stored already rounded to cents.
    EXPECT_DOUBLE_EQ(h.asFloat("genel_toplam"), kurus(t.genel()));

    // Ordered by SIRA, so line r must have sequence number r + 1.
    const TRecordSet d = openQuery(*db, QStringLiteral("SELECT * FROM tb_siparisdetay WHERE siparis_no = :n ORDER BY SIRA"),
                                   {{"n", no}});
    ASSERT_EQ(kodlar(d), (QStringList{s[0], s[1]}));
    double kdvli = 0;
    for (int r = 0; r < d.recordCount(); ++r) {
        // Each line records the key of the basket row it came from. The row is looked up by that
        // key to compare their figures.
        const int b = sepet.findFirst("INCKEYNO", d.cell(r, d.fieldIndex("sepet_inckeyno")));
        ASSERT_GE(b, 0);
        // Pairs of "line column=basket column".
        for (const char *a : {"miktar=miktar", "brutfiyat=Liste_fiat", "isk1=ORAN1", "isk7=ORAN7", "cep_isk=cep_isk",
                              "netfiyat=NETMALIYET", "nettoplam=NETTOPLAM", "kdvli_nettoplam=KDVLINETTOPLAM"}) {
            const QString x = QString::fromLatin1(a);
            EXPECT_EQ(d.cell(r, d.fieldIndex(x.section('=', 0, 0))).toDouble(),
                      sepet.cell(b, sepet.fieldIndex(x.section('=', 1))).toDouble())
                << a;
        }
        EXPECT_EQ(d.cell(r, d.fieldIndex("SIRA")).toInt(), r + 1);
        kdvli += d.cell(r, d.fieldIndex("kdvli_nettoplam")).toDouble();
    }
    // KAYIT_ID is carried per line: the representative's row keeps P01 and the dealer's row keeps
    // the customer code. Lines follow basket order, so k1 comes first.
    EXPECT_EQ(d.cell(0, d.fieldIndex("KAYIT_ID")).toString(), "P01");
    EXPECT_EQ(d.cell(1, d.fieldIndex("KAYIT_ID")).toString(), Bayi);
    // The lines add up to the header's total.
    EXPECT_DOUBLE_EQ(kurus(kdvli), h.asFloat("genel_toplam"));

    // The pending copy: the header once per line, with the line's item.
    const TRecordSet kopya = openQuery(*db, QStringLiteral("SELECT * FROM tb_siparis_temp WHERE siparis_no = :n"), {{"n", no}});
    EXPECT_EQ(kodlar(kopya), (QStringList{s[0], s[1]}));
    EXPECT_DOUBLE_EQ(kopya.asFloat("genel_toplam"), h.asFloat("genel_toplam"));
    EXPECT_EQ(kopya.asString("SEVKFIRMA"), "KARGO");

    // Ordered rows are gone, the unticked one stays.
    EXPECT_EQ(kodlar(sepetAc(*db, BayiT1, true)), (QStringList{s[2]}));
    // Both ordered rows are gone, whichever user had added them.
    EXPECT_EQ(sayi(*db, "SELECT COUNT(*) FROM tb_sepet WHERE inckeyno IN (:a, :b)", {{"a", k1}, {"b", k2}}), 0);
}

TEST_F(Sepet, WithoutATickedRowNothingIsWrittenAndNumbersNeverRepeat)
{
    const QStringList s = stoklar(QStringLiteral("1 = 1"), 2);
    // A snapshot of the three order tables, the basket and the highest number handed out. It is
    // kept as strings so the whole state compares in one check.
    const auto durum = [&] {
        return QStringList{QString::number(sayi(*db, "SELECT COUNT(*) FROM tb_siparis")),
                           QString::number(sayi(*db, "SELECT COUNT(*) FROM tb_siparisdetay")),
                           QString::number(sayi(*db, "SELECT COUNT(*) FROM tb_siparis_temp")),
                           QString::number(sayi(*db, "SELECT COUNT(*) FROM tb_sepet")),
                           QString::number(sayi(*db, "SELECT IFNULL(MAX(SON_NO), 0) FROM TB_SIPARIS_NUMARA"))};
    };
    // Empty basket, then a basket whose only row is unticked, then ticked rows of another terminal.
    const QStringList bos = durum();
    // An empty basket is refused and nothing changes, not even the number counter.
    EXPECT_THROW(siparisGonder(*db, BayiT1, true), TDbError);
    EXPECT_EQ(durum(), bos);
    // T1 has only an unticked row. T2's ticked row is outside T1's own view, so T1's send is still
    // refused.
    sepeteEkle(*db, BayiT1, s[0], 1, 0, 0);
    sepeteEkle(*db, BayiT2, s[1], 1);
    const QStringList once = durum();
    EXPECT_THROW(siparisGonder(*db, BayiT1, false), TDbError);
    EXPECT_EQ(durum(), once);

    // T2's own view holds a ticked row, so this send succeeds.
    siparisGonder(*db, BayiT2, false);
    const qint64 ilk = sayi(*db, "SELECT MAX(siparis_no) FROM tb_siparis");
    // Even with the order row gone, its number is not given again.
    executeSql(*db, "DELETE FROM tb_siparis");
    executeSql(*db, "DELETE FROM tb_siparis_temp");
    sepeteEkle(*db, BayiT2, s[1], 1);
    siparisGonder(*db, BayiT2, false);
    EXPECT_GT(sayi(*db, "SELECT MAX(siparis_no) FROM tb_siparis"), ilk);
}

TEST_F(Sepet, TwoClientsSendingAtOnceGetDistinctNumbersAndEachRowIsOrderedOnce)
{
    const QStringList s = stoklar(QStringLiteral("1 = 1"), 40);
    ASSERT_EQ(s.size(), 40);
    // The fixture's connection is closed, so only the client connections below touch the file.
    db.reset(); // every client has its own connection

    // Each thread runs 8 add-and-send cycles in round 1.
    constexpr int Tur = 8;
    const Oturum oturumlar[2] = {BayiT1, BayiT2};
    // Round 1: each terminal fills and sends its own basket again and again, both at once.
    {
        // Both threads open their connection before either starts, so their calls overlap.
        std::latch basla(2);
        std::atomic<int> hata{0};
        auto istemci = [&](int i) {
            auto c = CompanyDb::openEmbedded(dosya());
            basla.arrive_and_wait();
            for (int t = 0; t < Tur; ++t) {
                try {
                    // Thread 0 uses s0 to s7 and thread 1 uses s8 to s15, so the two terminals
                    // never add the same item in this round.
                    sepeteEkle(*c, oturumlar[i], s[(i * Tur + t) % s.size()], 1 + t);
                    // The own view of each terminal makes each send take only its own fresh row.
                    siparisGonder(*c, oturumlar[i], false);
                } catch (const TDbError &) {
                    ++hata;
                }
            }
        };
        std::thread a(istemci, 0), b(istemci, 1);
        a.join(), b.join();
        // No refusals means 16 orders from round 1.
        EXPECT_EQ(hata, 0);
    }
    // Round 2: both terminals send the whole basket of the customer at the same moment.
    auto c = CompanyDb::openEmbedded(dosya());
    QSet<qint64> satirlar;
    // 40 ticked rows, split alternately between the two terminals.
    for (int i = 0; i < s.size(); ++i)
        satirlar.insert(sepeteEkle(*c, oturumlar[i % 2], s[i], 2));
    {
        std::latch basla(2);
        std::atomic<int> basarili{0}, reddedilen{0};
        auto istemci = [&](int i) {
            auto k = CompanyDb::openEmbedded(dosya());
            basla.arrive_and_wait();
            try {
                // Both send the whole basket. Only one can take the rows; the other finds nothing
                // ticked and is refused.
                siparisGonder(*k, oturumlar[i], true);
                ++basarili;
            } catch (const TDbError &) {
                ++reddedilen;
            }
        };
        std::thread a(istemci, 0), b(istemci, 1);
        a.join(), b.join();
        EXPECT_EQ(basarili, 1);
        EXPECT_EQ(reddedilen, 1);
    }

    // 2 * 8 + 1 = 17 orders, each with its own number.
    EXPECT_EQ(sayi(*c, "SELECT COUNT(*) FROM tb_siparis"), 2 * Tur + 1);
    EXPECT_EQ(sayi(*c, "SELECT COUNT(DISTINCT siparis_no) FROM tb_siparis"), 2 * Tur + 1);
    EXPECT_EQ(sayi(*c, "SELECT COUNT(*) FROM tb_sepet"), 0);
    const TRecordSet kalemler = openQuery(*c, QStringLiteral("SELECT sepet_inckeyno FROM tb_siparisdetay"));
    // 16 lines from round 1 plus 40 from round 2 gives 56.
    EXPECT_EQ(kalemler.recordCount(), 2 * Tur + s.size());
    QSet<qint64> siparisteki;
    for (int r = 0; r < kalemler.recordCount(); ++r)
        siparisteki.insert(kalemler.cell(r, 0).toLongLong());
    EXPECT_EQ(siparisteki.size(), kalemler.recordCount()); // no basket row in two lines
    // Every round-2 row was ordered.
    EXPECT_TRUE(siparisteki.contains(satirlar));
}

TEST_F(Sepet, ShippingMethodsPerKindOfUserBeginWithTheNoChoiceRow)
{
    QSet<QString> listeler;
    // One list per user kind: M, P and S.
    for (const char *tip : {"M", "P", "S"}) {
        const TRecordSet rs = openQuery(*db, "EXEC ap_SevkTipleriNew :TIP", {{"TIP", QString::fromLatin1(tip)}});
        ASSERT_GT(rs.recordCount(), 2) << tip;
        // The first row is the empty "Seçiniz" choice.
        EXPECT_EQ(rs.asString("SEVKTIPI"), QString()) << tip;
        EXPECT_EQ(rs.asString("ACIK"), "Seçiniz") << tip;
        listeler.insert(kodlar(rs, "SEVKTIPI").join('|'));
    }
    // Three distinct joined lists means the kinds differ pairwise.
    EXPECT_EQ(listeler.size(), 3);
}

// Open order balance as the add-to-basket entry builds it, the customer quoted into the text.
double acikSiparis(TConnection &c, const QString &cari, const QString &stok)
{
    // The quoted customer code is pasted into the text twice, while the stock code is bound as a
    // parameter.
    const QString C = SqlText::quote(cari);
    const QString sql =
        "SELECT (STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK FROM TBLSIPAMAS,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0) AND "
        "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y')  AND (TBLSIPAMAS.CARI_KODU IN (" +
        C + ")) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = :STOK_KODU)" +
        " AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND"
        "(TBLSIPATRA.L_YEDEK9<>-1)) OR" +
        " (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND "
        "(TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO)" +
        " AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) "
        "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')" +
        " AND (STHAR_CARIKOD IN (" + C + "))";
    const TRecordSet rs = openQuery(c, sql, {{"STOK_KODU", stok}});
    // Only the first row's remainder is returned, and 0 when no row matches.
    return rs.isEmpty() ? 0 : rs.asFloat("KALANMIK");
}

TEST_F(Sepet, OpenErpOrdersWarnOnlyForOpenUndeliveredLinesOfTheCustomer)
{
    const auto grup = [&](const char *g, int n) {
        // Fetches n + 1 priced items of the group and takes index n. value() gives an empty string
        // when the group is shorter, which the check at the loop's start catches.
        return stoklar(QStringLiteral("GRUP_KODU = '%1'").arg(QString::fromLatin1(g)), n + 1).value(n);
    };
    struct Durum
    {
        QString cari, stok;
        double kalan;
    };
    // Expected remaining quantity for each pair of customer and item.
    const Durum durumlar[] = {
        {Bayi, grup("FRN", 0), 6},                       // 10 ordered, 4 delivered
        {Bayi, grup("FLT", 0), 20},                      // nothing delivered yet
        {Bayi, grup("FRN", 1), 5},                       // kept in the second unit
        {Bayi, grup("AMR", 0), 0},                       // fully delivered
        {Bayi, grup("ELK", 0), 0},                       // line closed
        {QStringLiteral("120.01.002"), grup("FRN", 0), 7}, // the same item for another customer
        {QStringLiteral("120.01.002"), grup("FLT", 0), 0},
        {QStringLiteral("O'NEIL"), grup("FRN", 0), 0},   // a quote in the code stays inside the literal
    };
    for (const Durum &d : durumlar) {
        ASSERT_FALSE(d.stok.isEmpty());
        EXPECT_DOUBLE_EQ(acikSiparis(*db, d.cari, d.stok), d.kalan) << qPrintable(d.cari + " " + d.stok);
    }
}

TEST_F(Sepet, WatchListCheckListsOnlyItemsThatBecameAvailable)
{
    // The client's insert: onay 0 and the time are the table's.
    const QString yeni = stoklar(QStringLiteral("STOK_DURUM = '1VAR'"), 3).last();
    // Only three columns are named, so onay and the time come from the table's defaults.
    executeSql(*db, "INSERT INTO tb_stoktakiplistesi\r\n(CARI_KODU,STOK_KODU,MIKTAR)\r\nVALUES\r\n(:CARI_KODU,:STOK_KODU,:MIKTAR)",
               {{"CARI_KODU", Bayi}, {"STOK_KODU", yeni}, {"MIKTAR", 3.0}});

    const TRecordSet liste = openQuery(*db, "EXEC ap_TakipListesi :CARIKOD", {{"CARIKOD", Bayi}});
    // Seven entries for the dealer, including the one just added.
    ASSERT_EQ(liste.recordCount(), 7);
    for (const char *a : {"stok_kodu", "stok_Adi", "miktar", "stok_durum", "INCKEYNO"})
        EXPECT_TRUE(liste.hasField(QString::fromLatin1(a))) << a;
    QMap<QString, QString> durumu;
    for (int r = 0; r < liste.recordCount(); ++r)
        durumu.insert(liste.cell(r, liste.fieldIndex("stok_kodu")).toString(),
                      liste.cell(r, liste.fieldIndex("stok_durum")).toString());
    EXPECT_EQ(QSet<QString>(durumu.begin(), durumu.end()),
              (QSet<QString>{"1VAR", "2KRT", "4SU", "3ARA", "5YOK", "3YOL"}));

    // The client's check query joins the watch list with vw_liste and drops the states 5YOK, 3YOL
    // and 3SU, leaving the five rows below.
    const TRecordSet gelen = openQuery(
        *db,
        "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
        "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \r\n"
        "  and cari_kodu=:cari_kodu and stok_durum NOT IN ('5YOK','3YOL','3SU')",
        {{"cari_kodu", Bayi}});
    QStringList durumlar;
    for (int r = 0; r < gelen.recordCount(); ++r) {
        durumlar << gelen.cell(r, gelen.fieldIndex("stok_durum")).toString();
        EXPECT_EQ(gelen.cell(r, gelen.fieldIndex("onay")).toInt(), 0);
    }
    durumlar.sort();
    EXPECT_EQ(durumlar, (QStringList{"1VAR", "1VAR", "2KRT", "3ARA", "4SU"}));
    // Another customer has no entries.
    EXPECT_EQ(openQuery(*db, "select inckeyno,stok_adi from tb_stoktakiplistesi,vw_liste where "
                             "tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu and cari_kodu=:cari_kodu",
                        {{"cari_kodu", QStringLiteral("120.01.002")}})
                  .recordCount(),
              0);

    // The list for all customers also has seven rows.
    const TRecordSet tum = openQuery(*db, "EXEC ap_TakipListesiTum");
    ASSERT_EQ(tum.recordCount(), 7);
    for (const char *a : {"cari_kod", "cari_isim", "stok_kodu", "stok_adi", "KAYIT_ZAMANI", "marka", "STOK_BAKIYE",
                          "LISTE_FIAT", "miktar", "INCKEYNO"})
        EXPECT_TRUE(tum.hasField(QString::fromLatin1(a))) << a;
    const int r = tum.findFirst("stok_kodu", yeni);
    ASSERT_GE(r, 0);
    EXPECT_TRUE(tum.cell(r, tum.fieldIndex("KAYIT_ZAMANI")).toDateTime().isValid());
    EXPECT_FALSE(tum.cell(r, tum.fieldIndex("cari_isim")).toString().isEmpty());
    // The listed price must equal this customer's price from VW_SATIS.
    const TRecordSet fiyat = openQuery(*db, "SELECT LISTE_FIAT FROM VW_SATIS WHERE STOK_KODU = :s AND CARI_KOD = :c",
                                       {{"s", yeni}, {"c", Bayi}});
    EXPECT_DOUBLE_EQ(tum.cell(r, tum.fieldIndex("LISTE_FIAT")).toDouble(), fiyat.asFloat("LISTE_FIAT"));
}

// A company file as an older program left it: the schema files up to `surum`, then `satirlar`.
void eskiSirket(const QString &dosya, int surum, const QString &satirlar)
{
    TConnection c(CompanyDb::embeddedSettings(dosya, true));
    c.open();
    // The version table is created first. Each schema file applied then adds a row naming it.
    QString betik = QStringLiteral("CREATE TABLE tb_sema_surum (SURUM INTEGER PRIMARY KEY, DOSYA TEXT NOT NULL, "
                                   "UYGULAMA_ZAMANI TEXT NOT NULL);");
    // Names are sorted, and their first four characters give the version, so a name starting with
    // 0005 counts as 5. The loop stops at the first file above surum, which depends on that sort
    // order.
    const QStringList dosyalar = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &f : dosyalar) {
        const int no = f.left(4).toInt();
        if (no > surum)
            break;
        QFile sql(QStringLiteral(":/schema/") + f);
        ASSERT_TRUE(sql.open(QIODevice::ReadOnly)) << f.toStdString();
        // A ';' goes after each file's text so that the INSERT runs as a separate statement.
        betik += QString::fromUtf8(sql.readAll()) +
                 QStringLiteral(";INSERT INTO tb_sema_surum VALUES (%1, '%2', '2024-01-01 00:00:00');").arg(no).arg(f);
    }
    betik += satirlar;
    // The whole script runs in one sqlite3_exec. A failure reports SQLite's message. The ASSERT
    // only leaves this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(sqlite3_exec(c.sqliteHandle(), betik.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(c.sqliteHandle());
}

TEST(SepetSemasi, BasketRowsOfAnOlderDatabaseSurviveTheUpgradeWithTheirKeys)
{
    // A database as the versions before the basket's left it, with a basket whose last key was
    // deleted.
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("eski.db"));
    // Schema up to version 5, with two rows given keys 1 and 2; key 2 is then deleted.
    ASSERT_NO_FATAL_FAILURE(eskiSirket(dosya, 5,
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, kayit_zamani) VALUES "
            "('120.01.001', 'A', 2, 'E', 'P01', '2024-01-01 10:00:00'), ('120.01.001', 'B', 1, 'E', 'P01', NULL);"
            "DELETE FROM tb_sepet WHERE stok_kodu = 'B';"));
    // Opening the file upgrades it to the latest schema.
    auto db = CompanyDb::openEmbedded(dosya);
    EXPECT_EQ(CompanyDb::schemaVersion(*db), CompanyDb::latestVersion());
    const TRecordSet eski = openQuery(*db, QStringLiteral("SELECT * FROM tb_sepet"));
    ASSERT_EQ(eski.recordCount(), 1);
    // The surviving row keeps key 1 and its time.
    EXPECT_EQ(eski.asInteger("inckeyno"), 1);
    EXPECT_EQ(eski.asDateTime("kayit_zamani"), QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
    // The view counts one open row for representative P01.
    EXPECT_EQ(sayi(*db, "SELECT KALEMADET FROM vw_pls_aciksepet WHERE PLASIYER_KODU = 'P01'"), 1);
    // A dealer's row as the client binds it: no representative code, no note.
    sepeteEkle(*db, BayiT1, QStringLiteral("C"), 1);
    const TRecordSet yeni = openQuery(*db, QStringLiteral("SELECT * FROM tb_sepet WHERE stok_kodu = 'C'"));
    EXPECT_EQ(yeni.asInteger("inckeyno"), 3); // key 2 is not given again
    EXPECT_EQ(yeni.asString("plasiyer_kodu"), QString());
    // Empty but not null for a dealer's row.
    EXPECT_FALSE(yeni.isNull("plasiyer_kodu"));
    EXPECT_FALSE(yeni.isNull("sp_not"));
    EXPECT_TRUE(yeni.asDateTime("kayit_zamani").isValid());
}

// A customer's basket holds an item once: rows that an older version let two terminals double
// are merged by the upgrade (the newest stays), and a second row is refused from then on.
TEST(SepetSemasi, DoubledBasketRowsAreMergedAndASecondRowIsRefused)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("eski.db"));
    // Version 6 with duplicates. Customer 120.01.001 has A (2), A (5) and a (9), plus B;
    // 120.01.002 has A (7). After merging and ordering by key, the rows are B, 120.01.002's A with
    // 7, and the newest of the three A rows, a with 9.
    ASSERT_NO_FATAL_FAILURE(eskiSirket(dosya, 6,
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu) VALUES "
            "('120.01.001', 'A', 2, 'H', ''), ('120.01.001', 'A', 5, 'E', 'P01'), ('120.01.001', 'B', 1, 'H', ''), "
            "('120.01.002', 'A', 7, 'H', ''), ('120.01.001', 'a', 9, 'H', '');"));
    auto db = CompanyDb::openEmbedded(dosya);
    EXPECT_EQ(CompanyDb::schemaVersion(*db), CompanyDb::latestVersion());
    const TRecordSet r = openQuery(*db, QStringLiteral("SELECT cari_kodu, stok_kodu, miktar FROM tb_sepet ORDER BY inckeyno"));
    ASSERT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.cell(0, 1).toString(), QStringLiteral("B"));
    EXPECT_EQ(r.cell(1, 2).toDouble(), 7);
    EXPECT_EQ(r.cell(2, 2).toDouble(), 9); // codes compare without regard to case
    // B already exists for this customer, so a second row is refused.
    EXPECT_THROW(executeSql(*db, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) "
                                                "VALUES ('120.01.001', 'B', 1)")),
                 TDbError);
}

// A row whose stock card is gone is listed (marked), priced at nothing and never ordered.
TEST_F(Sepet, RowsWithoutAStockCardAreListedButNeverOrdered)
{
    const QStringList s = stoklar(QStringLiteral("1 = 1"), 1);
    sepeteEkle(*db, BayiT1, s[0], 2);
    // An item code that has no stock card.
    sepeteEkle(*db, BayiT1, QStringLiteral("SILINMIS-KART"), 3);
    const TRecordSet rs = sepetAc(*db, BayiT1, true);
    ASSERT_EQ(rs.recordCount(), 2);
    // The row without a card comes second, in insertion order.
    EXPECT_EQ(rs.cell(1, rs.fieldIndex("stok_kodu")).toString(), QStringLiteral("SILINMIS-KART"));
    EXPECT_EQ(rs.cell(1, rs.fieldIndex("STOK_YOK")).toInt(), 1);
    EXPECT_EQ(rs.cell(0, rs.fieldIndex("STOK_YOK")).toInt(), 0);
    // The row has no price, so its total is 0.
    EXPECT_EQ(rs.cell(1, rs.fieldIndex("KDVLINETTOPLAM")).toDouble(), 0.0);
    // The send still succeeds because the first row is ticked. The cardless row is neither ordered
    // nor deleted.
    siparisGonder(*db, BayiT1, true);
    EXPECT_EQ(kodlar(sepetAc(*db, BayiT1, true)), QStringList{QStringLiteral("SILINMIS-KART")});
    EXPECT_EQ(sayi(*db, "SELECT COUNT(*) FROM tb_siparisdetay WHERE stok_kodu = 'SILINMIS-KART'"), 0);
}

} // namespace
