#pragma once
#include <QGroupBox>
#include <QString>
#include <array>

class QLineEdit;
class TConnection;
class TProgramUser;
class TProperties;
class TRecordSet;

// The last priced item and its basket state: the search page fills it, the add-to-basket dialog
// reads it. One per program run; every operation overwrites only its own fields.
class TStok
{
public:
    TStok(TConnection &conn, const TProgramUser &user);

    QString StokKodu;
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    int MinSiparis = 0;
    bool Yeni = true;
    int Image = 0;
    int KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;
    double CepIsk = 0;
    int IskontoKisit = 0;
    int KayitNumarasi = 0;
    QString GonderimYeri;
    QString SatirNot;

    // Prices and unit data of StokKodu for the session customer. No row: prices, name and unit
    // data are cleared (callers test ListeFiat), so nothing of a previous item stays.
    void BilgiGetir();

    // Condition price and rates of the company profile "Selvik"; 0 and the rates untouched when
    // the customer has no condition row for the item.
    double SelvikGetStokBilgi(const QString &AStokKodu, double &isk1, double &isk2, double &isk3, double &isk4,
                              double &isk5, double &isk6, double &isk7);

    TConnection &connection() const { return *m_conn; }

private:
    TConnection *m_conn;
    const TProgramUser *m_user;
};

// Row values the price hint is built from: oran1..oran4, ORAN5, ORAN6 and the two net prices.
struct TFiyatIpucuSatiri
{
    std::array<double, 6> oran{};
    double netMaliyet = 0;
    double kdvNetMaliyet = 0;
};

// The hint columns of the current row of a search result.
TFiyatIpucuSatiri fiyatIpucuSatiri(const TRecordSet &r);

// Price breakdown over the list-price column; lines are separated by carriage returns.
QString ListeFiyatiIpucu(const TFiyatIpucuSatiri &satir);

// The "Selvik" variant. `kosulFiyati` and `isk` are what SelvikGetStokBilgi gave (isk[6] is never
// shown nor used); only consulted when the campaign price is above 0.
QString SelvikListeFiyatiIpucu(const TFiyatIpucuSatiri &satir, double kmpFiat, double kosulFiyati,
                               const std::array<double, 7> &isk);

// Hint handler of the "Selvik" grid: asks the condition price only for a campaign row.
QString SelvikListeFiyatiGetCellHint(TStok &stok, const QString &stokKodu, double kmpFiat,
                                     const TFiyatIpucuSatiri &satir);

// The stock note (ap_GetStokBilgi); empty when the item has none.
QString StokNotGetir(TConnection &conn, const QString &stokKodu);

// Rate of a currency from TB_DOVIZ; 0 when unknown.
double DovizKuruGetir(TConnection &conn, int dovizId);

// "Döviz Kurları" box of the search header: euro and dollar rates, read once at start-up.
class TDovizPaneli : public QGroupBox
{
    Q_OBJECT
public:
    explicit TDovizPaneli(QWidget *parent = nullptr);

    // Shows the rates when the company wants them; otherwise stays hidden without asking the server.
    void yukle(TConnection &conn, const TProperties &ayarlar);

    QLineEdit *euroKutusu() const { return m_euro; }
    QLineEdit *dolarKutusu() const { return m_dolar; }

private:
    QLineEdit *m_euro;
    QLineEdit *m_dolar;
};
