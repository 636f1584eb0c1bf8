// Per-user column settings: the switches on the result grid, the "Ayarlar" dialog and its save.
#include "DemoSirket.h"
#include "session/TBildirim.h"
#include "session/TProgramUser.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TKolonAyar.h"
#include "server/Query.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A field counts as shown only when the model gives it a visible column index; any negative index
// reads as hidden, whatever the reason.
bool gorunur(const TGridModel &m, const QString &alan) { return m.visibleColumnOf(alan) >= 0; }

// Searches all columns, hidden ones included, so a caption written onto a hidden column can still
// be checked; the marker returned for a missing field keeps a mistyped field name from passing as
// an empty caption.
QString baslik(const TGridModel &m, const QString &alan)
{
    for (const TGridColumn &c : m.columns())
        if (c.field == alan)
            return c.caption;
    return QStringLiteral("<yok>");
}

// Every switch shown, then the given ones overridden.
TKolonAyarlari ayar(std::initializer_list<std::pair<const char *, int>> degerler, const QString &b = QStringLiteral("NET"))
{
    TKolonAyarlari a;
    // bulundu marks the settings as coming from a real row; the tests for a user without a row
    // expect it false.
    a.bulundu = true;
    a.baslik = b;
    // Every switch starts at 1 so a test names only the switches it is about; the second loop's
    // insert replaces the value for the same key, so {"kl_isk3", 0} turns just that switch off.
    for (const TKolonAnahtari &k : kolonAnahtarlari())
        a.deger.insert(QString::fromLatin1(k.kolon), 1);
    for (const auto &[k, d] : degerler)
        a.deger.insert(QString::fromLatin1(k), d);
    return a;
}

TEST(KolonAyarUygula, AnahtarDegerleriGorunurluguBelirler)
{
    // 0 and 2 hide, 1 and any other value show.
    const struct
    {
        int deger;
        bool gorunur;
    } durumlar[] = {{0, false}, {1, true}, {2, false}, {5, true}};
    // Each value gets a fresh model so one case's hiding cannot carry into the next, and three
    // switches tied to different fields are driven with the same value.
    for (const auto &d : durumlar) {
        TAramaGridModel m;
        kolonAyarlariniUygula(m, ayar({{"kl_isk3", d.deger}, {"kl_dovizfiat", d.deger}, {"kl_stok_kodu", d.deger}}));
        EXPECT_EQ(gorunur(m, QStringLiteral("oran3")), d.gorunur) << d.deger;
        EXPECT_EQ(gorunur(m, QStringLiteral("DOV_FIAT")), d.gorunur) << d.deger;
        EXPECT_EQ(gorunur(m, QStringLiteral("stok_kodu")), d.gorunur) << d.deger;
        // Neighbours and switchless columns are untouched.
        EXPECT_TRUE(gorunur(m, QStringLiteral("oran2")));
        // These two start hidden in a fresh model and stay hidden even though ayar sets every
        // switch to 1.
        EXPECT_FALSE(gorunur(m, QStringLiteral("br2_payda")));
        EXPECT_FALSE(gorunur(m, QStringLiteral("stok_bakiye1")));
    }
}

TEST(KolonAyarUygula, StokDurumuSutunSayisinaGoreVeBaslikGizliykenDeYazilir)
{
    // sayi is how many stock-status columns to show: with the switch at 1, {1, 2} shows stok_durum
    // and stok_durum1 and leaves stok_durum2 hidden, while a switch of 0 or 2 hides all three
    // whatever the count.
    const struct
    {
        int deger, sayi;
        bool d0, d1, d2;
    } durumlar[] = {
        {1, 1, true, false, false}, // a count of 1 leaves the others as the grid had them
        {1, 2, true, true, false},
        {1, 3, true, true, true},
        {0, 3, false, false, false},
        {2, 1, false, false, false},
    };
    for (const auto &d : durumlar) {
        TAramaGridModel m;
        kolonAyarlariniUygula(m, ayar({{"kl_stok_durumu", d.deger}}), d.sayi);
        EXPECT_EQ(gorunur(m, QStringLiteral("stok_durum")), d.d0) << d.deger << "/" << d.sayi;
        EXPECT_EQ(gorunur(m, QStringLiteral("stok_durum1")), d.d1) << d.deger << "/" << d.sayi;
        EXPECT_EQ(gorunur(m, QStringLiteral("stok_durum2")), d.d2) << d.deger << "/" << d.sayi;
    }
    // Shown with one column does not hide a second column the profile had shown.
    TAramaGridModel m;
    m.setColumnVisible(QStringLiteral("stok_durum1"), true);
    // ayar({}) keeps every switch at 1, so stok_durum stays shown and the extra column that was
    // already visible keeps its state.
    kolonAyarlariniUygula(m, ayar({}), 1);
    EXPECT_TRUE(gorunur(m, QStringLiteral("stok_durum1")));

    // Caption of the your-price column, also while hidden, and empty when empty.
    kolonAyarlariniUygula(m, ayar({{"kl_sizin_fiyatiniz", 0}}, QStringLiteral("BAYİ FİYATI")));
    EXPECT_FALSE(gorunur(m, QStringLiteral("sizin_fiat")));
    EXPECT_EQ(baslik(m, QStringLiteral("sizin_fiat")), QStringLiteral("BAYİ FİYATI"));
    kolonAyarlariniUygula(m, ayar({{"kl_sizin_fiyatiniz", 1}}, QString()));
    EXPECT_TRUE(gorunur(m, QStringLiteral("sizin_fiat")));
    EXPECT_EQ(baslik(m, QStringLiteral("sizin_fiat")), QString());
    // The grid shows the empty caption, not the field's name.
    EXPECT_EQ(m.headerData(m.visibleColumnOf(QStringLiteral("sizin_fiat")), Qt::Horizontal).toString(), QString());
}

TEST(KolonAyarUygula, IskontoGruplari)
{
    // By these cases kl_isk1..kl_isk3 decide group 1 and kl_isk4..kl_isk7 group 2, and a group
    // stays shown while any of its switches shows: (0, 2, 0) hides group 1, while kl_isk6 at 1
    // alone keeps group 2 shown.
    const TKolonAyarlari birKapali = ayar({{"kl_isk1", 0}, {"kl_isk2", 2}, {"kl_isk3", 0}});
    EXPECT_FALSE(birKapali.iskGrubu1Gorunur());
    EXPECT_TRUE(birKapali.iskGrubu2Gorunur());
    const TKolonAyarlari ikiAcik = ayar({{"kl_isk4", 0}, {"kl_isk5", 0}, {"kl_isk6", 1}, {"kl_isk7", 0}});
    EXPECT_TRUE(ikiAcik.iskGrubu1Gorunur());
    EXPECT_TRUE(ikiAcik.iskGrubu2Gorunur());
}

// Each test copies the demo company into its own temporary directory, so one test's writes never
// reach another.
class KolonAyar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString f = m_dir.filePath(QStringLiteral("kolon.db"));
        // If the copy fails, the ASSERT ends the test before any query runs on a missing file.
        ASSERT_TRUE(demoSirketKopyala(f));
        m_db = CompanyDb::openEmbedded(f);
        m_bayi.CariKodu = openQuery(*m_db, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1"))
                              .cell(0, 0)
                              .toString();
        executeSql(*m_db, QStringLiteral("INSERT INTO TB_PLASIYER (PLASIYER_GIRIS_KODU) VALUES ('PLS01')"));
        // With Plasiyermi "E", temsilciMi() sends deger and yaz to TB_PLASIYER by login code.
        // Giving the representative the dealer's account code means a lookup that went by CariKodu
        // would return the dealer's values and fail the checks.
        m_temsilci.Plasiyermi = QStringLiteral("E");
        m_temsilci.KullaniciKodu = QStringLiteral("PLS01");
        m_temsilci.CariKodu = m_bayi.CariKodu; // must not pick the dealer row
    }
    // Reads one settings column from the user's own row. The column name is pasted into the SQL
    // text, so only the fixed names the tests pass go in; the key is bound as :k.
    int deger(const TProgramUser &u, const char *kolon)
    {
        const QString sql = u.temsilciMi()
                                ? QStringLiteral("SELECT %1 FROM TB_PLASIYER WHERE PLASIYER_GIRIS_KODU=:k")
                                : QStringLiteral("SELECT %1 FROM TB_CARISABIT WHERE CARI_KOD=:k");
        return openQuery(*m_db, sql.arg(QLatin1String(kolon)),
                         {{QStringLiteral("k"), u.temsilciMi() ? u.KullaniciKodu : u.CariKodu}})
            .cell(0, 0)
            .toInt();
    }
    // Writes into the same row deger reads, so a test can set a stored state before the dialog
    // opens.
    void yaz(const TProgramUser &u, const char *kolon, const QVariant &v)
    {
        const QString sql = u.temsilciMi() ? QStringLiteral("UPDATE TB_PLASIYER SET %1=:v WHERE PLASIYER_GIRIS_KODU=:k")
                                           : QStringLiteral("UPDATE TB_CARISABIT SET %1=:v WHERE CARI_KOD=:k");
        executeSql(*m_db, sql.arg(QLatin1String(kolon)),
                   {{QStringLiteral("v"), v}, {QStringLiteral("k"), u.temsilciMi() ? u.KullaniciKodu : u.CariKodu}});
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TConnection> m_db;
    TProgramUser m_bayi;
    TProgramUser m_temsilci;
};

TEST_F(KolonAyar, SatirKullaniciTuruneGoreOkunur)
{
    // Dealer defaults hide the balance, the representative's show it.
    TAramaGridModel m;
    const TKolonAyarlari b = GetGridValues(*m_db, m_bayi, m);
    EXPECT_TRUE(b.bulundu);
    EXPECT_FALSE(gorunur(m, QStringLiteral("stok_bakiye")));
    EXPECT_EQ(baslik(m, QStringLiteral("sizin_fiat")), QStringLiteral("SATIŞ FİYATINIZ"));
    // Reading into the same model must turn stok_bakiye back on after the dealer's read hid it, so
    // a read sets visibility rather than only hiding.
    GetGridValues(*m_db, m_temsilci, m);
    EXPECT_TRUE(gorunur(m, QStringLiteral("stok_bakiye")));

    // A quote in the code stays a value.
    TProgramUser yok;
    // The value carries a quote and an OR clause; expecting bulundu false shows the code is
    // matched as one whole value and not read as SQL, and the checks below pin the no-row state:
    // switched fields hidden, stock status hidden and an empty caption.
    yok.CariKodu = QStringLiteral("X' OR '1'='1");
    const TKolonAyarlari a = GetGridValues(*m_db, yok, m);
    EXPECT_FALSE(a.bulundu);
    // A switch with an empty alan has no grid field and is skipped.
    for (const TKolonAnahtari &k : kolonAnahtarlari())
        if (*k.alan)
            EXPECT_FALSE(gorunur(m, QString::fromLatin1(k.alan))) << k.kolon;
    EXPECT_FALSE(gorunur(m, QStringLiteral("stok_durum")));
    EXPECT_EQ(baslik(m, QStringLiteral("sizin_fiat")), QString());
}

TEST_F(KolonAyar, PencereIkiyiSunmazVeKaydederkenKorur)
{
    for (const TProgramUser *u : {&m_bayi, &m_temsilci}) {
        // 2 hides the dialog row for that switch, 7 is a value the dialog does not know, and
        // kl_carpan is never touched in the dialog but must come back unchanged after the save.
        yaz(*u, "kl_isk3", 2);
        yaz(*u, "kl_marka", 0);
        yaz(*u, "kl_rafkodu", 7);
        yaz(*u, "kl_carpan", 1.2345);
        // The list supplies captions: the non-empty first entry replaces the kl_isk1 label, while
        // the empty second entry leaves kl_isk2 with its default "İsk 2".
        TfrmKolonAyar f(*m_db, *u, {QStringLiteral("Bayi İsk."), QString()});
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ayarlar"));
        EXPECT_EQ(f.satir(QStringLiteral("kl_isk1"))->text(), QStringLiteral("Bayi İsk."));
        EXPECT_EQ(f.satir(QStringLiteral("kl_isk2"))->text(), QStringLiteral("İsk 2"));
        EXPECT_TRUE(f.satir(QStringLiteral("kl_isk3"))->isHidden());
        EXPECT_FALSE(f.satir(QStringLiteral("kl_marka"))->isHidden());
        EXPECT_EQ(f.satir(QStringLiteral("kl_marka"))->checkState(), Qt::Unchecked);
        EXPECT_EQ(f.satir(QStringLiteral("kl_stok_kodu"))->checkState(), Qt::Checked);
        // An unknown value leaves the row as it starts.
        EXPECT_EQ(f.satir(QStringLiteral("kl_rafkodu"))->checkState(), Qt::PartiallyChecked);

        f.satir(QStringLiteral("kl_marka"))->setChecked(true);
        f.satir(QStringLiteral("kl_stok_kodu"))->setChecked(false);
        // The title holds a quote so the check below shows it is stored as typed.
        f.edtBaslik->setText(QStringLiteral("O'NUN FİYATI"));
        f.kaydet();
        EXPECT_EQ(f.result(), QDialog::Accepted);

        // After the save, the hidden switch keeps its 2, the toggled rows become 1 and 0, an
        // untouched checked row stays 1, and the unknown 7 comes back as 2, the value of a
        // partially checked row.
        EXPECT_EQ(deger(*u, "kl_isk3"), 2);
        EXPECT_EQ(deger(*u, "kl_marka"), 1);
        EXPECT_EQ(deger(*u, "kl_stok_kodu"), 0);
        EXPECT_EQ(deger(*u, "kl_isk1"), 1);
        EXPECT_EQ(deger(*u, "kl_rafkodu"), 2);
        const TKolonAyarlari a = kolonAyarlariniOku(*m_db, *u);
        EXPECT_EQ(a.baslik, QStringLiteral("O'NUN FİYATI"));
        EXPECT_DOUBLE_EQ(a.carpan, 1.2345);
    }
    // Each save touched only its own row.
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE KL_STOK_KODU=0")).cell(0, 0).toInt(), 1);
}

TEST_F(KolonAyar, SatiriOlmayanKullanicidaPencereBaslangicDurumundaKalirKayitYazmaz)
{
    // A representative with no row: every check box is shown and partially checked, and the save
    // must leave no row holding the partial value 2 in either table.
    TProgramUser yok;
    yok.Plasiyermi = QStringLiteral("E");
    yok.KullaniciKodu = QStringLiteral("YOK");
    TfrmKolonAyar f(*m_db, yok);
    for (const TKolonAnahtari &k : kolonAnahtarlari()) {
        QCheckBox *c = f.satir(QString::fromLatin1(k.kolon));
        EXPECT_FALSE(c->isHidden());
        EXPECT_EQ(c->checkState(), Qt::PartiallyChecked);
    }
    f.kaydet();
    // The untouched rows would have been written as 2 everywhere.
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT COUNT(*) FROM TB_PLASIYER WHERE KL_ISK1=2")).cell(0, 0).toInt(), 0);
    EXPECT_EQ(openQuery(*m_db, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE KL_ISK1=2")).cell(0, 0).toInt(), 0);
}

TEST_F(KolonAyar, SayfaBildirimleUygularVeMenudenAcar)
{
    // The page answers the kolonAyarlariIstendi notification by reading the settings, applying
    // them to its grid and passing them on through kolonAyarlariOkundu.
    TAramaSayfasi sayfa;
    sayfa.kur(*m_db, m_bayi, QStringLiteral("Pirendo"));
    // These writes come after kur, so the checks below pass only if the notification triggers a
    // fresh read.
    yaz(m_bayi, "kl_isk1", 0);
    yaz(m_bayi, "kl_isk2", 2);
    yaz(m_bayi, "kl_isk3", 0);
    // The other lists the settings control get the same row, read once.
    QList<TKolonAyarlari> okunan;
    QObject::connect(&sayfa, &TAramaSayfasi::kolonAyarlariOkundu,
                     [&okunan](const TKolonAyarlari &a) { okunan.append(a); });
    Q_EMIT TBildirim::ornek().kolonAyarlariIstendi();
    ASSERT_EQ(okunan.size(), 1);
    EXPECT_EQ(okunan[0].degeri(QStringLiteral("kl_isk2")), 2);
    // oran1 and oran2 follow the written 0 and 2, and stok_bakiye stays hidden as under the dealer
    // defaults in SatirKullaniciTuruneGoreOkunur.
    EXPECT_FALSE(gorunur(*sayfa.grdAramaModel, QStringLiteral("oran1")));
    EXPECT_FALSE(gorunur(*sayfa.grdAramaModel, QStringLiteral("oran2")));
    EXPECT_TRUE(gorunur(*sayfa.grdAramaModel, QStringLiteral("oran4")));
    EXPECT_FALSE(gorunur(*sayfa.grdAramaModel, QStringLiteral("stok_bakiye")));
    // The search menu must offer "Alan Ayarları" to open the dialog.
    bool var = false;
    for (QAction *a : sayfa.mnuArama->actions())
        var = var || a->text() == QStringLiteral("Alan Ayarları");
    EXPECT_TRUE(var);
}

} // namespace
