#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QSettings;

// The one notifier through which a lower feature tells the higher ones that something happened;
// the application connects each signal to the side that reacts.
//
// The main window's start-up and timers also ask through it for work that later features do:
// each such signal is emitted at its place in the sequence whether or not anything listens.
class TBildirim : public QObject
{
    Q_OBJECT
public:
    static TBildirim &ornek();

    // Requests that need an answer. A question nobody answers is refused: a gate must stay shut
    // until the feature that guards it is there.
    // Dealer before the finance pages when the company wants it: true lets the page open.
    std::function<bool()> finansSifresiIstegi;
    bool finansSifresiSor() const { return finansSifresiIstegi && finansSifresiIstegi(); }

Q_SIGNALS:
    // The working customer changed (MusteriYukle): name bar, status bar, the working page.
    void musteriDegisti();
    // A representative chose a customer: the account-movement list starts empty again.
    void cariHareketTemizlensin();
    // The overdue check runs for the working customer.
    void vadeKontroluIstendi();

    // Start-up after an accepted login, in this order.
    void girisKabulEdildi();          // pages may load data from now on
    void girisMesajlariIstendi();     // server messages of the login
    void aramaGridiHazirlansin();     // search result grid prepared
    void aramaListeleriIstendi();     // supplier, brand and main-group lists of the search page
    void kolonAyarlariIstendi();      // the user's grid columns
    void sirketProfiliIstendi();      // the company profile of the grids
    // vadeKontroluIstendi comes here.
    void siparisBakiyeleriIstendi();  // only when the company shows order balances
    // Answer of whoever loaded the order balances: rows came back, show them.
    void siparisBakiyeleriBulundu();

    // Timers of the main window.
    void takipListesiDenetlensin();   // every two hours and from "Takip Listesi Denetle"
    void reklamZamani();              // first message poll
    void reklam2Zamani();             // second message poll
    void siparisOnayYoklamasi(bool programAktif); // office users, every minute
    void yuruyenYaziZamani();
    void bannerZamani();
    void footerZamani();

    // Toolbar and keys of the main window.
    void aramaTemizlensin();          // F3
    void resimIstendi();              // Ctrl+R: picture of the selected product
    void katalogListesiIstendi();     // "Kataloglar"
    void istekSikayetIstendi();       // "İstek Öneri"
    // A banner or footer picture asks for a product search (text and brand) or a web page.
    void reklamAramasiIstendi(const QString &aramaMetni, const QString &marka);
    void webSayfasiIstendi(const QString &adres);
    void vadeHesabiIstendi();         // "Ortalama Vade Hesabı"

    // The main window's layout store, under the company key: column widths and the
    // order-approval check boxes of the pages are read and written here.
    void yerlesimOkunsun(QSettings *depo);
    void yerlesimYazilsin(QSettings *depo);

private:
    TBildirim() = default;
};
