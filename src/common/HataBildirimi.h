#pragma once
#include <QString>
#include <QStringList>
#include <exception>

// The pieces of the error report that need no window: which errors mean a lost connection, the
// log line and the HTML report.

// True when the error means the link to the database server is gone (the connection is then
// re-tested instead of reporting the error). Texts are compared case-sensitively.
bool HataKontrol(const std::exception &Ex);
bool HataKontrol(const QString &mesaj);

// Class name of an error as the report shows it: "TDbError", "std::invalid_argument".
QString HataSinifAdi(const std::exception &e);

// Log file: the program file's name with ".log", in the folder of the settings file.
QString HataLogDosyasi();
// time " : " form " : " " : " class " : " message; the message's line breaks become spaces so
// that each error stays one line.
QString HataLogSatiri(const QString &zaman, const QString &formAdi, const QString &sinif, const QString &mesaj);
// Appends the line (the file is created when missing); false when it cannot be written.
bool HataLogYaz(const QString &dosya, const QString &satir);

// What the report shows; filled from the error window's fields and the session.
struct THataRaporBilgisi
{
    QString firma;     // company title
    QString cariKodu;  // working customer
    QString cariIsim;
    QString versiyon;
    QString zaman;
    QString baslik;    // the main window's caption
    QString sinif;     // class of the error
    QString gonderen;  // class of the object that raised it
    QString aciklama;  // the text of the description field
};

// The 39 lines of the HTML report. Values are HTML-escaped, so an error text with markup in it
// cannot change the report.
QStringList HataRaporu(const THataRaporBilgisi &b);
// The report as a file: UTF-8 with a byte-order mark (the report names no character set, the
// mark is what browsers go by), lines ending in CR LF.
QByteArray HataRaporuDosyaMetni(const QStringList &satirlar);
