// The due-date calculator: running total, weighted average days and average due date after each
// entry, and what deleting a row, changing the base date and clearing do.
#include "finance/TFrmVade.h"
#include "server/Saat.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QDate Baz(2025, 1, 1);

struct TBeklenen
{
    double toplam;
    int gun;
    QDate ortVade;
};

void kontrol(const TVadeHesabi &h, std::initializer_list<TBeklenen> b)
{
    ASSERT_EQ(h.satirlar.size(), qsizetype(b.size()));
    int i = 0;
    for (const TBeklenen &x : b) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(h.satirlar[i].VD_TOPLAM, x.toplam);
        EXPECT_EQ(h.satirlar[i].VD_GUN, x.gun);
        EXPECT_EQ(h.satirlar[i].VD_ORTVADE, x.ortVade);
        ++i;
    }
}

TEST(Vade, WorkedExample)
{
    TVadeHesabi h;
    h.baz = Baz;
    h.ekle(QDate(2025, 1, 31), 1000);
    kontrol(h, {{1000, 30, QDate(2025, 1, 31)}});
    EXPECT_DOUBLE_EQ(h.adat, 30000);
    h.ekle(QDate(2025, 3, 2), 500);
    EXPECT_DOUBLE_EQ(h.adat, 60000);
    kontrol(h, {{1000, 30, QDate(2025, 1, 31)}, {1500, 40, QDate(2025, 2, 10)}});
}

TEST(Vade, EdgeCases)
{
    // Amounts of 0 or below add nothing.
    TVadeHesabi h;
    h.baz = Baz;
    EXPECT_FALSE(h.ekle(QDate(2025, 2, 1), 0));
    EXPECT_FALSE(h.ekle(QDate(2025, 2, 1), -5));
    EXPECT_TRUE(h.satirlar.isEmpty());

    // Half days round to the even day: 1.5 -> 2, 0.5 -> 0; before the base date counts negative.
    const struct
    {
        const char *ad;
        int gun1, gun2;
        int ortalama;
    } yarimlar[] = {{"1.5", 1, 2, 2}, {"0.5", 0, 1, 0}, {"2.5", 2, 3, 2}, {"-0.5", -1, 0, 0}, {"before base", -10, -20, -15}};
    for (const auto &y : yarimlar) {
        SCOPED_TRACE(y.ad);
        TVadeHesabi t;
        t.baz = Baz;
        t.ekle(Baz.addDays(y.gun1), 100);
        t.ekle(Baz.addDays(y.gun2), 100);
        EXPECT_EQ(t.satirlar.last().VD_GUN, y.ortalama);
        EXPECT_EQ(t.satirlar.last().VD_ORTVADE, Baz.addDays(y.ortalama));
    }

    // Deleting a middle row: the later rows as if it had never been entered.
    TVadeHesabi s;
    s.baz = Baz;
    s.ekle(Baz.addDays(10), 100);
    s.ekle(Baz.addDays(100), 900);
    s.ekle(Baz.addDays(20), 100);
    s.sil(1);
    kontrol(s, {{100, 10, Baz.addDays(10)}, {200, 15, Baz.addDays(15)}});
    EXPECT_EQ(s.satirlar[1].INC_KEYNO, 3);

    // A base date 10 days later: every "Gün" 10 lower, every average date the same.
    TVadeHesabi b;
    b.baz = Baz;
    b.ekle(Baz.addDays(30), 100);
    b.ekle(Baz.addDays(60), 300);
    const QVector<TVadeSatiri> once = b.satirlar;
    b.baz = Baz.addDays(10);
    b.yenidenHesapla();
    for (int i = 0; i < once.size(); ++i) {
        EXPECT_EQ(b.satirlar[i].VD_GUN, once[i].VD_GUN - 10);
        EXPECT_EQ(b.satirlar[i].VD_ORTVADE, once[i].VD_ORTVADE);
    }
}

TEST(VadePenceresi, LeavingTheAmountLocksTheBaseDateAndClearOpensIt)
{
    Saat::ayarla(QDateTime(Baz, QTime(9, 0)));
    {
        TFrmVade frm;
        frm.dtVade->setDate(QDate(2025, 1, 31));
        frm.numTutar->setValue(1000);
        frm.numTutarExit();
        frm.dtVade->setDate(QDate(2025, 3, 2));
        frm.numTutar->setValue(500);
        frm.numTutarExit();
        EXPECT_EQ(frm.numOrtGun->text(), "40");
        EXPECT_EQ(frm.numToplam->text(), "1.500,00");
        EXPECT_EQ(frm.dtOrtVade->date(), QDate(2025, 2, 10));
        // No amount: no row, but the base date stays locked and the boxes are reset.
        frm.numTutarExit();
        EXPECT_EQ(frm.hesap().satirlar.size(), 2);
        EXPECT_FALSE(frm.dtBAZ->isEnabled());
        EXPECT_EQ(frm.dtVade->date(), Baz);
        EXPECT_EQ(frm.numTutar->value(), 0);

        // The base date changes only through "Baz Tarih Değiştir".
        frm.dtBAZExit();
        frm.btnAdatDegistirClick();
        EXPECT_TRUE(frm.dtBAZ->isEnabled());
        frm.dtBAZ->setDate(Baz.addDays(10));
        frm.dtBAZExit();
        EXPECT_FALSE(frm.dtBAZ->isEnabled());
        EXPECT_EQ(frm.numOrtGun->text(), "30");
        EXPECT_EQ(frm.dtOrtVade->date(), QDate(2025, 2, 10));

        frm.btnTemizleClick();
        EXPECT_TRUE(frm.hesap().satirlar.isEmpty());
        EXPECT_TRUE(frm.dtBAZ->isEnabled());
        EXPECT_EQ(frm.numOrtGun->text(), "0");
        EXPECT_EQ(frm.numToplam->text(), "0,00");
        // The entry counter goes on.
        frm.numTutar->setValue(10);
        frm.numTutarExit();
        EXPECT_EQ(frm.hesap().satirlar.first().INC_KEYNO, 3);
    }
    Saat::ayarla(QDateTime());
}

// Alt+Tab away from a half-typed amount adds nothing and keeps the amount; a focus move inside the
// window (the tab key) adds the row.
TEST(VadePenceresi, OnlyAFocusMoveInsideTheWindowAddsARow)
{
    Saat::ayarla(QDateTime(Baz, QTime(9, 0)));
    {
        TFrmVade frm;
        frm.dtVade->setDate(QDate(2025, 1, 31));
        frm.numTutar->setValue(1000);
        for (Qt::FocusReason neden : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent disari(QEvent::FocusOut, neden);
            QApplication::sendEvent(frm.numTutar, &disari);
            EXPECT_TRUE(frm.hesap().satirlar.isEmpty()) << neden;
            EXPECT_EQ(frm.numTutar->value(), 1000);
            EXPECT_TRUE(frm.dtBAZ->isEnabled());
        }
        QFocusEvent sekme(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(frm.numTutar, &sekme);
        ASSERT_EQ(frm.hesap().satirlar.size(), 1);
        EXPECT_EQ(frm.hesap().satirlar.first().VD_TUTAR, 1000);
    }
    Saat::ayarla(QDateTime());
}

} // namespace
