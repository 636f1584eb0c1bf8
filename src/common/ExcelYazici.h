#pragma once
#include <QString>
#include <QVector>

#include <memory>

// The two spreadsheet file writers behind TExcelAktarim: the caller lays the cells out, a writer
// only knows sheets, cells and cell styles. Rows come in order and, within a row, columns in
// order (both file forms are written as a stream). Nothing is visible at the final path before
// bitir() succeeds; a writer destroyed before that leaves no file behind.
namespace ExcelYazici {

class TYazici
{
public:
    virtual ~TYazici() = default;

    // A cell style: a spreadsheet number format (empty: General) and bold; returns its id.
    virtual int stil(const QString &sayiBicimi, bool kalin) = 0;
    // Starts the next sheet; its first row stays in view while scrolling. Widths in pixels.
    virtual void sayfaEkle(const QString &ad, const QVector<int> &genislikler) = 0;
    virtual void sayi(int satir, int kolon, double deger, int stil) = 0;
    virtual void metin(int satir, int kolon, const QString &deger, int stil) = 0;
    virtual void mantiksal(int satir, int kolon, bool deger, int stil) = 0;
    // Writes the file and moves it to its place; false with the reason in `hata`.
    virtual bool bitir(QString *hata) = 0;

    // Rows and columns a sheet holds.
    virtual int satirSiniri() const = 0;
    virtual int kolonSiniri() const = 0;
};

// Excel 97-2003 workbook (BIFF8 in a compound file).
std::unique_ptr<TYazici> xls(const QString &yol, QString *hata);
// Office Open XML workbook, rows streamed to disk as they come.
std::unique_ptr<TYazici> xlsx(const QString &yol, QString *hata);

// Longest text a cell takes in both forms.
constexpr int MetinSiniri = 32767;

} // namespace ExcelYazici
