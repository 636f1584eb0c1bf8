#pragma once
#include "server/Erp.h"
#include <QList>
#include <QMap>
#include <QVariantList>

// The ERP for tests: every call is recorded with its values, any operation can be told to fail
// with a message, and the computed lines (operation 7) and query rows are scripted. Shared state
// lives in TKayitliErp::Durum so a test keeps reading it after the session released its ERP.
class TKayitliErp : public TErpArayuzu
{
public:
    struct Cagri
    {
        TErpIslem islem;
        QVariantList degerler;
    };
    struct Belge
    {
        TErpBelgeTuru tur = TErpBelgeTuru::Siparis;
        TErpAlanlar baslik;
        QList<TErpAlanlar> kalemler; // STOK_KODU plus the written fields
        bool kosullarUygulandi = false;
        bool kaydedildi = false;
    };
    struct Hata
    {
        QString mesaj;
        int kalanCagri = 1; // fails on this call of the operation (1: the next one)
    };
    struct Durum
    {
        QList<Cagri> cagrilar;
        QMap<TErpIslem, Hata> hatalar;
        QList<Belge> belgeler;
        // Computed line by position, for every document; a position with no script answers the
        // fields written on that line.
        QMap<int, TErpAlanlar> hesaplananlar;
        QMap<int, TErpAlanlar> kosulluHesaplananlar;
        QMap<QString, int> sonNumaralar; // by series
        QList<QHash<QString, QString>> sorguSatirlari; // rows for the next sorguAc
        bool birakildi = false;

        // The recorded calls of one operation.
        QList<Cagri> cagrilari(TErpIslem islem) const;
        QList<TErpIslem> islemler() const;
    };

    explicit TKayitliErp(std::shared_ptr<Durum> durum = std::make_shared<Durum>());
    std::shared_ptr<Durum> durum() const { return m_d; }

    // The nth next call of the operation fails with the message.
    void hataVer(TErpIslem islem, const QString &mesaj, int kacinci = 1);

    TErpSonuc kernelOlustur() override;
    TErpSonuc sirketAc(const TErpGiris &giris) override;
    TErpSonuc yeniBelge(TErpBelgeTuru tur, int &belge) override;
    TErpSonuc belgeSecenegi(int belge, int secenek, bool deger) override;
    TErpSonuc sonrakiNumara(int belge, const QString &seri, QString &numara) override;
    TErpSonuc baslikYaz(int belge, const QString &alan, const QVariant &deger) override;
    TErpSonuc baslikOku(int belge, const QString &alan, QVariant &deger) override;
    TErpSonuc yeniKalem(int belge, const QString &stokKodu, int &kalem) override;
    TErpSonuc kalemYaz(int belge, int kalem, const QString &alan, const QVariant &deger) override;
    TErpSonuc hesaplanmisKalem(int belge, int sira, bool kosullu, TErpAlanlar &degerler) override;
    TErpSonuc fiyatKosullari(int belge, bool uygula) override;
    TErpSonuc kaydet(int belge) override;
    TErpSonuc sorguAc(const QString &sql, const TErpAlanlar &parametreler, int &sorgu) override;
    TErpSonuc sorguAlani(int sorgu, const QString &alan, QString &deger) override;
    TErpSonuc sorguSonraki(int sorgu, bool &satirVar) override;
    TErpSonuc sorguCalistir(const QString &sql, const TErpAlanlar &parametreler) override;
    TErpSonuc yazdir(TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu) override;
    TErpSonuc birak() override;

private:
    std::shared_ptr<Durum> m_d;
    QList<QList<QHash<QString, QString>>> m_sorgular;
    QList<int> m_sorguSatiri;

    // Records the call; a failure the test asked for comes back as the status.
    TErpSonuc kaydetCagri(TErpIslem islem, QVariantList degerler);
    Belge *belge(int no);
};
