#pragma once
#include "catalogue/TCalismaSayfasi.h"
#include <functional>

class QLabel;
class QSplitter;
class TConnection;

// The catalogue page (tabKatalog): the list of web catalogues on the left, the viewer on the
// right, separated by a splitter.
class TKatalogSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TKatalogSayfasi(QWidget *parent = nullptr);

    QSplitter *splKatalog = nullptr;
    QTableView *grdKatalog = nullptr;
    TGridModel *grdKatalogModel = nullptr;
    QWidget *pnlGoruntuleyici = nullptr; // where the embedded browser goes
    QLabel *lblAdres = nullptr;          // the address last opened

    // Opens a catalogue address in the page's browser. Until the embedded browser is wired in,
    // the default hands the address to the system (TEtkilesim::adresAc).
    std::function<void(const QString &adres)> adresAc;

    void kur(TConnection &conn) { m_conn = &conn; }

public Q_SLOTS:
    // "Kataloglar": reads the catalogue list again (EXEC ap_KatalogListesi).
    void listeYukle();
    void grdKatalogDblClick();

private:
    TConnection *m_conn = nullptr;
};
