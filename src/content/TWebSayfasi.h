#pragma once
#include "catalogue/TCalismaSayfasi.h"

class QPushButton;
class TTarayici;

// A page that shows a web page in the embedded browser (the external catalogue tabTeccat, the
// OEM prices tabOemWeb). The first showing navigates to the address; later showings leave the
// page as it is, "Sayfayı Yenile" reloads it. The browser's menu opens it in the system browser.
class TWebSayfasi : public TCalismaSayfasi
{
    Q_OBJECT
public:
    TWebSayfasi(const char *ad, const QString &baslik, QWidget *parent = nullptr);

    void setAdres(const QString &adres);
    QString adres() const { return m_adres; }
    // Whether the page has navigated once in this session.
    bool gezildi() const { return m_gezildi; }

    QLabel *lblAdres = nullptr;
    QPushButton *btnYenile = nullptr; // "Sayfayı Yenile"
    TTarayici *tarayici = nullptr;

public Q_SLOTS:
    // Navigates to the address the first time; later calls leave the page. Nothing without one.
    void ac();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_adres;
    bool m_gezildi = false;
};
