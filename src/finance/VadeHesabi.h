#pragma once
#include <QDate>
#include <QVector>

// The average due date ("adat") of a list of amounts: each amount weighted by its days from a
// base date. Rows are recalculated in entry order, so each row carries the average over itself
// and the rows before it.
struct TVadeSatiri
{
    int INC_KEYNO = 0;
    QDate VD_VADE;
    double VD_TUTAR = 0;
    double VD_TOPLAM = 0;
    int VD_GUN = 0;
    QDate VD_ORTVADE;
};

class TVadeHesabi
{
public:
    QDate baz;
    QVector<TVadeSatiri> satirlar;
    double toplam = 0; // sum of the amounts
    double adat = 0;   // sum of amount x days
    int sayac = 0;     // entry counter, only grows

    // Adds a row when the amount is greater than 0; false otherwise.
    bool ekle(const QDate &vade, double tutar);
    // Deletes a row and recalculates every remaining row.
    void sil(int satir);
    // Both accumulators to 0 and every row recalculated (after a base-date change).
    void yenidenHesapla();
    // All rows go; the counter stays.
    void temizle();

private:
    void hesapla(TVadeSatiri &s);
};
