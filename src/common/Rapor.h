#pragma once
#include "server/RecordSet.h"

#include <QColor>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QVector>
#include <memory>

class QPainter;
class QPrinter;

// The shared report engine. A report layout is data (a JSON file compiled in under
// ":/raporlar/<name>.json"): paper, bands and the objects on them. A feature binds its record
// sets and variables by name, then previews, prints or writes a PDF:
//
//   TRapor rapor(QStringLiteral("OncekiSeneHareket"));
//   rapor.veriBagla(QStringLiteral("frxGecenSene"), kayitlar);
//   rapor.degiskenAyarla(QStringLiteral("CariKod"), TRapor::tirnakla(kod));
//   rapor.onizle();
//
// Object texts mix fixed text with expressions in brackets:
//   [Degisken]  [Alan]  [veriKumesi."Alan"]  [SUM(Alan)]  [COUNT(veriKumesi)]  [Page#]  [TotalPages#]
//   [Ifade|bicim] formats one expression; the object's "bicim" formats the others (Bicim formats:
//   "%2.2n", "###,##0.00", "dd.mm.yyyy", ...).
// A variable's value is an expression as well: 'text' (quotes doubled inside) is shown verbatim,
// a plain number is a number.

// One thing drawn on a prepared page. Millimetres from the paper's top-left corner.
struct TRaporOgesi
{
    enum Kenar : quint8 { Sol = 1, Ust = 2, Sag = 4, Alt = 8, Tum = 15 };

    QRectF kutu;
    QString metin;
    qreal punto = 9;
    bool kalin = false;
    bool italik = false;
    bool sar = false;  // word-wrapped inside the box
    bool herYerden = false; // wrapped inside words too (a word alone is wider than the box)
    Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    quint8 cerceve = 0;  // Kenar flags
    qreal cizgi = 0.2;   // frame width, mm
    qreal bosluk = 0.5;  // inner space left and right of the text, mm
    QColor zemin;        // invalid: no background
};

struct TRaporSayfasi
{
    QSizeF kagit;  // mm, as oriented
    QVector<TRaporOgesi> ogeler;
};

// A laid-out report: its pages, ready to paint, print or write.
class THazirRapor
{
public:
    QString ad;
    QString baslik;
    QPageLayout duzen;
    QVector<TRaporSayfasi> sayfalar;

    int sayfaSayisi() const { return int(sayfalar.size()); }
    // Paints page `sayfa` (0-based) with the paper's top-left corner at the painter's origin.
    void sayfaCiz(QPainter &p, int sayfa, qreal pikselPerMm) const;
    // The texts of a page in drawing order, one object a line (find, tests).
    QString sayfaMetni(int sayfa) const;
    // Writes every page to a PDF file with the fonts embedded; throws std::runtime_error when
    // the file cannot be written.
    void pdfYaz(const QString &yol) const;
    // Prints on a printer set up by the print dialog (its page range and copies); false when
    // the printer could not be started.
    bool yazdir(QPrinter &yazici) const;
};

// What a caller hands the engine: record sets and variable values by name.
struct TRaporBaglama
{
    QMap<QString, TRecordSet> veriler;
    QMap<QString, QString> degiskenler;
};

class TRaporTasarimi;

class TRapor
{
public:
    // A layout compiled into the program; throws std::invalid_argument for an unknown name.
    explicit TRapor(const QString &ad);
    // A layout from JSON text (tests, layouts kept elsewhere); throws std::invalid_argument.
    static TRapor tasarimdan(const QByteArray &json, const QString &kaynak = QString());

    QString ad() const;
    QString baslik() const;        // caption of the preview window
    QStringList dugmeler() const;  // preview buttons the layout asks for
    QStringList veriKumeleri() const;
    QStringList degiskenler() const;

    // Names are matched without regard to case; a name the layout does not declare throws
    // std::invalid_argument, so a misspelt binding cannot print an empty report silently.
    void veriBagla(const QString &veriKumesi, const TRecordSet &kayitlar);
    void degiskenAyarla(const QString &ad, const QString &ifade);
    void bagla(const TRaporBaglama &baglama);
    // The bound variable's expression, or the layout's default.
    QString degisken(const QString &ad) const;
    // 'text' with inner quotes doubled: the value shows verbatim.
    static QString tirnakla(const QString &metin);

    // Paper, orientation and margins (mm); the layout's until changed (page setup).
    QPageLayout sayfaDuzeni() const { return duzen_; }
    void setSayfaDuzeni(const QPageLayout &duzen);

    // Lays out the pages; throws std::invalid_argument for a field the bound record set lacks.
    THazirRapor hazirla() const;
    // Shows the preview through the interaction interface (scripted in tests).
    void onizle() const;

private:
    explicit TRapor(std::shared_ptr<const TRaporTasarimi> tasarim);
    std::shared_ptr<const TRaporTasarimi> t_;
    QMap<QString, TRecordSet> veriler_;       // by lower-case name
    QMap<QString, QString> degiskenler_;      // by lower-case name
    QPageLayout duzen_;
};

// Headless output: the layout `rapor` with these bindings written to `pdfYolu`. Returns the
// number of pages; throws as TRapor::hazirla and THazirRapor::pdfYaz do.
int raporPdf(const QString &rapor, const TRaporBaglama &baglama, const QString &pdfYolu);
int raporPdf(const TRapor &rapor, const QString &pdfYolu);
// Preview of a compiled-in layout with these bindings.
void raporOnizle(const QString &rapor, const TRaporBaglama &baglama);
