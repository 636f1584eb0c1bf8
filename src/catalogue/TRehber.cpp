/*
 * Creates and runs lookup dialogs from a definition chosen by list type. RehberOlustur builds a
 * TBaseRehberForm, copying the definition's table, return field, columns, sort and focus field,
 * and attaches the restriction lines. RehberCreate runs that form modally and returns its
 * ReturnValue, unless a selector has been installed with setSecici, in which case no dialog is
 * built and the selector's answer is returned.
 */
#include "catalogue/TRehber.h"
#include "catalogue/TBaseRehberForm.h"
#include "catalogue/TRehberTanim.h"

#include <QApplication>
#include <QMainWindow>

namespace {

// Function-local static, empty until setSecici installs one; it stays in force for all later
// calls.
TRehber::Secici &secici()
{
    static TRehber::Secici s;
    return s;
}

// The lookups belong to the main window: its colour, centred over it.
QWidget *anaPencere()
{
    // Prefers the first visible main window; otherwise falls back to the active window, which may
    // be null.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return QApplication::activeWindow();
}

} // namespace

void TRehber::setSecici(Secici s) { secici() = std::move(s); }

std::unique_ptr<TBaseRehberForm> TRehber::RehberOlustur(TConnection &conn, TRehberListType xRehber,
                                                        const QStringList &sListKisit, QWidget *parent)
{
    auto frm = std::make_unique<TBaseRehberForm>(parent ? parent : anaPencere());
    // Restriction lines are joined with newlines, for example {"a", "b"} becomes "a\nb".
    for (const QString &satir : sListKisit) {
        if (!frm->fKisit.isEmpty())
            frm->fKisit += QLatin1Char('\n');
        frm->fKisit += satir;
    }
    const TRehberTanim t = rehberTanimi(xRehber);
    frm->Connection = &conn;
    frm->setWindowTitle(t.baslik);
    frm->TableName = t.tableName;
    frm->ReturnField = t.returnField;
    // Columns are created in definition order, and a format is applied only when the definition
    // gives one.
    for (const TRehberAlan &a : t.alanlar) {
        frm->TextEditCreate(a.ad, a.baslik, a.genislik);
        if (!a.bicim.isEmpty())
            frm->alanBicimi(a.ad, a.bicim);
    }
    frm->SortField = t.sortField;
    frm->FocusControlName = t.focusControlName;
    // Only the width comes from the definition; the form keeps its own height.
    frm->resize(t.genislik, frm->height());
    return frm;
}

QString TRehber::RehberCreate(TConnection &conn, TRehberListType xRehber, bool bZorunlu, const QStringList &sListKisit)
{
    // The mandatory flag has no effect on either path.
    Q_UNUSED(bZorunlu);
    if (secici())
        return secici()(xRehber, sListKisit);
    // The unique_ptr deletes the form when the function returns, so ReturnValue is read before
    // that.
    const auto frm = RehberOlustur(conn, xRehber, sListKisit);
    frm->exec();
    return frm->ReturnValue;
}
