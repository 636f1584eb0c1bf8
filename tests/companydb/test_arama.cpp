// Catalogue search (ap_Liste) on a small generated company, called as the client calls it.
#include "companydb/AramaMotoru.h"
#include "companydb/CompanyDb.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Customer account passed as CARIKOD on every search; its discount chain and kl_carpan decide the
// price columns checked below.
const QString Musteri = QStringLiteral("120.01.001");

// Free inputs of one ap_Liste call. Tests fill it positionally, e.g. Kriter{QString(), marka, {},
// {}, {}, {}, {}, "S1"}, so the field order metin, marka, anaGrup, altGrup1, aracMarka, muadil,
// tamamlayici, durum, kampanya must stay as it is.
struct Kriter
{
    QString metin, marka, anaGrup, altGrup1, aracMarka, muadil, tamamlayici;
    // A single space is the "any stock state" value, as the filter test confirms.
    QString durum = QStringLiteral(" ");
    bool kampanya = false;
};

class Arama : public ::testing::Test
{
protected:
    // One 300-item company is built once and shared by every test in the suite, so a test that
    // edits rows must undo the edit or touch only rows no other test picks by id.
    static void SetUpTestSuite()
    {
        // Saat is pinned to a fixed moment before seeding; teardown passes an empty QDateTime.
        Saat::ayarla(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        s_dir = new QTemporaryDir;
        // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes.
        s_db = CompanyDb::openEmbedded(s_dir->filePath(QStringLiteral("arama.db"))).release();
        CompanyDb::seed(*s_db, 300);
    }
    static void TearDownTestSuite()
    {
        // The connection goes before the directory that holds its file.
        delete s_db;
        delete s_dir;
        Saat::ayarla(QDateTime());
    }

    // Sends the same EXEC text and the same fourteen named parameters the client does; ALTGRUP2,
    // ARACMODEL, YENI and ISPLASIYER are always empty or false here, and proc lets a test call
    // ap_ListeNew with identical arguments.
    static TRecordSet ara(const Kriter &k, const QString &proc = QStringLiteral("ap_Liste"))
    {
        TQuery q(*s_db);
        q.setSql(QStringLiteral("EXEC ") + proc +
                 QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                                ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
        q.setParam(QStringLiteral("METIN"), k.metin);
        q.setParam(QStringLiteral("MARKA"), k.marka);
        q.setParam(QStringLiteral("CARIKOD"), Musteri);
        q.setParam(QStringLiteral("ANAGRUP"), k.anaGrup);
        q.setParam(QStringLiteral("ALTGRUP1"), k.altGrup1);
        q.setParam(QStringLiteral("ALTGRUP2"), QString());
        q.setParam(QStringLiteral("ARACMARKA"), k.aracMarka);
        q.setParam(QStringLiteral("ARACMODEL"), QString());
        q.setParam(QStringLiteral("MUADIL"), k.muadil);
        q.setParam(QStringLiteral("TAMAMLAYICI"), k.tamamlayici);
        q.setParam(QStringLiteral("STOKDURUM"), k.durum);
        q.setParam(QStringLiteral("KMP"), k.kampanya);
        q.setParam(QStringLiteral("YENI"), false);
        q.setParam(QStringLiteral("ISPLASIYER"), false);
        return q.open();
    }
    // Text only: every filter empty and the stock state " ".
    static TRecordSet ara(const QString &metin) { return ara(Kriter{metin}); }

    static QStringList kodlar(const TRecordSet &r)
    {
        QStringList l;
        for (int i = 0; i < r.recordCount(); ++i)
            l << r.cell(i, r.fieldIndex(QStringLiteral("stok_kodu"))).toString();
        return l;
    }
    static qint64 sayi(const QString &sql, TParams p = {}) { return openQuery(*s_db, sql, p).cell(0, 0).toLongLong(); }
    static QString deger(const QString &sql, TParams p = {}) { return openQuery(*s_db, sql, p).cell(0, 0).toString(); }
    // Everything an item is found by, folded as the search folds it.
    static std::string aranan(const QString &kod)
    {
        // The item's code, maker code and name, then its OEM numbers joined by group_concat;
        // IFNULL turns an item without OEM numbers into an empty last field.
        const TRecordSet r = openQuery(*s_db,
                                       QStringLiteral("SELECT S.STOK_KODU || '|' || S.URETICI_KODU || '|' || S.STOK_ADI || '|' || "
                                                      "IFNULL((SELECT group_concat(OEM_KODU, '|') FROM TB_STOKOEM O "
                                                      "WHERE O.STOK_KODU = S.STOK_KODU), '') FROM TB_STOKSABIT S "
                                                      "WHERE S.STOK_KODU = :K"),
                                       {{QStringLiteral("K"), kod}});
        std::string t;
        // Each field is folded on its own and followed by '|', so finding "|x|" in the result
        // means some field folds to exactly x.
        for (const QString &p : r.cell(0, 0).toString().split(QLatin1Char('|')))
            t += ::Arama::normal(p) + '|';
        return t;
    }

    static QTemporaryDir *s_dir;
    static TConnection *s_db;
};

QTemporaryDir *Arama::s_dir = nullptr;
TConnection *Arama::s_db = nullptr;

TEST_F(Arama, CodesAndOemNumbersMatchWhateverSeparatorsAreTyped)
{
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = 40"));
    // Guards that the code of item 40 has a dash to rewrite.
    ASSERT_TRUE(kod.contains(QLatin1Char('-')));
    QString bitisik = kod;
    bitisik.remove(QLatin1Char('-'));
    // Three typings of one code: dashes dropped, lower case with dots, and the first three
    // characters, " / ", then everything after the fourth, so a code like ABC-1234 becomes ABC /
    // 1234.
    for (const QString &metin : {bitisik, kod.toLower().replace(QLatin1Char('-'), QLatin1Char('.')),
                                 kod.left(3) + QStringLiteral(" / ") + kod.mid(4)}) {
        const TRecordSet r = ara(metin);
        ASSERT_GT(r.recordCount(), 0) << metin.toStdString();
        // Finding the item is not enough: it must be the first row.
        EXPECT_EQ(kodlar(r).first(), kod) << metin.toStdString();
    }

    // An OEM number printed with spaces, typed with dashes.
    const TRecordSet oem = openQuery(*s_db, QStringLiteral("SELECT STOK_KODU, OEM_KODU FROM TB_STOKOEM WHERE OEM_KODU LIKE '% %' "
                                                           "ORDER BY STOK_KODU LIMIT 1"));
    ASSERT_EQ(oem.recordCount(), 1);
    QString yazilan = oem.asString(QStringLiteral("OEM_KODU"));
    yazilan.replace(QLatin1Char(' '), QLatin1Char('-'));
    const QStringList bulunan = kodlar(ara(yazilan));
    ASSERT_TRUE(bulunan.contains(oem.asString(QStringLiteral("STOK_KODU"))));
    // Exact OEM matches come first: the first row carries that number.
    EXPECT_NE(aranan(bulunan.first()).find('|' + ::Arama::normal(yazilan) + '|'), std::string::npos);
}

TEST_F(Arama, TurkishLettersMatchInEveryFormAndMisspellingsAreCorrected)
{
    // Reference count straight from the table: every item whose name holds ŞANZIMAN.
    const int beklenen = int(sayi(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_ADI LIKE '%ŞANZIMAN%'")));
    ASSERT_GT(beklenen, 0);
    const QStringList referans = kodlar(ara(QStringLiteral("ŞANZIMAN")));
    EXPECT_EQ(referans.size(), beklenen);
    // Lower case, ASCII, code-page forms and a known misspelling from tb_robot.
    for (const QString &metin : {QStringLiteral("şanzıman"), QStringLiteral("SANZIMAN"), QStringLiteral("ÞANZIMAN"),
                                 QStringLiteral("þanzýman"), QStringLiteral("SANSIMAN")})
        EXPECT_EQ(kodlar(ara(metin)), referans) << metin.toStdString();
    // Words in another order, one of them short.
    EXPECT_EQ(kodlar(ara(QStringLiteral("yağı şanzıman"))).size(),
              sayi(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_ADI LIKE '%ŞANZIMAN%' AND STOK_ADI LIKE '%YAĞI%'")));
}

TEST_F(Arama, ExactCodeFirstThenCodePrefixesThenTheRestInCodeOrder)
{
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = 100"));
    // Cuts after the dash plus two characters: FRN-12345 has its dash at index 3, so left(6) gives
    // FRN-12.
    const QString onek = kod.left(kod.indexOf(QLatin1Char('-')) + 3); // e.g. "FRN-12"
    const TRecordSet r = ara(onek);
    const QStringList l = kodlar(r);
    ASSERT_GT(l.size(), 1);
    const std::string n = ::Arama::normal(onek);
    int i = 0;
    // Counts the leading rows whose folded code starts with the folded prefix.
    while (i < l.size() && ::Arama::normal(l[i]).rfind(n, 0) == 0)
        ++i;
    ASSERT_GT(i, 0);
    EXPECT_TRUE(std::is_sorted(l.begin(), l.begin() + i));
    for (int j = i; j < l.size(); ++j) {
        // No code starting with the prefix may turn up after that block, and every later row must
        // still contain the prefix in one of its folded fields.
        EXPECT_NE(::Arama::normal(l[j]).rfind(n, 0), 0u) << "önek sonra geldi: " << l[j].toStdString();
        EXPECT_NE(aranan(l[j]).find(n), std::string::npos);
    }
    // The full code typed alone puts that item first.
    EXPECT_EQ(kodlar(ara(kod)).first(), kod);
}

TEST_F(Arama, TwoLetterTextsUseTheFallbackAndStillMatchAsSubstrings)
{
    // Texts of one or two characters; each hit must hold the folded text somewhere in its fields,
    // and z8 may match nothing, so only the other two must find rows.
    for (const QString &metin : {QStringLiteral("ön"), QStringLiteral("K"), QStringLiteral("z8")}) {
        const TRecordSet r = ara(metin);
        for (const QString &kod : kodlar(r))
            EXPECT_NE(aranan(kod).find(::Arama::normal(metin)), std::string::npos) << kod.toStdString();
        if (metin != QStringLiteral("z8"))
            EXPECT_GT(r.recordCount(), 0) << metin.toStdString();
    }
}

TEST_F(Arama, FiltersAgreeWithTheCatalogue)
{
    // Most common brand, so the brand cases have rows; model holds the first non-empty ARAC_MARKA.
    const QString marka = deger(QStringLiteral("SELECT MARKA FROM TB_STOKSABIT GROUP BY MARKA ORDER BY COUNT(*) DESC LIMIT 1"));
    const QString model = deger(QStringLiteral("SELECT ARAC_MARKA FROM TB_STOKSABIT WHERE ARAC_MARKA <> '' LIMIT 1"));
    // anaGrup "%" lists the whole catalogue; a row picked from it through the muadil column
    // supplies the muadil_kod used as the equivalents filter.
    const TRecordSet hepsi = ara(Kriter{QString(), QString(), QStringLiteral("%")});
    const int muadilli = hepsi.findFirst(QStringLiteral("muadil"), 1);
    ASSERT_GE(muadilli, 0);
    const QString muadil = hepsi.cell(muadilli, hepsi.fieldIndex(QStringLiteral("muadil_kod"))).toString();
    // Each case pairs criteria with a WHERE clause over TB_STOKSABIT counting the same rows; :M,
    // :A and :F are bound to marka, model and muadil in every count.
    struct Durum
    {
        Kriter kriter;
        QString sql; // count of the same rows
    } durumlar[] = {
        {Kriter{QString(), marka}, QStringLiteral("MARKA = :M")},
        {Kriter{QString(), marka.toLower()}, QStringLiteral("MARKA = :M")},
        {Kriter{QString(), QString(), QStringLiteral("FRN%")}, QStringLiteral("GRUP_KODU LIKE 'FRN%'")},
        {Kriter{QString(), QString(), QStringLiteral("F%")}, QStringLiteral("GRUP_KODU LIKE 'F%'")},
        {Kriter{QString(), QString(), QStringLiteral("FR")}, QStringLiteral("GRUP_KODU = 'FR'")},
        {Kriter{QString(), QString(), QStringLiteral("FRN%"), QStringLiteral("FRN01")}, QStringLiteral("KOD_1 = 'FRN01'")},
        {Kriter{QString(), QString(), {}, {}, model}, QStringLiteral("ARAC_MARKA = :A")},
        {Kriter{QString(), marka, {}, {}, {}, {}, {}, QStringLiteral("S1")}, QStringLiteral("MARKA = :M AND STOK_DURUM = '1VAR'")},
        {Kriter{QString(), marka, {}, {}, {}, {}, {}, QStringLiteral("S5")}, QStringLiteral("MARKA = :M AND STOK_DURUM = '5YOK'")},
        {Kriter{QString(), {}, {}, {}, {}, {}, {}, QStringLiteral(" "), true}, QStringLiteral("KAMPANYA > 0")},
        {Kriter{QStringLiteral("fren"), {}, QStringLiteral("FRN%"), {}, {}, {}, {}, QStringLiteral("S1")},
         QStringLiteral("GRUP_KODU = 'FRN' AND STOK_DURUM = '1VAR' AND STOK_ADI LIKE '%FREN%'")},
        // The demo's families of several makers are equivalents groups: the family is the group.
        {Kriter{QString(), {}, {}, {}, {}, muadil},
         QStringLiteral("STOK_KODU IN (SELECT stok_kodu FROM tb_muadil_urundetay WHERE muadil_id = :F)")},
    };
    for (const Durum &d : durumlar) {
        const qint64 n = sayi(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE ") + d.sql,
                              {{QStringLiteral("M"), marka}, {QStringLiteral("A"), model}, {QStringLiteral("F"), muadil}});
        EXPECT_EQ(ara(d.kriter).recordCount(), n) << d.sql.toStdString();
        // Every case must also be non-empty except the exact group 'FR': without a trailing % the
        // group is compared whole, and such a group may have no items.
        EXPECT_TRUE(n > 0 || d.sql.contains(QStringLiteral("'FR'"))) << d.sql.toStdString();
    }
    // STOKDURUM " " is any state: more rows than one state alone.
    EXPECT_GT(ara(Kriter{QString(), marka}).recordCount(),
              ara(Kriter{QString(), marka, {}, {}, {}, {}, {}, QStringLiteral("S1")}).recordCount());
}

TEST_F(Arama, ComplementsListIsParsedNotPastedAndInjectionFindsNothing)
{
    const QString a = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = 5"));
    const QString b = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = 7"));
    Kriter k;
    // The middle entry is one quoted value, O'BRIEN') OR 1=1 -- once the doubled quotes are
    // undone, and it matches no code; the list gives b before a, yet the rows come back a then b.
    k.tamamlayici = QStringLiteral(" ('%1','O''BRIEN'') OR 1=1 --','%2')").arg(b, a);
    EXPECT_EQ(kodlar(ara(k)), (QStringList{a, b}));

    const qint64 stok = sayi(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT"));
    // Text after the closing parenthesis makes the list unparsable, so the call throws TDbError.
    k.tamamlayici = QStringLiteral("('A'); DROP TABLE TB_STOKSABIT; --");
    EXPECT_THROW(ara(k), TDbError);
    // Each text holds a word no item has, so any returned row would mean quotes or operators were
    // acted on instead of searched for.
    for (const QString &metin : {QStringLiteral("'; DROP TABLE TB_STOKSABIT; --"), QStringLiteral("ZZQ\" OR \"FREN"),
                                 QStringLiteral("FREN*) OR (NEAR")})
        EXPECT_EQ(ara(metin).recordCount(), 0) << metin.toStdString();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")), stok);
    // Blanks around the parentheses and items are dropped and a doubled quote becomes one.
    EXPECT_EQ(::Arama::tirnakliListe(QStringLiteral(" ( 'A' , 'B''C' ) ")), (QStringList{"A", "B'C"}));
    EXPECT_THROW(::Arama::tirnakliListe(QStringLiteral("('A'")), TDbError);
}

TEST_F(Arama, PricesFollowTheCustomersDiscountChainAsThePriceViewDoes)
{
    // Every item in groups starting with F is priced by the search and compared with the price
    // view for the same customer.
    const TRecordSet r = ara(Kriter{QString(), QString(), QStringLiteral("F%")});
    ASSERT_GT(r.recordCount(), 10);
    for (int i = 0; i < r.recordCount(); ++i) {
        const QString kod = r.cell(i, r.fieldIndex(QStringLiteral("stok_kodu"))).toString();
        // Net cost is list price times (1 - ORANk/100) for k = 1..7, and the VAT figure is that
        // times (1 + KDV_ORANI/100): list 100, ORAN1 10, ORAN2 5, the rest 0 gives 100 × 0.9 ×
        // 0.95 = 85.5, and 102.6 with KDV 20.
        const TRecordSet v = openQuery(
            *s_db,
            QStringLiteral("SELECT LISTE_FIAT,STOK_DURUM,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,"
                           "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,"
                           "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * (1  +KDV_ORANI/100) AS KDVNETMALIYET, "
                           "ORAN4, dbo.af_KosulIskonto(1, KOSUL_KOD, MARKA, STOK_KODU) AS K1 "
                           "FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD"),
            {{QStringLiteral("STOK_KODU"), kod}, {QStringLiteral("CARIKOD"), Musteri}});
        ASSERT_EQ(v.recordCount(), 1);
        const auto sutun = [&](const char *ad) { return r.cell(i, r.fieldIndex(QString::fromLatin1(ad))).toDouble(); };
        EXPECT_NEAR(sutun("LISTE_FIAT"), v.asFloat(QStringLiteral("LISTE_FIAT")), 1e-9);
        EXPECT_NEAR(sutun("netmaliyet"), v.asFloat(QStringLiteral("NETMALIYET")), 1e-9);
        EXPECT_NEAR(sutun("KDVNETMALIYET"), v.asFloat(QStringLiteral("KDVNETMALIYET")), 1e-9);
        // The limit column is compared exactly, not within a tolerance.
        EXPECT_EQ(sutun("KISIT"), v.asFloat(QStringLiteral("KISIT")));
        // The view's ORAN4 must be what af_KosulIskonto returns with 1 as its first argument.
        EXPECT_EQ(v.asFloat(QStringLiteral("ORAN4")), v.asFloat(QStringLiteral("K1")));
        // Holds while every ORAN lies between 0 and 100.
        EXPECT_LE(sutun("netmaliyet"), sutun("LISTE_FIAT"));
    }
    // The catalogue view adds the picture column, empty without a picture.
    const TRecordSet yeni = ara(Kriter{QString(), QString(), QStringLiteral("F%")}, QStringLiteral("ap_ListeNew"));
    // The same arguments through ap_ListeNew must give as many rows.
    EXPECT_EQ(yeni.recordCount(), r.recordCount());
    for (int i = 0; i < yeni.recordCount(); ++i)
        EXPECT_EQ(yeni.cell(i, yeni.fieldIndex(QStringLiteral("STOK_IMG"))).isNull(),
                  yeni.cell(i, yeni.fieldIndex(QStringLiteral("IMG"))).toInt() == 0);
}

// "SATIŞ FİYATINIZ": the dealer's own sales price is his VAT-included cost times the multiplier
// of his column settings ("Çarpan").
TEST_F(Arama, YourPriceIsTheCostTimesTheColumnSettingsMultiplier)
{
    // The stored multiplier is kept to be written back at the end, since the suite shares the
    // company.
    const double onceki = openQuery(*s_db, QStringLiteral("SELECT kl_carpan FROM TB_CARISABIT WHERE CARI_KOD = :c"),
                                    {{QStringLiteral("c"), Musteri}})
                              .cell(0, 0)
                              .toDouble();
    for (double carpan : {1.25, 1.0, 2.0}) {
        SCOPED_TRACE(carpan);
        executeSql(*s_db, QStringLiteral("UPDATE TB_CARISABIT SET kl_carpan = :k WHERE CARI_KOD = :c"),
                   {{QStringLiteral("k"), carpan}, {QStringLiteral("c"), Musteri}});
        const TRecordSet r = ara(Kriter{QString(), QString(), QStringLiteral("F%")});
        ASSERT_GT(r.recordCount(), 0);
        for (int i = 0; i < r.recordCount(); ++i) {
            const double maliyet = r.cell(i, r.fieldIndex(QStringLiteral("KDVNETMALIYET"))).toDouble();
            // With KDVNETMALIYET 102.6 and kl_carpan 1.25, sizin_fiat is 128.25; 1.0 leaves the
            // cost unchanged.
            EXPECT_NEAR(r.cell(i, r.fieldIndex(QStringLiteral("sizin_fiat"))).toDouble(), maliyet * carpan, 1e-9);
        }
    }
    executeSql(*s_db, QStringLiteral("UPDATE TB_CARISABIT SET kl_carpan = :k WHERE CARI_KOD = :c"),
               {{QStringLiteral("k"), onceki}, {QStringLiteral("c"), Musteri}});
}

TEST_F(Arama, ChangedItemsAreFoundAtTheNextSearch)
{
    // Both edits come after earlier searches, so the next search has to see data changed since it
    // last ran.
    executeSql(*s_db, QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'KAPUT MENTEŞESİ XQJ' WHERE ID = 12"));
    executeSql(*s_db, QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, SIRA, OEM_KODU) "
                                     "SELECT STOK_KODU, 9, '77 01 QQ 5' FROM TB_STOKSABIT WHERE ID = 13"));
    EXPECT_EQ(ara(QStringLiteral("menteşesi xqj")).recordCount(), 1);
    // The new OEM number '77 01 QQ 5' is found when typed without spaces.
    EXPECT_EQ(ara(QStringLiteral("7701QQ5")).recordCount(), 1);
    executeSql(*s_db, QStringLiteral("DELETE FROM TB_STOKOEM WHERE OEM_KODU = '77 01 QQ 5'"));
    // Item 12 is removed for good; no other test picks it by id.
    executeSql(*s_db, QStringLiteral("DELETE FROM TB_STOKSABIT WHERE ID = 12"));
    EXPECT_EQ(ara(QStringLiteral("menteşesi xqj")).recordCount(), 0);
    // Removed rows and OEM numbers must leave the search as well.
    EXPECT_EQ(ara(QStringLiteral("7701QQ5")).recordCount(), 0);
}

TEST_F(Arama, SearchPanelLists)
{
    const auto exec = [](const QString &sql, TParams p = {}) { return openQuery(*s_db, sql, p); };
    EXPECT_GT(exec(QStringLiteral("EXEC ap_Marka")).recordCount(), 5);
    const TRecordSet arac = exec(QStringLiteral("EXEC ap_AracMarka"));
    ASSERT_GT(arac.recordCount(), 0);
    // The first vehicle make from ap_AracMarka feeds ap_AracModel, which must return models for
    // it.
    EXPECT_GT(exec(QStringLiteral("EXEC ap_AracModel :MARKA"), {{QStringLiteral("MARKA"), arac.cell(0, 0)}}).recordCount(), 0);
    const TRecordSet ana = exec(QStringLiteral("EXEC ap_AnaKategori"));
    EXPECT_EQ(ana.cell(0, 0).toString(), QString()); // the "all groups" row
    // FRN% selects subgroups whose code starts with FRN.
    const TRecordSet alt = exec(QStringLiteral("EXEC ap_AltKategori :KOD"), {{QStringLiteral("KOD"), QStringLiteral("FRN%")}});
    ASSERT_GT(alt.recordCount(), 0);
    EXPECT_TRUE(alt.cell(0, 0).toString().startsWith(QStringLiteral("FRN")));
    EXPECT_GT(exec(QStringLiteral("EXEC ap_AltKategori2")).recordCount(), 0);
    const QString kod = deger(QStringLiteral("SELECT STOK_KODU FROM TB_STOKOEM LIMIT 1"));
    // One row per OEM number of the item.
    EXPECT_EQ(exec(QStringLiteral("exec ap_GetStokOEM :STOKKODU"), {{QStringLiteral("STOKKODU"), kod}}).recordCount(),
              sayi(QStringLiteral("SELECT COUNT(*) FROM TB_STOKOEM WHERE STOK_KODU = :K"), {{QStringLiteral("K"), kod}}));
    const QString notlu = deger(QStringLiteral("SELECT STOK_KODU FROM TBLSTOKBIL LIMIT 1"));
    // An item with a TBLSTOKBIL row gets a non-empty note.
    EXPECT_FALSE(exec(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), {{QStringLiteral("STOKKODU"), notlu}}).cell(0, 0).toString().isEmpty());
    executeSql(*s_db, QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) "
                                     "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
               {{QStringLiteral("KULLID"), Musteri}, {QStringLiteral("TERMINALNO"), 1},
                {QStringLiteral("KISIT1"), QStringLiteral("[Hızlı Arama]->{ABC} ")}, {QStringLiteral("SONUC"), 3},
                {QStringLiteral("AKTIFSURE"), 1.5}});
    // ZAMANI was left out of the insert, so its non-empty value has to be filled in on the
    // database side.
    EXPECT_FALSE(deger(QStringLiteral("SELECT ZAMANI FROM TB_ARAMA")).isEmpty());
}

} // namespace
