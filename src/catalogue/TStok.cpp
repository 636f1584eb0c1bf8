/*
 * Loads price and stock data of one item for the session customer, builds the discount hint text
 * of the price cells, and reads an item's note and currency rates. TStok keeps the connection and
 * user given at construction; BilgiGetir needs StokKodu set beforehand and fills the public
 * fields. The hint builders are free functions: fiyatIpucuSatiri reads a grid row, and the
 * campaign variant may query the condition rates through TStok before formatting. TDovizPaneli
 * shows two rates and stays hidden until yukle finds them enabled.
 */
#include "catalogue/TStok.h"

#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "server/Bicim.h"
#include "server/Connection.h"
#include "server/Query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString TutarBicimi = QStringLiteral("###,##0.00");
const QString KurBicimi = QStringLiteral("##.0000");

QString tutar(double v) { return Bicim::formatFloat(TutarBicimi, v); }

// "İskonto : %10+5+2+3" and the two carriage returns after it.
QString iskontoSatiri(const std::array<double, 6> &o)
{
    QString s = QStringLiteral("İskonto : %");
    for (int i = 0; i < 3; ++i)
        if (o[std::size_t(i)] > 0)
            s += Bicim::formatFloat(QString(), o[std::size_t(i)]) + QLatin1Char('+');
    if (o[3] > 0)
        s += Bicim::formatFloat(QString(), o[3]);
    for (int i = 4; i < 6; ++i)
        if (o[std::size_t(i)] > 0)
            s += QLatin1Char('+') + Bicim::formatFloat(QString(), o[std::size_t(i)]);
    return s + QStringLiteral("\r\r");
}

// Two lines separated by a carriage return, amounts in TutarBicimi followed by TL.
QString netSatirlari(double net, double kdvli)
{
    return QStringLiteral("Net Fiyat : ") + tutar(net) + QStringLiteral(" TL\rKDV'li Net Fiyat : ") + tutar(kdvli) +
           QStringLiteral(" TL");
}

} // namespace

TStok::TStok(TConnection &conn, const TProgramUser &user) : m_conn(&conn), m_user(&user) {}

// The server computes the net price as the list price times (1 - ORANn/100) for all seven rates:
// list 100 with rates 10 and 5 and the rest 0 gives 100*0.90*0.95 = 85.5, and with a KDV rate of
// 18 the VAT price is 100.89.
void TStok::BilgiGetir()
{
    TQuery q(*m_conn);
    q.setSql(QStringLiteral(
        "SELECT LISTE_FIAT,STOK_DURUM,STOK_ADI,BR1_PAYDA,OLCU_BR1,BR2_PAYDA,IMG,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,\n"
        "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,\n"
        "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * (1  +KDV_ORANI/100) AS KDVNETMALIYET\n"
        "FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD"));
    q.setParam(QStringLiteral("STOK_KODU"), StokKodu);
    q.setParam(QStringLiteral("CARIKOD"), m_user->CariKodu);
    const TRecordSet r = q.open();
    if (r.isEmpty()) {
        // No price row: nothing of the previous item may stay on show (the zero price refuses it).
        StokAdi.clear();
        ListeFiat = NetFiat = KdvliNetFiyat = 0;
        StokDurum.clear();
        MinSiparis = IskontoKisit = KoliAdedi = Image = 0;
        Birim.clear();
        return;
    }
    ListeFiat = r.asFloat(QStringLiteral("LISTE_FIAT"));
    NetFiat = r.asFloat(QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = r.asFloat(QStringLiteral("KDVNETMALIYET"));
    StokDurum = r.asString(QStringLiteral("STOK_DURUM"));
    StokAdi = r.asString(QStringLiteral("STOK_ADI"));
    // BR1_PAYDA is taken as the minimum order and BR2_PAYDA as the box quantity.
    MinSiparis = int(r.asInteger(QStringLiteral("BR1_PAYDA")));
    IskontoKisit = int(r.asInteger(QStringLiteral("KISIT")));
    Birim = r.asString(QStringLiteral("OLCU_BR1"));
    KoliAdedi = int(r.asInteger(QStringLiteral("BR2_PAYDA")));
    Image = int(r.asInteger(QStringLiteral("IMG")));
}

// Returns SATIS1 and fills the seven rates from the customer's condition row; when there is no row
// it returns 0 and leaves the seven outputs as the caller passed them.
double TStok::SelvikGetStokBilgi(const QString &AStokKodu, double &isk1, double &isk2, double &isk3, double &isk4,
                                 double &isk5, double &isk6, double &isk7)
{
    TQuery q(*m_conn);
    q.setSql(QStringLiteral(
        "SELECT dbo.VW_LISTEKOSUL.ORAN1, dbo.VW_LISTEKOSUL.ORAN2, dbo.VW_LISTEKOSUL.ORAN3,dbo.VW_LISTEKOSUL.SATIS1,\n"
        "dbo.af_KosulIskonto(1, dbo.VW_LISTEKOSUL.KOSUL_KOD,dbo.VW_LISTEKOSUL.MARKA,  dbo.VW_LISTEKOSUL.STOK_KODU) AS ORAN4,\n"
        "dbo.af_KosulIskonto(2, dbo.VW_LISTEKOSUL.KOSUL_KOD, dbo.VW_LISTEKOSUL.MARKA, dbo.VW_LISTEKOSUL.STOK_KODU) AS ORAN5,\n"
        "dbo.af_KosulIskonto(3, dbo.VW_LISTEKOSUL.KOSUL_KOD, dbo.VW_LISTEKOSUL.MARKA, dbo.VW_LISTEKOSUL.STOK_KODU) AS ORAN6,\n"
        "dbo.af_KosulIskonto(4, dbo.VW_LISTEKOSUL.KOSUL_KOD, dbo.VW_LISTEKOSUL.MARKA, dbo.VW_LISTEKOSUL.STOK_KODU) AS ORAN7\n"
        "FROM VW_LISTEKOSUL WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD"));
    q.setParam(QStringLiteral("STOK_KODU"), AStokKodu);
    q.setParam(QStringLiteral("CARIKOD"), m_user->CariKodu);
    const TRecordSet r = q.open();
    if (r.isEmpty())
        return 0;
    isk1 = r.asFloat(QStringLiteral("ORAN1"));
    isk2 = r.asFloat(QStringLiteral("ORAN2"));
    isk3 = r.asFloat(QStringLiteral("ORAN3"));
    isk4 = r.asFloat(QStringLiteral("ORAN4"));
    isk5 = r.asFloat(QStringLiteral("ORAN5"));
    isk6 = r.asFloat(QStringLiteral("ORAN6"));
    isk7 = r.asFloat(QStringLiteral("ORAN7"));
    return r.asFloat(QStringLiteral("SATIS1"));
}

// Takes the rates and the two net costs from a grid row, so the plain hint needs no query.
TFiyatIpucuSatiri fiyatIpucuSatiri(const TRecordSet &r)
{
    TFiyatIpucuSatiri s;
    const QString alanlar[] = {QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"),
                               QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6")};
    for (std::size_t i = 0; i < s.oran.size(); ++i)
        s.oran[i] = r.asFloat(alanlar[i]);
    s.netMaliyet = r.asFloat(QStringLiteral("netmaliyet"));
    s.kdvNetMaliyet = r.asFloat(QStringLiteral("KDVNETMALIYET"));
    return s;
}

QString ListeFiyatiIpucu(const TFiyatIpucuSatiri &satir)
{
    return iskontoSatiri(satir.oran) + netSatirlari(satir.netMaliyet, satir.kdvNetMaliyet);
}

// A campaign price that is not above zero (NaN included, through the negated test) gives the plain
// hint. Otherwise the net is recomputed from the condition price: 200 with rates 10 and 5 gives
// 171, and 201.78 with VAT, followed by a line of 41 dashes and the row's campaign prices.
QString SelvikListeFiyatiIpucu(const TFiyatIpucuSatiri &satir, double kmpFiat, double kosulFiyati,
                               const std::array<double, 7> &isk)
{
    if (!(kmpFiat > 0))
        return ListeFiyatiIpucu(satir);
    const std::array<double, 6> alti{isk[0], isk[1], isk[2], isk[3], isk[4], isk[5]};
    double net = kosulFiyati;
    for (double o : alti) // the seventh rate is not part of this price
        net *= 1 - o / 100;
    // The VAT factor is fixed in this hint, not the item's own rate.
    return iskontoSatiri(alti) + netSatirlari(net, net * 1.18) + QStringLiteral("\r") + QString(41, QLatin1Char('-')) +
           QStringLiteral("\rKDV'siz Kmp. Fiyatı : ") + tutar(satir.netMaliyet) +
           QStringLiteral(" TL\rKDV'li Kmp. Fiyatı : ") + tutar(satir.kdvNetMaliyet) + QStringLiteral(" TL");
}

// Queries the database only when there is a campaign price; isk starts at zero, so a missing
// condition row yields rates of 0 and a net of 0.
QString SelvikListeFiyatiGetCellHint(TStok &stok, const QString &stokKodu, double kmpFiat,
                                     const TFiyatIpucuSatiri &satir)
{
    if (!(kmpFiat > 0))
        return ListeFiyatiIpucu(satir);
    std::array<double, 7> isk{};
    const double fiyat = stok.SelvikGetStokBilgi(stokKodu, isk[0], isk[1], isk[2], isk[3], isk[4], isk[5], isk[6]);
    return SelvikListeFiyatiIpucu(satir, kmpFiat, fiyat, isk);
}

// The note is the first column of the first row the procedure returns; no row gives an empty
// string.
QString StokNotGetir(TConnection &conn, const QString &stokKodu)
{
    const TRecordSet r = openQuery(conn, QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"),
                                   {{QStringLiteral("STOKKODU"), stokKodu}});
    return r.isEmpty() ? QString() : r.cell(0, 0).toString();
}

// An unknown currency id gives 0.0.
double DovizKuruGetir(TConnection &conn, int dovizId)
{
    const TRecordSet r = openQuery(conn, QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
                                   {{QStringLiteral("DOVIZ_ID"), dovizId}});
    return r.isEmpty() ? 0.0 : r.asFloat(QStringLiteral("DOVIZ_DEGER"));
}

TDovizPaneli::TDovizPaneli(QWidget *parent)
    : QGroupBox(QStringLiteral("Döviz Kurları"), parent), m_euro(new QLineEdit(this)), m_dolar(new QLineEdit(this))
{
    setObjectName(QStringLiteral("pnlDoviz"));
    m_euro->setObjectName(QStringLiteral("edtEuro"));
    m_dolar->setObjectName(QStringLiteral("edtDolar"));
    for (QLineEdit *e : {m_euro, m_dolar}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    // One line, so that the panel fits the legend row of the search page.
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(6, 2, 6, 2);
    // Each label is placed left of its fixed-width box.
    for (auto [etiket, kutu] : {std::pair{"Euro :", m_euro}, std::pair{"Dolar :", m_dolar}}) {
        l->addWidget(new QLabel(QString::fromLatin1(etiket), this));
        kutu->setFixedWidth(80);
        l->addWidget(kutu);
    }
    // Hidden until yukle finds the rates enabled.
    setVisible(false);
}

void TDovizPaneli::yukle(TConnection &conn, const TProperties &ayarlar)
{
    // Disabled rates are not queried at all.
    if (!ayarlar.DovizVisible) {
        setVisible(false);
        return;
    }
    m_euro->setText(Bicim::formatFloat(KurBicimi, DovizKuruGetir(conn, ayarlar.EuroID)));
    m_dolar->setText(Bicim::formatFloat(KurBicimi, DovizKuruGetir(conn, ayarlar.DolarID)));
    setVisible(true);
}
