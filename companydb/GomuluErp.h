#pragma once
#include "server/Erp.h"
#include "server/RecordSet.h"
#include <QList>
#include <functional>

class TConnection;

// The embedded ERP: writes orders and waybills into the ERP tables of the embedded company
// database, on the company's own connection and inside the client's transaction when one is
// open. Documents are built in memory and written by kaydet() in one transaction: a failing save
// leaves nothing behind.
//
// "Configured" means the company database has a row in TBLERPSIRKET; opening the company checks
// its name and the ERP user (TBLERPKULLANICI, password as SHA-256 digest).
class TGomuluErp : public TErpArayuzu
{
public:
    explicit TGomuluErp(TConnection &conn);

    // Renders a saved document (the report engine sits above this library; the program hands
    // it in). Without one, printing fails and says it is not available.
    using TBasici = std::function<TErpSonuc(TConnection &, TErpBelgeTuru, const QString &belgeNo, const QString &cariKodu)>;
    void setBasici(TBasici basici) { m_basici = std::move(basici); }

    // Digest the ERP user table keeps for a password.
    static QString sifreOzeti(const QString &sifre);
    // Document number of a series: the series followed by zero-padded digits to 15 characters.
    static QString belgeNumarasi(const QString &seri, qint64 sira);
    // Next free number of a series for a document kind (FTIRSIP: the table's document type),
    // reserved at once. Throws TDbError.
    static QString siradakiNumara(TConnection &conn, int belgeTuru, const QString &ftirsip, const QString &seri);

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
    struct Belge
    {
        TErpBelgeTuru tur = TErpBelgeTuru::Siparis;
        TErpAlanlar baslik;
        QList<TErpAlanlar> kalemler;
        bool kosulUygula = false;
        bool kaydedildi = false;
    };

    TConnection &m_conn;
    TBasici m_basici;
    bool m_kernel = false;
    bool m_sirketAcik = false;
    int m_subeKodu = 0;
    QList<Belge> m_belgeler;
    QList<TRecordSet> m_sorgular;

    Belge *belge(int no);
    TErpAlanlar hesapla(const Belge &b, const TErpAlanlar &kalem, bool kosullu);
    void yaz(Belge &b);
};
