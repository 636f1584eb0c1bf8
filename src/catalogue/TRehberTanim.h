#pragma once
#include "catalogue/TRehber.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

// One search field of a lookup: column, caption, grid width.
struct TRehberAlan
{
    QString ad;
    QString baslik;
    int genislik = 80;
    QString bicim; // display format of the grid column (Bicim), empty for the plain value
};

// Everything a lookup kind fixes: window title, source (ending in "where 1=1"), returned column,
// search fields in creation order, sort, the field focused on opening, dialog width.
struct TRehberTanim
{
    QString baslik;
    QString tableName;
    QString returnField;
    QVector<TRehberAlan> alanlar;
    QString sortField;
    QString focusControlName; // compared with the field names exactly; empty for none
    int genislik = 800;
};

TRehberTanim rehberTanimi(TRehberListType tur);

// The search statement and its bound values (P1, P2, ... in field order).
struct TRehberSorgu
{
    QString sql;
    QVector<QPair<QString, QVariant>> parametreler;
};

// Builds the search over the definition's source. `dolu` holds (field, typed text) pairs; empty
// texts are skipped. The typed text is folded and bound, never written into the statement.
// `kisit` (restriction lines built by the program with SqlText::quote) is appended as it is.
TRehberSorgu rehberSorgusu(const TRehberTanim &tanim, const QList<QPair<QString, QString>> &dolu,
                           const QString &kisit);
