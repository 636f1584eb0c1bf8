#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;

// A page that stands for a web page (the external catalogue tabTeccat, the OEM prices tabOemWeb).
// Until the window has a browser of its own, it shows the address and opens it with the
// system's browser through the interaction interface.
class TWebSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    TWebSayfasi(const char *ad, const QString &baslik, QWidget *parent = nullptr);

    void setAdres(const QString &adres);
    QString adres() const { return m_adres; }

    QLabel *lblAdres = nullptr;
    QPushButton *btnAc = nullptr;

public Q_SLOTS:
    // Opens the address; nothing without one.
    void ac();

private:
    QString m_adres;
};
