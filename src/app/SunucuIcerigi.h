#pragma once
#include "app/Reklamlar.h"

#include <QObject>
#include <functional>

class QLabel;
class TConnection;
class TKayanYazi;
class TProgramUser;
class TProperties;
class TSunucuMesajlari;
class TfrmListeMain;

// What the distributor shows inside the main window: the server messages, the two rotating
// banners of the search page, the footer and the scrolling line, and the request form behind
// "İstek Öneri". It answers the window's timers and buttons through the notifier.
class TSunucuIcerigi : public QObject
{
    Q_OBJECT
public:
    TSunucuIcerigi(TfrmListeMain &pencere, std::function<TConnection &()> baglanti, const TProgramUser &kullanici,
                   const TProperties &ayarlar);
    ~TSunucuIcerigi() override;

    TSunucuMesajlari &mesajlar() { return *m_mesajlar; }
    TReklamListesi solBanner;
    TReklamListesi sagBanner;
    TReklamListesi footer;
    TYuruyenYaziListesi yuruyenYazi;
    TKayanYazi *kayanYazi = nullptr; // inside the search page's scrolling line

public Q_SLOTS:
    void bannerTik();
    void footerTik();
    void yuruyenYaziTik();
    void bannerIleri();
    void bannerGeri();
    void footerIleri();
    void footerGeri();
    // Double click on a picture: 0 left banner, 1 right banner, 2 footer.
    void resimCiftTiklandi(int hangisi);
    void istekSikayet();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TfrmListeMain &m_pencere;
    std::function<TConnection &()> m_baglanti;
    const TProgramUser &m_kullanici;
    const TProperties &m_ayarlar;
    TSunucuMesajlari *m_mesajlar;

    QVector<TReklamSatiri> listeGetir(const QString &komut, bool azalan);
    void bannerGoster();
    void footerGoster();
    void aramaYap(const QString &metin, const QString &marka);
    void aramaKutulariniBosalt();
};
