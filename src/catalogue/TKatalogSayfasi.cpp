/*
 * Builds the catalogue page as a horizontal splitter: the catalogue list on the left and, on the
 * right, a panel showing the last opened address. listeYukle refills the list from the
 * ap_KatalogListesi procedure and needs kur to have set the connection. A double click reads the
 * current row's katalogadres, shows it in the label and passes it to the replaceable adresAc
 * callback.
 */
#include "catalogue/TKatalogSayfasi.h"
#include "common/Etkilesim.h"
#include "common/HataYonetimi.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

TKatalogSayfasi::TKatalogSayfasi(QWidget *parent) : TCalismaSayfasi("tabKatalog", QStringLiteral("Kataloglar"), parent)
{
    splKatalog = new QSplitter(Qt::Horizontal, this);
    splKatalog->setObjectName(QStringLiteral("splKatalog"));
    grdKatalog = liste(splKatalog, "grdKatalog", &grdKatalogModel);
    // katalogisim supplies the visible caption, and katalogadres is kept as a column so the double
    // click can read the address from the row.
    grdKatalogModel->setColumns({{QStringLiteral("katalogisim"), QStringLiteral("Katalog Adresleri"), 260},
                                 {QStringLiteral("katalogadres"), QStringLiteral("katalogadres"), 100, {}, {}, false}});
    // Applying the widths here means the model-reset handler in liste leaves them alone on later
    // fills.
    grdKatalogModel->applyWidths(grdKatalog);
    splKatalog->addWidget(grdKatalog);
    pnlGoruntuleyici = new QWidget(splKatalog);
    pnlGoruntuleyici->setObjectName(QStringLiteral("pnlGoruntuleyici"));
    auto *g = new QVBoxLayout(pnlGoruntuleyici);
    lblAdres = new QLabel(pnlGoruntuleyici);
    lblAdres->setObjectName(QStringLiteral("lblAdres"));
    g->addWidget(lblAdres);
    g->addStretch();
    splKatalog->addWidget(pnlGoruntuleyici);
    // Extra width goes to the viewer; the sizes 280/800 are only the starting split.
    splKatalog->setStretchFactor(1, 1);
    splKatalog->setSizes({280, 800});
    yerlesim->addWidget(splKatalog, 1);
    // Default target: the system handler through TEtkilesim; owners may assign their own function.
    adresAc = [](const QString &adres) { TEtkilesim::aktif().adresAc(adres); };
    connect(grdKatalog, &QTableView::doubleClicked, this, &TKatalogSayfasi::grdKatalogDblClick);
}

void TKatalogSayfasi::listeYukle()
{
    if (!m_conn)
        return;
    // The list is emptied first, so a failing query leaves it empty rather than showing stale
    // rows.
    grdKatalogModel->setRecordSet(TRecordSet());
    try {
        grdKatalogModel->setRecordSet(openQuery(*m_conn, QStringLiteral("EXEC ap_KatalogListesi")));
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void TKatalogSayfasi::grdKatalogDblClick()
{
    const int r = grdKatalog->currentIndex().row();
    const TRecordSet &k = grdKatalogModel->recordSet();
    // With no current row the index is -1, and stale indices past the record count are also
    // rejected.
    if (r < 0 || r >= k.recordCount())
        return;
    // A row without an address opens an empty page.
    const QString adres = k.cell(r, k.fieldIndex(QStringLiteral("katalogadres"))).toString();
    lblAdres->setText(adres);
    // If an owner clears adresAc, the double click only updates the label.
    if (adresAc)
        adresAc(adres.isEmpty() ? QStringLiteral("about:blank") : adres);
}
