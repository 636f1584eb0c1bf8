#pragma once
#include "catalogue/TCalismaSayfasi.h"

// The catalogue page (tabKatalog): the list of catalogues and the viewer.
class TKatalogSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    explicit TKatalogSayfasi(QWidget *parent = nullptr);

public Q_SLOTS:
    // "Kataloglar": loads the catalogue list (filled by the pictures and catalogues).
    void listeYukle();
};
