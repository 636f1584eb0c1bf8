// The search engine against a plain scan over the same folded texts, on a generated company that
// is changed after the engine was loaded: the same rows, in the same order, the same count.
#include "companydb/AramaMotoru.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Same customer account as the catalogue tests.
const QString Musteri = QStringLiteral("120.01.001");

// Only the filters the plain scan reproduces: text, brand, main group and stock state, with " "
// meaning any.
struct Kriter
{
    QString metin, marka, anaGrup;
    QString durum = QStringLiteral(" ");
};

// Rows in order plus the TOPLAM_KAYIT count; toplam stays 0 when no row comes back.
struct Sonuc
{
    QStringList kodlar;
    qint64 toplam = 0;
};

class AramaTarama : public ::testing::Test
{
protected:
    // Each test gets its own 6000-item company in its own directory; m_dir is declared before
    // m_db, so the connection is destroyed first.
    void SetUp() override
    {
        m_db = CompanyDb::openEmbedded(m_dir.filePath(QStringLiteral("tarama.db")));
        CompanyDb::seed(*m_db, 6000);
    }
    // Runs after every test, so the next test starts without the engine state this one loaded.
    void TearDown() override { Arama::motorlariBirak(); }

    Sonuc ara(const Kriter &k)
    {
        TQuery q(*m_db);
        q.setSql(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
        q.setParam(QStringLiteral("METIN"), k.metin);
        q.setParam(QStringLiteral("MARKA"), k.marka);
        q.setParam(QStringLiteral("CARIKOD"), Musteri);
        q.setParam(QStringLiteral("ANAGRUP"), k.anaGrup);
        // Filters the scan does not model are sent empty.
        for (const char *p : {"ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL", "TAMAMLAYICI"})
            q.setParam(QString::fromLatin1(p), QString());
        q.setParam(QStringLiteral("STOKDURUM"), k.durum);
        q.setParam(QStringLiteral("KMP"), false);
        q.setParam(QStringLiteral("YENI"), false);
        q.setParam(QStringLiteral("ISPLASIYER"), false);
        const TRecordSet r = q.open();
        Sonuc s;
        for (int i = 0; i < r.recordCount(); ++i)
            s.kodlar << r.cell(i, r.fieldIndex(QStringLiteral("stok_kodu"))).toString();
        if (r.recordCount() > 0)
            s.toplam = r.cell(0, r.fieldIndex(QStringLiteral("TOPLAM_KAYIT"))).toLongLong();
        return s;
    }

    // The documented rule, item by item: every word (or one of its corrections) in the item's
    // folded code|maker code|OEM numbers|name; the whole text equal to the code or to a number
    // first, then codes it begins, then the rest, each in id order; the first 1,000 and a count.
    Sonuc duzTarama(const Kriter &k)
    {
        // tb_robot pairs wrong spellings with the correct word: y_kelime may hold several, split
        // on commas, semicolons, slashes and blanks, each folded and mapped to the folded
        // d_kelime; a spelling that folds to the correct word itself is dropped, and the multimap
        // keeps every correction of one spelling.
        std::multimap<std::string, std::string> duzeltme;
        const TRecordSet robot = openQuery(*m_db, QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot"));
        for (int i = 0; i < robot.recordCount(); ++i)
            for (const QString &y : robot.cell(i, 1).toString().split(QRegularExpression(QStringLiteral("[,;/\\s]+")),
                                                                     Qt::SkipEmptyParts))
                if (Arama::normal(y) != Arama::normal(robot.cell(i, 0).toString()))
                    duzeltme.emplace(Arama::normal(y), Arama::normal(robot.cell(i, 0).toString()));
        std::vector<std::vector<std::string>> kelimeler;
        std::string butun;
        // Words split on whitespace; one that folds to nothing is neither a condition nor part of
        // butun, the folded words joined with no separator, which the exact and prefix ranks
        // compare against.
        for (const QString &w : k.metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const std::string n = Arama::normal(w);
            if (n.empty())
                continue;
            std::vector<std::string> secenek{n};
            for (auto [a, b] = duzeltme.equal_range(n); a != b; ++a)
                secenek.push_back(a->second);
            kelimeler.push_back(secenek);
            butun += n;
        }
        std::map<QString, QStringList> oemler;
        const TRecordSet o = openQuery(*m_db, QStringLiteral("SELECT STOK_KODU, OEM_KODU FROM TB_STOKOEM"));
        for (int i = 0; i < o.recordCount(); ++i)
            oemler[o.cell(i, 0).toString().toUpper()] << o.cell(i, 1).toString();
        const TRecordSet s = openQuery(
            *m_db, QStringLiteral("SELECT STOK_KODU, URETICI_KODU, STOK_ADI, MARKA, GRUP_KODU, STOK_DURUM FROM TB_STOKSABIT "
                                  "ORDER BY ID"));
        std::array<QStringList, 3> gruplar;
        qint64 toplam = 0;
        // A trailing % is dropped and the rest compared as a prefix: FRN% keeps groups starting
        // with FRN.
        const QString anaGrup = k.anaGrup.endsWith(QLatin1Char('%')) ? k.anaGrup.chopped(1) : k.anaGrup;
        for (int i = 0; i < s.recordCount(); ++i) {
            const QString kod = s.cell(i, 0).toString();
            // Brand is compared without case; only S1 narrows the stock state, any other value
            // including " " lets every state through.
            if ((!k.marka.isEmpty() && s.cell(i, 3).toString().toUpper() != k.marka.toUpper()) ||
                (!anaGrup.isEmpty() && !s.cell(i, 4).toString().toUpper().startsWith(anaGrup.toUpper())) ||
                (k.durum == QStringLiteral("S1") && s.cell(i, 5).toString() != QStringLiteral("1VAR")))
                continue;
            // Fields in order: code, maker code, each OEM number, name; joined by '|', so as long
            // as folded text holds no '|', a word is sought inside one field at a time.
            std::vector<std::string> alanlar{Arama::normal(kod), Arama::normal(s.cell(i, 1).toString())};
            for (const QString &oem : oemler[kod.toUpper()])
                alanlar.push_back(Arama::normal(oem));
            alanlar.push_back(Arama::normal(s.cell(i, 2).toString()));
            std::string metin;
            for (const std::string &a : alanlar)
                metin += (metin.empty() ? "" : "|") + a;
            bool uyar = true;
            // Every word must match, through itself or any of its corrections.
            for (const auto &secenek : kelimeler) {
                bool biri = false;
                for (const std::string &w : secenek)
                    biri = biri || metin.find(w) != std::string::npos;
                uyar = uyar && biri;
            }
            if (!uyar)
                continue;
            // Counted before the cut to EnFazlaSatir, so the total can exceed the rows returned.
            ++toplam;
            int grup = 2;
            if (!butun.empty()) {
                bool tam = alanlar.front() == butun;
                // Exact rank compares the whole text with the code and with fields 1 to size − 2,
                // the maker code and OEM numbers but never the name; with two OEM numbers size is
                // 5 and a runs 1, 2, 3.
                for (std::size_t a = 1; a + 1 < alanlar.size(); ++a)
                    tam = tam || alanlar[a] == butun;
                // Otherwise rank 1 if the code starts with the text, else 2; an empty text leaves
                // every row in rank 2, which is plain id order.
                grup = tam ? 0 : alanlar.front().rfind(butun, 0) == 0 ? 1 : 2;
            }
            gruplar[std::size_t(grup)] << kod;
        }
        Sonuc r;
        // Rows were read in id order, so each rank stays in id order after concatenation.
        r.kodlar = gruplar[0] + gruplar[1] + gruplar[2];
        r.kodlar = r.kodlar.mid(0, Arama::EnFazlaSatir);
        // Mirrors the engine side, where the count comes from a row that exists.
        r.toplam = r.kodlar.isEmpty() ? 0 : toplam;
        return r;
    }

    void karsilastir(const char *asama)
    {
        // Most common brand, ties broken by name so the choice is fixed; it is fetched per stage,
        // and degistir moves items 100 to 140 to one brand, so the brand may differ after the
        // change.
        const QString marka = openQuery(*m_db, QStringLiteral("SELECT MARKA FROM TB_STOKSABIT GROUP BY MARKA "
                                                              "ORDER BY COUNT(*) DESC, MARKA LIMIT 1"))
                                  .cell(0, 0)
                                  .toString();
        // Positional: text, brand, main group, stock state.
        const Kriter kriterler[] = {
            {QStringLiteral("FİLTRE")},             // common: the scan
            {QStringLiteral("ÖN")},                 // two letters
            {QStringLiteral("k")},                  // one letter, also code prefixes
            {QStringLiteral("zqxwv")},              // only in added items
            {QStringLiteral("QWERTY ön")},          // a renamed item, two words
            {QStringLiteral("55-ZZ 901")},          // an added OEM number, typed with separators
            {QStringLiteral("YENİ-KOD")},           // a renamed code: prefix
            {QStringLiteral("balta")},              // a misspelling and its correction
            {QString(), marka},                     // filter only
            {QStringLiteral("disk"), marka, QStringLiteral("FRN%")},
            {QStringLiteral("fren"), QString(), QString(), QStringLiteral("S1")},
            {QStringLiteral("SİLİNECEK")},          // deleted items
        };
        for (const Kriter &k : kriterler) {
            // The scan rereads every table on each call, so it always sees the current data.
            const Sonuc motor = ara(k), duz = duzTarama(k);
            EXPECT_EQ(motor.kodlar, duz.kodlar) << asama << ": " << k.metin.toStdString() << " " << k.marka.toStdString();
            EXPECT_EQ(motor.toplam, duz.toplam) << asama << ": " << k.metin.toStdString();
        }
    }

    // Edits made while the engine holds the loaded company: inserts, a rename, a changed code,
    // deletes, OEM numbers added and removed, and a brand change.
    void degistir()
    {
        const auto sql = [this](const char *s) { executeSql(*m_db, QString::fromUtf8(s)); };
        sql("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU, STOK_DURUM) "
            "SELECT 'ZZZ-90001-A', 'ZQXWV ÖN FİLTRE', 'ZQ 1', MARKA, GRUP_KODU, STOK_DURUM FROM TB_STOKSABIT WHERE ID = 5");
        // A code in the middle of the code order with an id at the end.
        sql("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU, STOK_DURUM) "
            "SELECT 'FLT-00000-Q', 'ZQXWV DİSK', '', MARKA, 'FRN', '1VAR' FROM TB_STOKSABIT WHERE ID = 6");
        // Stored with spaces, searched as "55-ZZ 901".
        sql("INSERT INTO TB_STOKOEM (STOK_KODU, SIRA, OEM_KODU) VALUES ('ZZZ-90001-A', 1, '55 ZZ 901')");
        sql("UPDATE TB_STOKSABIT SET STOK_ADI = 'ÖN FİLTRE QWERTY' WHERE ID = 50");
        sql("UPDATE TB_STOKSABIT SET STOK_KODU = 'YENI-KOD-1' WHERE ID = 60");
        sql("UPDATE TB_STOKSABIT SET STOK_ADI = 'SİLİNECEK KALEM' WHERE ID IN (70, 71)");
        ara(Kriter{QStringLiteral("SİLİNECEK")}); // the engine takes these in before they go
        // Once deleted, SİLİNECEK must find nothing on either side.
        sql("DELETE FROM TB_STOKSABIT WHERE ID IN (70, 71)");
        // Deletes by an id computed near the end of the id range.
        sql("DELETE FROM TB_STOKSABIT WHERE ID = (SELECT MAX(ID) - 2 FROM TB_STOKSABIT)");
        sql("INSERT INTO TB_STOKOEM (STOK_KODU, SIRA, OEM_KODU) SELECT STOK_KODU, 9, 'ZQXWV 77' FROM TB_STOKSABIT WHERE ID = 80");
        // Every OEM number of item 90 goes.
        sql("DELETE FROM TB_STOKOEM WHERE STOK_KODU = (SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = 90)");
        // Items 100 to 140 take item 5's brand.
        sql("UPDATE TB_STOKSABIT SET MARKA = (SELECT MARKA FROM TB_STOKSABIT WHERE ID = 5) WHERE ID BETWEEN 100 AND 140");
    }

    qint64 sayi(const QString &sql) { return openQuery(*m_db, sql).cell(0, 0).toLongLong(); }

    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> m_db;
};

} // namespace

TEST_F(AramaTarama, ChangedCompanyGivesThePlainScansRowsInOrder)
{
    // First stage: the engine has just loaded the untouched company.
    karsilastir("yüklenmiş");
    degistir();
    karsilastir("bellekte değişmiş");

    // A new client: the stored arrays plus the items logged since.
    Arama::motorlariBirak();
    // The edits made since loading sit in TB_ARAMA_DEGISEN.
    EXPECT_GT(sayi(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA_DEGISEN")), 0);
    karsilastir("dosyadan, günlükle");

    // Many changes: the stored arrays are written again and the log emptied.
    executeSql(*m_db, QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = STOK_ADI || ' EK' WHERE ID % 2 = 0"));
    karsilastir("çok değişiklik");
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA_DEGISEN")), 0);
    Arama::motorlariBirak();
    karsilastir("yeniden yazılmış dosyadan");
}

TEST_F(AramaTarama, DamagedStoredArraysAreBuiltAgainFromTheTables)
{
    const Sonuc once = ara(Kriter{QStringLiteral("FİLTRE")});
    Arama::motorlariBirak();
    // The YUVA blob is replaced by two bytes, which cannot be a whole stored array.
    executeSql(*m_db, QStringLiteral("UPDATE TB_ARAMA_PAKET SET VERI = X'0102' WHERE AD = 'YUVA'"));
    const Sonuc sonra = ara(Kriter{QStringLiteral("FİLTRE")});
    // The next search must rebuild from the tables and return the same rows and count.
    EXPECT_EQ(sonra.kodlar, once.kodlar);
    EXPECT_EQ(sonra.toplam, once.toplam);
    // Written again, whole.
    EXPECT_GT(sayi(QStringLiteral("SELECT LENGTH(VERI) FROM TB_ARAMA_PAKET WHERE AD = 'YUVA'")), 2);
}
