// Visits and collections through the real list tab and window, on the demo company.
#include "FinansOrtami.h"
#include "SaatDilimi.h"
#include "finance/TGridAltligi.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "finance/TfrmTahsilat.h"
#include "finance/Tahsilat.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Saat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Fills the entry panel and presses save, so each call stands for one collection typed by the
// user; the due date is typed only while its field is enabled, because the window keeps that field
// locked for some kinds.
void tahsilatGir(TfrmTahsilat &f, int sekil, const QDate &vade, double miktar, const QString &not_ = QString())
{
    // The kind goes first: changing it enables or locks the due-date field, and going back to
    // index 0 resets the date to today, so a date typed before this would be lost.
    f.cmbTahsilatSekli->setCurrentIndex(sekil);
    if (f.dtVade->isEnabled())
        f.dtVade->setDate(vade);
    f.numTahsilatMiktari->setValue(miktar);
    f.edtNot->setText(not_);
    f.btnKaydet->click();
}

} // namespace

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, -0.5 -> 0), and anything off
// the half goes to the nearest whole number (2.5001 -> 3, 2.4999 -> 2, -1.6 -> -2).
TEST(TahsilatKurallari, RoundsTiesToEvenAndTruncatesDays)
{
    const struct
    {
        double x;
        qint64 beklenen;
    } yuvarlama[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-0.5, 0}, {2.4999, 2}, {2.5001, 3}, {-1.6, -2}};
    // The input value is printed with any failing case so the row can be found.
    for (const auto &y : yuvarlama)
        EXPECT_EQ(Tahsilat::cifteYuvarla(y.x), y.beklenen) << y.x;

    // Whole calendar days, part of a day not counting either way, and a daylight-saving change in
    // between (Europe/Berlin: 29 March and 25 October 2026) taking or adding nothing.
    const TSaatDilimi berlin("Europe/Berlin");
    // Each row is a start, an end and the expected whole days. Partial days cut toward zero: 10
    // March 09:00 to 12 March 08:59 is one day and 23 hours, so 1; 10 March to 8 March 12:00 is
    // minus one and a half, so -1.
    const struct
    {
        QDateTime bas, son;
        qint64 gun;
    } gunler[] = {
        {{{2026, 3, 10}, {0, 0}}, {{2026, 3, 20}, {0, 0}}, 10},
        {{{2026, 3, 10}, {0, 0}}, {{2026, 3, 7}, {0, 0}}, -3},
        {{{2026, 3, 10}, {0, 0}}, {{2026, 3, 8}, {12, 0}}, -1},
        {{{2026, 3, 10}, {0, 0}}, {{2026, 3, 12}, {23, 0}}, 2},
        {{{2026, 3, 10}, {9, 0}}, {{2026, 3, 12}, {8, 59}}, 1},
        {{{2026, 3, 28}, {0, 0}}, {{2026, 3, 30}, {0, 0}}, 2},
        {{{2026, 3, 30}, {0, 0}}, {{2026, 3, 28}, {0, 0}}, -2},
        {{{2026, 3, 28}, {12, 0}}, {{2026, 3, 30}, {12, 0}}, 2},
        {{{2026, 10, 24}, {0, 0}}, {{2026, 10, 26}, {0, 0}}, 2},
        {{{2026, 10, 26}, {0, 0}}, {{2026, 10, 24}, {0, 0}}, -2},
    };
    // Both ends are printed in ISO form with a failure.
    for (const auto &g : gunler)
        EXPECT_EQ(Saat::gunFarki(g.bas, g.son), g.gun) << g.bas.toString(Qt::ISODate).toStdString() << " -> "
                                                         << g.son.toString(Qt::ISODate).toStdString();
}

// The expected average due date is weighted by amount and rounded with cifteYuvarla: {1000 at day
// 0, 1000 at day 10} gives (0 + 10000) / 2000 = 5 days.
TEST(TahsilatKurallari, SummaryOfTheList)
{
    const QDate b(2026, 3, 10);
    // Builds a two-column record set from (amount, days after b) pairs, each due date stored at
    // midnight.
    const auto liste = [&](std::initializer_list<std::pair<double, int>> satirlar) {
        QVector<QVariant> h;
        for (const auto &[miktar, gun] : satirlar)
            h << miktar << QDateTime(b.addDays(gun), QTime(0, 0));
        // The values go in row after row, two per row, in the order of the field names.
        return TRecordSet({QStringLiteral("TL_MIKTAR"), QStringLiteral("TL_VADE")}, h);
    };
    // The example, a tie that goes to the even day, and a past due date pulling back.
    Tahsilat::TOzet o = Tahsilat::ozet(liste({{1000, 0}, {1000, 10}}), b);
    EXPECT_EQ(o.adet, 2);
    EXPECT_EQ(Tahsilat::toplamMetni(o.toplam), QStringLiteral("2000"));
    EXPECT_EQ(o.ortalamaVade, b.addDays(5));
    EXPECT_EQ(Tahsilat::ozet(liste({{100, 1}, {100, 2}}), b).ortalamaVade, b.addDays(2)); // 1.5 -> 2
    EXPECT_EQ(Tahsilat::ozet(liste({{100, 0}, {100, 5}}), b).ortalamaVade, b.addDays(2)); // 2.5 -> 2
    // A past date weighs by its amount: (300 * -10 + 100 * 6) / 400 = -2400 / 400 = -6 days.
    EXPECT_EQ(Tahsilat::ozet(liste({{300, -10}, {100, 6}}), b).ortalamaVade, b.addDays(-6));
    // The total is printed with a comma as the decimal separator and no trailing zero, as 2000
    // shows above.
    EXPECT_EQ(Tahsilat::toplamMetni(1234.5), QStringLiteral("1234,5"));
    {
        // Across the spring change a collection due in two days is due in two days.
        const TSaatDilimi berlin("Europe/Berlin");
        const QDate c(2026, 3, 28);
        const TRecordSet rs({QStringLiteral("TL_MIKTAR"), QStringLiteral("TL_VADE")},
                            {100.0, QDateTime(QDate(2026, 3, 30), QTime(0, 0))});
        // With one row the weighted mean is that row's own day difference, so the result is 30
        // March.
        EXPECT_EQ(Tahsilat::ozet(rs, c).ortalamaVade, QDate(2026, 3, 30));
    }

    // A collection and its reversal: the total is zero and there is no average due date.
    o = Tahsilat::ozet(liste({{250.10, 30}, {-250.10, 0}}), b);
    // The reversal still counts as a row.
    EXPECT_EQ(o.adet, 2);
    EXPECT_EQ(Tahsilat::toplamMetni(o.toplam), QStringLiteral("0"));
    // A zero total would be the divisor of the weighted mean, so no average date is given.
    EXPECT_FALSE(o.ortalamaVade.has_value());
}

class TahsilatPenceresi : public TFinansOrtami
{
protected:
    // Counts the visit rows of the representative's customer on one day; the tests use it to tell
    // an insert (one more row) from an update (no new row).
    qint64 ziyaretSayisi(const QDate &gun)
    {
        return say(QStringLiteral("SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = :C AND tarih = :T"),
                   {{QStringLiteral("C"), temsilci.CariKodu}, {QStringLiteral("T"), gun}});
    }
};

TEST_F(TahsilatPenceresi, TwoCollectionsOnAVisitThenTheList)
{
    TTahsilatListesiSayfasi sayfa;
    sayfa.kur(*conn, temsilci);
    const QDate b = bugun();
    // Shows that the hook really ran; without it, a page that never opened the window would pass
    // with none of the checks inside being made.
    bool acildi = false;
    // The page hands the window to this hook instead of running it itself, so the test drives the
    // window and closes it before the click returns.
    sayfa.pencereCalistir = [&](TfrmTahsilat &f) {
        acildi = true;
        f.show();
        EXPECT_EQ(f.edtCariKodu->text(), temsilci.CariKodu);
        EXPECT_EQ(f.edtCariAdi->text(), temsilci.Cariisim);
        EXPECT_TRUE(f.ziyaretYeni());
        EXPECT_EQ(f.dtGirisTarih->dateTime(), Saat::simdi());

        // "Çek" takes a due date; back to "Nakit" it is today again and locked.
        f.cmbTahsilatSekli->setCurrentIndex(1);
        EXPECT_TRUE(f.dtVade->isEnabled());
        f.dtVade->setDate(b.addDays(40));
        f.cmbTahsilatSekli->setCurrentIndex(0);
        EXPECT_FALSE(f.dtVade->isEnabled());
        EXPECT_EQ(f.dtVade->date(), b);

        // A zero amount is refused without a word.
        tahsilatGir(f, 0, b, 0);
        EXPECT_EQ(f.grdTahsilatModel->rowCount(), 0);
        EXPECT_TRUE(kayit.kayitlar.isEmpty());

        tahsilatGir(f, 0, b, 1000, QStringLiteral("kasa"));
        tahsilatGir(f, 1, b.addDays(10), 1000);
        EXPECT_EQ(f.grdTahsilatModel->rowCount(), 2);
        // Status panels: 5 is the count, 3 the total and 1 the average due date, here day 0 and
        // day 10 with 1000 each, giving b + 5.
        EXPECT_EQ(f.stbPanel[5]->text(), QStringLiteral("2"));
        EXPECT_EQ(f.stbPanel[3]->text(), QStringLiteral("2000"));
        EXPECT_EQ(f.stbPanel[1]->text(), Bicim::shortDate(b.addDays(5)));
        // The entry panel starts again after a save.
        EXPECT_EQ(f.cmbTahsilatSekli->currentIndex(), 0);
        EXPECT_EQ(f.numTahsilatMiktari->value(), 0.0);
        EXPECT_TRUE(f.edtNot->text().isEmpty());
        f.btnTamam->click();
    };
    sayfa.btnTahsilatKayit->click();
    ASSERT_TRUE(acildi);
    // With collections the visit is saved without a question.
    EXPECT_TRUE(kayit.sorular().isEmpty());
    EXPECT_EQ(ziyaretSayisi(b), 1);
    // Ordered by TL_INCKEYNO, so row 1 is the second entry (kind index 1, "Çek") and row 0 carries
    // the representative's PlasiyerKodu as who recorded it.
    const TRecordSet t = openQuery(*conn, QStringLiteral("SELECT TL_TAHSILATSEKLI, TL_KAYDEDEN FROM TB_TAHSILATLISTESI "
                                                         "WHERE TL_CARIKOD = :C AND TL_TARIH = :T ORDER BY TL_INCKEYNO"),
                                   {{QStringLiteral("C"), temsilci.CariKodu}, {QStringLiteral("T"), b}});
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.cell(1, 0).toString(), QStringLiteral("Çek"));
    EXPECT_EQ(t.cell(0, 1).toString(), temsilci.PlasiyerKodu);

    // Not refreshed by the window; "Getir" shows the visit with what was collected.
    EXPECT_EQ(sayfa.grdTahsilatListesiModel->rowCount(), 0);
    sayfa.btnTahsilatGetir->click();
    const TRecordSet &l = sayfa.grdTahsilatListesiModel->recordSet();
    // findFirst gives a negative index when the customer is absent, so the assertion stops the
    // test before cells are read from an invalid row.
    const int satir = l.findFirst(QStringLiteral("CARI_KOD"), temsilci.CariKodu);
    ASSERT_GE(satir, 0);
    // The list's TAHSILAT column holds the sum of the visit's two collections of 1000 each.
    EXPECT_DOUBLE_EQ(l.cell(satir, l.fieldIndex(QStringLiteral("TAHSILAT"))).toDouble(), 2000.0);
    EXPECT_EQ(Deger::toDateTime(l.cell(satir, l.fieldIndex(QStringLiteral("TARIH")))).date(), b);
    // The footer's first cell shows the number of rows in the list.
    EXPECT_EQ(sayfa.altlik->metin(0), QString::number(l.recordCount()));
    // The list with its footer row on screen.
    sayfa.resize(1000, 400);
    sayfa.show();
    EXPECT_FALSE(sayfa.grab().isNull());

    // A double click opens that visit again: the existing row, edited and saved on closing.
    sayfa.pencereCalistir = [&](TfrmTahsilat &f) {
        f.show();
        EXPECT_FALSE(f.ziyaretYeni());
        EXPECT_EQ(f.grdTahsilatModel->rowCount(), 2);
        f.mmNotlar->setPlainText(QStringLiteral("Sipariş sözü alındı."));
        // Even when the window is rejected, the notes reach TB_ZIYARET, as the check below shows.
        f.reject();
    };
    // The double-click handler is called directly with the chosen row's index.
    sayfa.grdTahsilatListesiDblClick(sayfa.grdTahsilatListesiModel->index(satir, 0));
    // Still one row: reopening updated the visit instead of inserting another.
    EXPECT_EQ(ziyaretSayisi(b), 1);
    EXPECT_EQ(openQuery(*conn, QStringLiteral("SELECT notlar FROM TB_ZIYARET WHERE cari_kod = :C AND tarih = :T"),
                        {{QStringLiteral("C"), temsilci.CariKodu}, {QStringLiteral("T"), b}})
                  .cell(0, 0)
                  .toString(),
              QStringLiteral("Sipariş sözü alındı."));
}

TEST_F(TahsilatPenceresi, ClosingWithoutCollectionsAsks)
{
    const QDate b = bugun();
    {
        // Opened directly for day b, without the list page.
        TfrmTahsilat f(*conn, temsilci, temsilci.CariKodu, temsilci.Cariisim, b);
        f.show();
        f.btnTamam->click(); // the empty script answers "Hayır"
    }
    // Exactly one question, the visit prompt, was asked.
    EXPECT_EQ(kayit.sorular(), QStringList{QStringLiteral("Ziyaret kaydı oluşturulsun mu?")});
    EXPECT_EQ(ziyaretSayisi(b), 0);

    // Queues an "Evet" answer for the next question.
    kayit.cevapla({true});
    {
        TfrmTahsilat f(*conn, temsilci, temsilci.CariKodu, temsilci.Cariisim, b);
        f.show();
        // Closing the window also leads to the visit question.
        f.close();
    }
    const TRecordSet z = Tahsilat::ziyaretAc(*conn, temsilci.CariKodu, b);
    ASSERT_EQ(z.recordCount(), 1);
    // No departure was typed, so entry and departure both hold Saat::simdi().
    EXPECT_EQ(z.asDateTime(QStringLiteral("giristarih")), Saat::simdi());
    EXPECT_EQ(z.asDateTime(QStringLiteral("cikistarih")), Saat::simdi());
}

TEST_F(TahsilatPenceresi, TwoWindowsOnTheSameVisitMakeOneRow)
{
    const QDate b = bugun();
    // Both windows are built before either saves, so each sees the visit as new.
    TfrmTahsilat a(*conn, temsilci, temsilci.CariKodu, temsilci.Cariisim, b);
    TfrmTahsilat ikinci(*conn, temsilci, temsilci.CariKodu, temsilci.Cariisim, b);
    a.show();
    ikinci.show();
    ASSERT_TRUE(a.ziyaretYeni());
    ASSERT_TRUE(ikinci.ziyaretYeni());
    tahsilatGir(a, 3, b, 500);
    a.mmNotlar->setPlainText(QStringLiteral("ilk pencere"));
    tahsilatGir(ikinci, 0, b, 250);
    // Departure set 1800 seconds, half an hour, after now.
    const QDateTime cikis = Saat::simdi().addSecs(1800);
    ikinci.dtCikisTarih->setDateTime(cikis);
    // The first window saves first; the second's save then finds that visit.
    a.accept();
    ikinci.accept();
    EXPECT_EQ(ziyaretSayisi(b), 1);
    const TRecordSet z = Tahsilat::ziyaretAc(*conn, temsilci.CariKodu, b);
    // The first keeps its notes; the second's departure is the visit's end.
    EXPECT_EQ(z.asString(QStringLiteral("notlar")), QStringLiteral("ilk pencere"));
    EXPECT_EQ(z.asDateTime(QStringLiteral("cikistarih")), cikis);
    // Each window's one collection is stored: 500 from the first and 250 from the second.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :C AND TL_TARIH = :T"),
                  {{QStringLiteral("C"), temsilci.CariKodu}, {QStringLiteral("T"), b}}),
              2);
}

TEST_F(TahsilatPenceresi, EarlierDayDeleteAndAging)
{
    // A visit of the demo data, some days back.
    const TRecordSet v = openQuery(*conn, QStringLiteral("SELECT Z.tarih FROM TB_ZIYARET Z WHERE Z.cari_kod = :C AND "
                                                         "EXISTS (SELECT 1 FROM TB_TAHSILATLISTESI T WHERE "
                                                         "T.TL_CARIKOD = Z.cari_kod AND T.TL_TARIH = Z.tarih) ORDER BY Z.tarih"),
                                   {{QStringLiteral("C"), temsilci.CariKodu}});
    ASSERT_FALSE(v.isEmpty());
    const QDate gun = v.asDateTime(QStringLiteral("tarih")).date();
    TfrmTahsilat f(*conn, temsilci, temsilci.CariKodu, temsilci.Cariisim, gun);
    f.show();
    EXPECT_FALSE(f.ziyaretYeni());
    const int once = f.grdTahsilatModel->rowCount();
    ASSERT_GT(once, 0);

    // Recorded today, so not among that day's rows.
    tahsilatGir(f, 0, bugun(), 75);
    EXPECT_EQ(f.grdTahsilatModel->rowCount(), once);

    // "Kayıt Sil": asked, "Hayır" keeps the row, "Evet" deletes the current one.
    f.grdTahsilat->setCurrentIndex(f.grdTahsilatModel->index(0, 0));
    // No answer is queued, so the question gets "Hayır".
    f.actKayitSil->trigger();
    EXPECT_EQ(kayit.sorular(), QStringList{QStringLiteral("Kayıt silinecek eminmisiniz..")});
    EXPECT_EQ(f.grdTahsilatModel->rowCount(), once);
    // Each delete asks again, so every pass queues its own "Evet".
    for (int i = 0; i < once; ++i) {
        kayit.cevapla({true});
        f.actKayitSil->trigger();
    }
    EXPECT_EQ(f.grdTahsilatModel->rowCount(), 0);
    // An empty list leaves the status bar as it was.
    EXPECT_EQ(f.stbPanel[5]->text(), QStringLiteral("1"));

    // "Yaşlandirma": no debt is a message; a debt goes to the aging report.
    QString raporCari;
    double raporBakiye = 0;
    // Takes the place of the aging report and records what it was given.
    f.yaslandirmaRaporu = [&](const QString &c, double b) {
        raporCari = c;
        raporBakiye = b;
    };
    // The customer's movements settled: no debt.
    executeSql(*conn, QStringLiteral("DROP VIEW VW_CARIBAKIYE"));
    // The view now gives every customer a balance of 0.0.
    executeSql(*conn, QStringLiteral("CREATE VIEW VW_CARIBAKIYE AS SELECT CARI_KOD, 0.0 AS BAKIYE FROM TB_CARISABIT"));
    f.btnYaslandirma->click();
    ASSERT_FALSE(kayit.mesajlar().isEmpty());
    EXPECT_EQ(kayit.mesajlar().last(), QStringLiteral("Borcunuz bulunmamaktadır.."));
    // The message kind recorded for "no debt" is 0.
    EXPECT_EQ(kayit.son()->mesajTuru, 0);
    EXPECT_TRUE(raporCari.isEmpty());
    executeSql(*conn, QStringLiteral("DROP VIEW VW_CARIBAKIYE"));
    // Every customer now owes 1250.5, so the report is reached with that balance.
    executeSql(*conn, QStringLiteral("CREATE VIEW VW_CARIBAKIYE AS SELECT CARI_KOD, 1250.5 AS BAKIYE FROM TB_CARISABIT"));
    f.btnYaslandirma->click();
    EXPECT_EQ(raporCari, temsilci.CariKodu);
    EXPECT_DOUBLE_EQ(raporBakiye, 1250.5);
    f.reject();
}

TEST_F(TahsilatPenceresi, ListAsksWithNullRepCodeWhenTheLoginGaveNone)
{
    QList<TGonderilenKomut> komutlar;
    // Records each statement and procedure call the page sends, with its bound names and values.
    TQuery::setKomutIzleyici([&](const TGonderilenKomut &k) { komutlar << k; });
    TTahsilatListesiSayfasi sayfa;
    // Stands for a login that gave no representative code.
    temsilci.CariPlasiyerKodu.clear();
    sayfa.kur(*conn, temsilci);
    sayfa.dtTahsilatBas->setDate(bugun().addDays(-60));
    sayfa.btnTahsilatGetir->click();
    TQuery::setKomutIzleyici({});
    // Fetching the list sends exactly one command, the list procedure.
    ASSERT_EQ(komutlar.size(), 1);
    EXPECT_EQ(komutlar[0].prosedur.toLower(), QStringLiteral("ap_ziyaretlistesi"));
    ASSERT_EQ(komutlar[0].degerler.size(), 3);
    // The representative code goes as NULL (an invalid QVariant), not as an empty string.
    EXPECT_FALSE(komutlar[0].degerler[0].isValid());
    // Without a code the embedded list holds every representative's visits.
    const TRecordSet &l = sayfa.grdTahsilatListesiModel->recordSet();
    // The list count equals all visits since the start date, whoever the representative.
    EXPECT_EQ(l.recordCount(), say(QStringLiteral("SELECT COUNT(*) FROM TB_ZIYARET WHERE tarih >= :B"),
                                   {{QStringLiteral("B"), bugun().addDays(-60)}}));
}
