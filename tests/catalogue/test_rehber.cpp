/*
 * Tests the lookup dialogs against an embedded company database seeded once for the whole suite.
 * rehberSorgusu turns a lookup definition, the typed field texts and a restriction into SQL plus
 * named parameters, and the fixture's ara runs that pair through TQuery, so most tests check rows
 * the way the dialog fetches them. The dialog tests build forms with TRehber::RehberOlustur or go
 * through the modal path of RehberCreate, driving the modal from a zero-delay timer.
 * TKayitliEtkilesim supplies file choices and collects the messages the dialog would show. Since
 * the database is shared, rows written by one test stay visible to the tests after it.
 */
#include "catalogue/TBaseRehberForm.h"
#include "catalogue/TRehber.h"
#include "catalogue/TRehberTanim.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include "server/SqlText.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Dolu = QList<QPair<QString, QString>>;

// Every lookup kind, so the source test runs each one; a kind missing here is not covered by it.
constexpr TRehberListType TumTurler[] = {
    TRehberListType::rbCari,          TRehberListType::rbStok,           TRehberListType::rbPlsAcikSepet,
    TRehberListType::rbTumAcikSepet,  TRehberListType::rbMusteriAcikSepet, TRehberListType::rbBekleyenSip,
    TRehberListType::rbMusteriSiparis, TRehberListType::rbMuadil,        TRehberListType::rbTamamlayici,
    TRehberListType::rbMusteri};

TEST(RehberSorgusu, TypedTextsAreFoldedAndBoundFieldsJoinedWithAndRestrictionAppended)
{
    const TRehberTanim stok = rehberTanimi(TRehberListType::rbStok);
    // The empty stok_kodu text adds no condition; each filled field adds one LIKE line in the
    // given order, numbered P1, P2 from the filled fields only. The quote and semicolon in
    // MUADIL_GRUP stay inside the parameter, while the restriction lines are copied as they are,
    // after the conditions and before the ORDER BY.
    const TRehberSorgu s = rehberSorgusu(stok, {{"stok_kodu", ""}, {"stok_adi", "şaft"}, {"MUADIL_GRUP", "O'B; --"}},
                                         "and a=1\nAND b=" + SqlText::quote("x'y"));
    EXPECT_EQ(s.sql,
              "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP from vw_liste where 1=1\n"
              " and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange(:P1,'')\n"
              " and dbo.af_EngChange(MUADIL_GRUP,'') LIKE dbo.af_EngChange(:P2,'')\n"
              "and a=1\n"
              "AND b=N'x''y'\n"
              " ORDER BY stok_kodu");
    ASSERT_EQ(s.parametreler.size(), 2);
    EXPECT_EQ(s.parametreler[0].first, "P1");
    EXPECT_EQ(s.parametreler[0].second.toString(), QString::fromUtf8("%Þaft%"));
    EXPECT_EQ(s.parametreler[1].first, "P2");
    // The value is wrapped in % on both sides for a contains match and otherwise kept as typed.
    EXPECT_EQ(s.parametreler[1].second.toString(), "%O'B; --%");

    // No field filled: the whole source, restriction and sort only.
    const TRehberSorgu bos = rehberSorgusu(rehberTanimi(TRehberListType::rbTamamlayici), {{"ACIKLAMA", ""}}, {});
    // WHERE 1=1 lets every condition and restriction line begin with AND whether or not another
    // came before it.
    EXPECT_EQ(bos.sql, "select TAMAMLAYICI_ID,ACIKLAMA from TB_TAMAMLAYICI_URUN WHERE 1=1\n ORDER BY TAMAMLAYICI_ID");
    EXPECT_TRUE(bos.parametreler.isEmpty());
}

class Rehber : public ::testing::Test
{
protected:
    // Opening and seeding happen once per suite; the raw pointers live until TearDownTestSuite.
    static void SetUpTestSuite()
    {
        dizin = new QTemporaryDir;
        // release() takes the connection out of its unique_ptr, so TearDownTestSuite must delete
        // it.
        conn = CompanyDb::openEmbedded(dizin->filePath(QStringLiteral("sirket.db"))).release();
        CompanyDb::seed(*conn, CompanyDb::TestStockItems);
    }
    static void TearDownTestSuite()
    {
        // The connection goes before the directory that holds its file.
        delete conn;
        delete dizin;
        conn = nullptr;
        dizin = nullptr;
    }
    // Clears the hook set by TheTestHookAnswersInsteadOfTheDialog so later RehberCreate calls open
    // the real dialog.
    void TearDown() override { TRehber::setSecici({}); }

    // Builds the lookup query, binds every parameter by name and opens it, as the dialog does.
    static TRecordSet ara(TRehberListType tur, const Dolu &dolu, const QString &kisit = {})
    {
        const TRehberSorgu s = rehberSorgusu(rehberTanimi(tur), dolu, kisit);
        TQuery q(*conn);
        q.setSql(s.sql);
        for (const auto &[ad, deger] : s.parametreler)
            q.setParam(ad, deger);
        return q.open();
    }
    // Collects one field from every row, starting at the first row whatever the cursor position.
    static QStringList sutun(TRecordSet r, const QString &alan)
    {
        QStringList l;
        for (r.first(); !r.eof(); r.next())
            l.append(r.asString(alan));
        return l;
    }
    // The first field of the first row, or an empty string when nothing comes back.
    static QString tekDeger(const QString &sql)
    {
        TRecordSet r = openQuery(*conn, sql);
        return r.isEmpty() ? QString() : r.asString(r.fieldName(0));
    }

    static QTemporaryDir *dizin;
    static TConnection *conn;
};

QTemporaryDir *Rehber::dizin = nullptr;
TConnection *Rehber::conn = nullptr;

TEST_F(Rehber, EveryKindsSourceHasItsFieldsAndSearchesEveryColumn)
{
    for (TRehberListType tur : TumTurler) {
        SCOPED_TRACE(int(tur));
        const TRehberTanim t = rehberTanimi(tur);
        Dolu hepsi;
        for (const TRehberAlan &a : t.alanlar)
            hepsi.append({a.ad, QStringLiteral("1")});
        for (const Dolu &dolu : {Dolu{}, hepsi}) {
            TRecordSet r;
            // Each kind runs with no field filled and with every field filled; ASSERT_NO_THROW
            // catches a source or column name the database rejects, and the result must carry
            // every defined field and the return field.
            ASSERT_NO_THROW(r = ara(tur, dolu));
            for (const TRehberAlan &a : t.alanlar)
                EXPECT_TRUE(r.hasField(a.ad)) << a.ad.toStdString();
            EXPECT_TRUE(r.hasField(t.returnField));
        }
    }
}

// af_EngChange is the fold on both sides of every LIKE: the Turkish letters and their alternate
// forms fold to plain uppercase letters, other characters pass through uppercased, and NULL stays
// NULL.
TEST_F(Rehber, EngChangeMakesTurkishFoldedAndPlainLettersOneForm)
{
    const struct
    {
        const char *girdi, *beklenen;
    } durumlar[] = {
        {"şŞıİğĞüÜöÖçÇ", "SSIIGGUUOOCC"},
        {"þÞýÝðÐ", "SSIIGG"},
        {"fren balatası 1.4", "FREN BALATASI 1.4"},
        {"ABS'li", "ABS'LI"},
    };
    for (const auto &d : durumlar) {
        TRecordSet r = openQuery(*conn, "SELECT dbo.af_EngChange(:T,'') AS S", {{"T", QString::fromUtf8(d.girdi)}});
        EXPECT_EQ(r.asString("S"), QString::fromUtf8(d.beklenen)) << d.girdi;
    }
    EXPECT_TRUE(openQuery(*conn, "SELECT dbo.af_EngChange(NULL,'') AS S").isNull("S"));
}

TEST_F(Rehber, AnApostropheInTheTypedTextFindsTheRow)
{
    // The apostrophe travels inside the parameter, so it needs no doubling; even a lone "'" finds
    // just row 6.
    for (const char *yazilan : {"abs'li", "ABS'Lİ", "'"}) {
        const TRecordSet r = ara(TRehberListType::rbTamamlayici, {{"ACIKLAMA", QString::fromUtf8(yazilan)}});
        EXPECT_EQ(sutun(r, "TAMAMLAYICI_ID"), QStringList{"6"}) << yazilan;
    }
}

TEST_F(Rehber, TurkishLettersMatchInEitherCase)
{
    // The expected count comes from a plain LIKE on the uppercase name, and ASSERT_GT stops the
    // test if the catalogue has no such item; every spelling, the one without Turkish letters
    // included, must find exactly those rows.
    const int sanziman = tekDeger("SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_ADI LIKE '%ŞANZIMAN%'").toInt();
    ASSERT_GT(sanziman, 0) << "the demo catalogue has no ŞANZIMAN item";
    for (const char *yazilan : {"şanzıman", "ŞANZIMAN", "Şanzıman", "sanziman"}) {
        const QStringList adlar = sutun(ara(TRehberListType::rbStok, {{"stok_adi", QString::fromUtf8(yazilan)}}), "stok_adi");
        EXPECT_EQ(adlar.size(), sanziman) << yazilan;
        for (const QString &ad : adlar)
            EXPECT_TRUE(ad.contains(QString::fromUtf8("ŞANZIMAN"))) << ad.toStdString();
    }

    const int sirket = tekDeger("SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_ISIM LIKE '%LTD. ŞTİ.%'").toInt();
    ASSERT_GT(sirket, 0);
    for (const char *yazilan : {"ltd. şti.", "LTD. ŞTİ."})
        EXPECT_EQ(ara(TRehberListType::rbCari, {{"cari_isim", QString::fromUtf8(yazilan)}}).recordCount(), sirket) << yazilan;
}

TEST_F(Rehber, RestrictionLinesAreAppendedInOrderAndBothApply)
{
    TRecordSet ilk = openQuery(*conn, "SELECT PLASIYER_KODU, IL FROM TB_CARISABIT ORDER BY CARI_KOD");
    const QString pls = ilk.asString("PLASIYER_KODU"), il = ilk.asString("IL");
    // Both conditions come from the first customer, so at least one row matches both.
    const QStringList kisit = {"AND PLASIYER_KODU = " + SqlText::quote(pls), "and IL = " + SqlText::quote(il)};

    // The form keeps the lines joined by newlines, and after a search its count must equal a
    // direct query with both conditions.
    const auto frm = TRehber::RehberOlustur(*conn, TRehberListType::rbCari, kisit);
    EXPECT_EQ(frm->fKisit, kisit.join('\n'));
    frm->btnBulClick();
    const TRecordSet r = frm->model()->recordSet();
    ASSERT_GT(r.recordCount(), 0);
    EXPECT_EQ(r.recordCount(),
              openQuery(*conn, "SELECT COUNT(*) AS N FROM TB_CARISABIT WHERE PLASIYER_KODU = :P AND IL = :I",
                        {{"P", pls}, {"I", il}})
                  .asInteger("N"));
    for (const QString &kod : sutun(r, "PLASIYER_KODU"))
        EXPECT_EQ(kod, pls);
    for (const QString &rIl : sutun(r, "il"))
        EXPECT_EQ(rIl, il);

    // The same-firm restriction of dealers with several accounts.
    const QString ayni = tekDeger("SELECT AYNICARI FROM TB_CARISABIT WHERE AYNICARI <> '' LIMIT 1");
    if (!ayni.isEmpty()) {
        const TRecordSet grup = ara(TRehberListType::rbMusteri, {}, "AND AYNICARI <> '' AND AYNICARI =" + SqlText::quote(ayni));
        EXPECT_EQ(QString::number(grup.recordCount()),
                  tekDeger("SELECT COUNT(*) FROM TB_CARISABIT WHERE AYNICARI = " + SqlText::quote(ayni)));
    }
}

TEST_F(Rehber, BasketAndOrderViewsGroupByCustomer)
{
    TRecordSet c = openQuery(*conn, "SELECT CARI_KOD, CARI_ISIM, PLASIYER_KODU FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 2");
    const QString a = c.asString("CARI_KOD");
    c.next();
    const QString b = c.asString("CARI_KOD"), bIsim = c.asString("CARI_ISIM"), bPls = c.asString("PLASIYER_KODU");
    // Customer a gets two lines from representative PTEST and b one line of its own, so each
    // grouped view shows one row per customer with the line count in KALEMADET: 2 for a, 1 for b.
    const QString sepet = "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu) VALUES (:C,:S,1,:E,:P)";
    executeSql(*conn, sepet, {{"C", a}, {"S", "X1"}, {"E", "E"}, {"P", "PTEST"}});
    executeSql(*conn, sepet, {{"C", a}, {"S", "X2"}, {"E", "E"}, {"P", "PTEST"}});
    executeSql(*conn, sepet, {{"C", b}, {"S", "X3"}, {"E", "H"}, {"P", ""}});

    TRecordSet pls = ara(TRehberListType::rbPlsAcikSepet, {}, "and plasiyer_kodu=" + SqlText::quote("PTEST"));
    ASSERT_EQ(pls.recordCount(), 1);
    EXPECT_EQ(pls.asString("cari_kodu"), a);
    EXPECT_EQ(pls.asInteger("KALEMADET"), 2);

    TRecordSet musteri = ara(TRehberListType::rbMusteriAcikSepet, {{"cari_isim", bIsim}});
    ASSERT_EQ(musteri.recordCount(), 1);
    EXPECT_EQ(musteri.asString("cari_kodu"), b);
    EXPECT_EQ(musteri.asString("PLASIYER_KODU"), bPls);
    EXPECT_EQ(musteri.asInteger("KALEMADET"), 1);

    // Only the orders written here: the demo company brings its own.
    executeSql(*conn, "DELETE FROM tb_siparis");
    const QString siparis = "INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis) VALUES (:N,:C,:T,:O)";
    executeSql(*conn, siparis, {{"N", 901}, {"C", b}, {"T", "2024-03-01 10:00:00"}, {"O", "H"}});
    executeSql(*conn, siparis, {{"N", 902}, {"C", b}, {"T", "2024-03-02 10:00:00"}, {"O", "E"}});
    // 901 and 903 are unconfirmed ("H") and 902 is confirmed; the pending list must hold only 903
    // and 901, the later order first.
    executeSql(*conn, siparis, {{"N", 903}, {"C", a}, {"T", "2024-03-03 10:00:00"}, {"O", "H"}});
    const TRecordSet bekleyen = ara(TRehberListType::rbBekleyenSip, {});
    EXPECT_EQ(sutun(bekleyen, "sipno"), (QStringList{"903", "901"}));
    // A lower-cased name still finds b through the fold.
    EXPECT_EQ(sutun(ara(TRehberListType::rbBekleyenSip, {{"cari_isim", bIsim.toLower()}}), "cari_kod"), QStringList{b});
}

TEST_F(Rehber, CustomerDialogLayout)
{
    QMainWindow ana;
    // The background colour set on the parent window must reach the dialog created with it as
    // parent.
    QPalette p = ana.palette();
    p.setColor(QPalette::Window, QColor(210, 225, 240));
    ana.setPalette(p);

    const auto frm = TRehber::RehberOlustur(*conn, TRehberListType::rbCari, {}, &ana);
    EXPECT_EQ(frm->windowTitle(), "Cari Rehber");
    EXPECT_EQ(frm->width(), 950);
    EXPECT_EQ(frm->palette().color(QPalette::Window), QColor(210, 225, 240));
    EXPECT_EQ(frm->fPos, 8);

    const TRehberTanim t = rehberTanimi(TRehberListType::rbCari);
    ASSERT_EQ(t.alanlar.size(), 8);
    // Each field gets a label and an edit box named after it, 44 pixels apart: for i = 2 the label
    // sits at y 128 and the box at y 146.
    for (int i = 0; i < t.alanlar.size(); ++i) {
        const TRehberAlan &a = t.alanlar[i];
        SCOPED_TRACE(a.ad.toStdString());
        auto *lbl = frm->findChild<QLabel *>("Label" + a.ad);
        auto *edt = frm->findChild<QLineEdit *>(a.ad);
        ASSERT_TRUE(lbl && edt);
        // Label captions carry two leading spaces.
        EXPECT_EQ(lbl->text(), "  " + a.baslik);
        EXPECT_EQ(lbl->geometry(), QRect(lbl->x(), 40 + 44 * i, 175, 22));
        EXPECT_EQ(edt->geometry(), QRect(edt->x(), 58 + 44 * i, 173, 25));
        EXPECT_EQ(lbl->palette().color(QPalette::Window), QColor(128, 128, 128));
        EXPECT_EQ(lbl->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(frm->model()->headerData(i, Qt::Horizontal).toString(), a.baslik);
        // The defined width, widened where the caption would not fit.
        EXPECT_EQ(frm->grdRehber()->columnWidth(i), qMax(a.genislik, TGridModel::captionWidth(frm->grdRehber(), a.baslik)));
    }
    EXPECT_EQ(t.alanlar[1].ad, "cari_isim");
    EXPECT_EQ(t.alanlar[1].baslik, QString::fromUtf8("Cari İsim"));

    frm->show();
    // After show, focus is on the cari_isim box, the second field.
    EXPECT_EQ(frm->focusWidget(), frm->findChild<QLineEdit *>("cari_isim"));
    // The grid is read-only and selects whole rows.
    EXPECT_EQ(frm->grdRehber()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(frm->grdRehber()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(Rehber, ExcelItemWritesTheListedRowsToTheChosenFile)
{
    TKayitliEtkilesim kayit;
    const auto frm = TRehber::RehberOlustur(*conn, TRehberListType::rbCari, {});
    frm->show();
    frm->btnBulClick();
    const int satir = frm->model()->rowCount();
    ASSERT_GT(satir, 0);
    QAction *excel = frm->grdRehber()->findChild<QAction *>(QStringLiteral("actExcel"));
    ASSERT_TRUE(excel);
    ASSERT_TRUE(frm->grdRehber()->actions().contains(excel));
    EXPECT_TRUE(excel->isEnabled());
    const QString yol = dizin->filePath(QStringLiteral("cariler"));
    // The recorded choice answers the save prompt with a path that has no suffix.
    kayit.dosyaSec({yol});
    excel->trigger();
    // The first filter is .xls: the suffix is added, the file holds a heading row and the rows.
    QFile f(yol + QStringLiteral(".xls"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray icerik = f.readAll();
    for (int r : {0, satir - 1}) // codes are plain ASCII: stored as 8-bit strings
        EXPECT_TRUE(icerik.contains(frm->model()->data(frm->model()->index(r, 0)).toString().toLatin1())) << r;
    // No message was recorded, so the export reported no error.
    EXPECT_TRUE(kayit.mesajlar().isEmpty());
}

TEST_F(Rehber, FocusOnlyWhenTheNameMatchesAFieldExactly)
{
    const struct
    {
        TRehberListType tur;
        const char *odak; // empty: no field
    } durumlar[] = {
        {TRehberListType::rbStok, ""},
        {TRehberListType::rbBekleyenSip, ""}, // "tarih" against the field "Tarih"
        {TRehberListType::rbMusteriSiparis, "TARIH"},
        {TRehberListType::rbMuadil, "stok_adi"},
        {TRehberListType::rbTamamlayici, "ACIKLAMA"},
    };
    // A fresh form per kind; after show, the focused widget is checked against the expected box
    // name, or against none.
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.odak);
        const auto frm = TRehber::RehberOlustur(*conn, d.tur);
        frm->show();
        auto *kutu = qobject_cast<QLineEdit *>(frm->focusWidget());
        EXPECT_EQ(kutu ? kutu->objectName() : QString(), QString::fromLatin1(d.odak));
    }
}

TEST_F(Rehber, EnterInTheGridChoosesCancelReturnsEmptyAndAnEmptyListKeepsTheDialog)
{
    enum class Son { GriddeEnter, Tamam, Iptal };
    bool bosSonuctaAcikKaldi = false;
    // Each script is queued on a zero-delay timer before the modal call, so it runs inside the
    // modal's event loop once the dialog is active; aranan and son are copied because the timer
    // runs after betik has returned.
    auto betik = [&](const QString &aranan, Son son) {
        QTimer::singleShot(0, [&, aranan, son] {
            auto *frm = qobject_cast<TBaseRehberForm *>(QApplication::activeModalWidget());
            if (!frm) {
                ADD_FAILURE() << "no modal lookup";
                return;
            }
            QLineEdit *kutu = frm->alanKutusu("ACIKLAMA");
            kutu->setText(aranan);
            QTest::keyClick(kutu, Qt::Key_Return); // "Bul" is the default button
            if (son == Son::GriddeEnter) {
                QTest::keyClick(frm->grdRehber(), Qt::Key_Return);
            } else if (son == Son::Tamam) {
                frm->btnTamam()->click();
                // Pressing Tamam with an open but empty result must leave the dialog up; the flag
                // records that before Iptal closes it.
                bosSonuctaAcikKaldi = frm->sorguAcik() && frm->model()->rowCount() == 0 && frm->isVisible();
            }
            // Any dialog still open is cancelled so that RehberCreate returns.
            if (frm->isVisible())
                frm->btnIptal()->click();
        });
    };

    betik(QStringLiteral("abs'li"), Son::GriddeEnter);
    // Enter in the grid chooses the current row: ID 6 for "abs'li".
    EXPECT_EQ(TRehber::RehberCreate(*conn, TRehberListType::rbTamamlayici, true), "6");

    betik(QStringLiteral("böyle bir grup yok"), Son::Tamam);
    EXPECT_EQ(TRehber::RehberCreate(*conn, TRehberListType::rbTamamlayici, true), "");
    EXPECT_TRUE(bosSonuctaAcikKaldi);

    betik(QStringLiteral("fren"), Son::Iptal); // rows found, but cancelled
    EXPECT_EQ(TRehber::RehberCreate(*conn, TRehberListType::rbTamamlayici, false), "");

    // Double click and "Tamam" choose the current row.
    const auto frm = TRehber::RehberOlustur(*conn, TRehberListType::rbCari);
    frm->alanKutusu("cari_isim")->setText(QString::fromUtf8("şti"));
    frm->btnBulClick();
    ASSERT_GT(frm->model()->rowCount(), 1);
    // Row 1 rather than 0, so ReturnValue shows the current row is taken and not the first.
    frm->grdRehber()->setCurrentIndex(frm->model()->index(1, 0));
    frm->grdRehberDblClick();
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    TRecordSet r = frm->model()->recordSet();
    r.setRecNo(1);
    EXPECT_EQ(frm->ReturnValue, r.asString("cari_kod"));
}

TEST_F(Rehber, AnInvalidRestrictionIsReportedAndTheDialogStaysOpen)
{
    TKayitliEtkilesim kayit;
    const auto frm = TRehber::RehberOlustur(*conn, TRehberListType::rbCari, {"AND OLMAYAN_KOLON = 1"});
    frm->show();
    // The unknown column makes the query fail: one message naming it is recorded, the dialog stays
    // open with no query, and Tamam then leaves it open with nothing chosen.
    frm->btnBul()->click();
    ASSERT_EQ(kayit.mesajlar().size(), 1);
    EXPECT_TRUE(kayit.mesajlar().first().contains("OLMAYAN_KOLON")) << kayit.mesajlar().first().toStdString();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->sorguAcik());
    frm->btnTamam()->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->ReturnValue.isEmpty());

    // A valid search still works afterwards.
    frm->fKisit.clear();
    frm->btnBul()->click();
    EXPECT_GT(frm->model()->rowCount(), 0);
    EXPECT_EQ(kayit.mesajlar().size(), 1);
}

TEST_F(Rehber, TheTestHookAnswersInsteadOfTheDialog)
{
    TRehberListType sorulan = TRehberListType::rbCari;
    QStringList gelenKisit;
    // The hook stands in for the dialog: RehberCreate passes it the kind and the restriction lines
    // and returns its answer.
    TRehber::setSecici([&](TRehberListType tur, const QStringList &kisit) {
        sorulan = tur;
        gelenKisit = kisit;
        return QStringLiteral("120.01.0001");
    });
    EXPECT_EQ(TRehber::RehberCreate(*conn, TRehberListType::rbMusteri, true, {"AND X = 1"}), "120.01.0001");
    EXPECT_EQ(sorulan, TRehberListType::rbMusteri);
    EXPECT_EQ(gelenKisit, QStringList{"AND X = 1"});
}

} // namespace

TEST_F(Rehber, TypedBracketIsAnOrdinaryCharacterOnBothDatabases)
{
    // On the server '[' opens a character class; the lookup sends it closed ("[[]") and the
    // embedded database reads the pattern the same way.
    const TRehberSorgu s = rehberSorgusu(rehberTanimi(TRehberListType::rbStok), {{"stok_adi", "[A]%_"}}, {});
    // '[' is sent as "[[]" inside the % wrapping, while the % and _ the user typed are sent
    // unchanged.
    EXPECT_EQ(s.parametreler[0].second.toString(), "%[[]A]%_%");
    // Rows 1 and 2 differ only in the brackets, so a bracket read as a character class would let
    // "[A]" match row 2 as well.
    executeSql(*conn, "UPDATE TB_STOKSABIT SET STOK_ADI = 'FILTRE [A] 10' WHERE ID = 1");
    executeSql(*conn, "UPDATE TB_STOKSABIT SET STOK_ADI = 'FILTRE A 10' WHERE ID = 2");
    const QString birinci = tekDeger("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ID = 1");
    EXPECT_EQ(sutun(ara(TRehberListType::rbStok, {{"stok_adi", "[A]"}}), "stok_kodu"), QStringList{birinci});
    // An unclosed bracket is still matched as plain text.
    EXPECT_EQ(sutun(ara(TRehberListType::rbStok, {{"stok_adi", "filtre [a"}}), "stok_kodu"), QStringList{birinci});
    // The wildcards stay wildcards, as the lookups intend.
    EXPECT_EQ(sutun(ara(TRehberListType::rbStok, {{"stok_adi", "FILTRE_[A]%10"}}), "stok_kodu"), QStringList{birinci});
    // Here % spans the gaps in both rows, brackets or not.
    EXPECT_EQ(ara(TRehberListType::rbStok, {{"stok_adi", "FILTRE%A%10"}}).recordCount(), 2);
}
