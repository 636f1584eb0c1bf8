#pragma once
#include "server/GridModel.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QWidget;

// The detail level of a master-detail grid: written expanded under each master row that has
// detail rows (its own heading row, then the rows, one column to the right).
struct TExcelDetay
{
    QVector<TGridColumn> kolonlar;                    // visible ones are written, in order
    std::function<TRecordSet(int anaSatir)> kayitlar; // the detail rows of a master row
};

// The one export behind every "Excel'e Aktar": the whole grid (all rows, visible columns in
// order with their captions, detail levels expanded, footer sums) into a spreadsheet file in
// which values stay numbers and dates and the grid's display formats become the cells' own
// number formats.
class TExcelAktarim
{
public:
    enum class Tur { Xls, Xlsx };
    // Called while writing with the master rows done and their total; false stops the export.
    using Ilerleme = std::function<bool(int yapilan, int toplam)>;

    // Filters of the save dialog, .xls first.
    static const QString XlsFiltresi;  // "Excel  (*.xls)"
    static const QString XlsxFiltresi; // "Excel  (*.xlsx)"

    // Asks for the file (a cancelled dialog does nothing), writes it with a progress window
    // for long lists and reports a failure through the message routine. True when written.
    static bool aktar(const TGridModel &model, QWidget *parent = nullptr, const TExcelDetay *detay = nullptr,
                      const QString &onerilenAd = QString());

    // Level export: a grid over the records with one column per field, the field names as
    // captions, exported the same way.
    static bool seviyeAktar(const TRecordSet &kayitlar, QWidget *parent = nullptr);
    static std::unique_ptr<TGridModel> seviyeModeli(const TRecordSet &kayitlar);

    // Writes without asking. The file appears under its name only when complete; on failure
    // the reason is in `hata`, when `ilerleme` stopped it `hata` is empty; no file is left then.
    static bool yaz(const TGridModel &model, const QString &yol, Tur tur, const TExcelDetay *detay = nullptr,
                    QString *hata = nullptr, const Ilerleme &ilerleme = {});

    // A detail level whose rows are those of `detay` whose `detayAlan` equals the master row's
    // `anaAlan` (compared as text).
    static TExcelDetay detayBagla(QVector<TGridColumn> kolonlar, const TRecordSet &ana, const QString &anaAlan,
                                  const TRecordSet &detay, const QString &detayAlan);

    // The file name the dialog's answer stands for: the suffix of the chosen type is added when
    // the name has neither .xls nor .xlsx; the type follows the suffix.
    static QString dosyaAdi(const QString &secilen, const QString &filtre, Tur *tur);

    // The grid's display formats as spreadsheet number formats (empty for General):
    // ",0.00;-,0.00" -> "#,##0.00;-#,##0.00", ",0.00 TL" -> "#,##0.00 \"TL\"", "%2.2n" ->
    // "#,##0.00", "hh:nn:ss" -> "hh:mm:ss". Optional decimals ("#,###.##") become fixed ones,
    // since a spreadsheet would show a bare decimal separator for whole numbers.
    static QString sayiBicimi(const QString &urunBicimi);
    static QString tarihBicimi(const QString &urunBicimi);
    static bool tarihResmi(const QString &urunBicimi);
};
