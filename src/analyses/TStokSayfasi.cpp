/*
 * Builds the stock page's three analysis lists on sub-tabs. Each is a TAnalizListesi given
 * columns, a stored-procedure call and a lambda that supplies the call's parameters each time the
 * list runs. Because parameters are read at run time, the customer code comes from the user stored
 * by kur and the dates from the two date boxes as they stand. kur gives every list its connection
 * and decides the export button. urunEylemleri hands the two product lists the owner's basket and
 * picture actions.
 */
#include "analyses/TStokSayfasi.h"
#include "common/Pencere.h"
#include "analyses/RaporKolonlari.h"
#include "analyses/TAnalizListesi.h"
#include "common/Etkilesim.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QDateEdit>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TStokSayfasi::BugunGiren = QStringLiteral("Bugün Giren Ürünler");
const QString TStokSayfasi::EnCokSatan = QStringLiteral("En Çok Satan Ürünler");
const QString TStokSayfasi::MarkaSatis = QStringLiteral("Marka Satış Analizi");
const QString TStokSayfasi::OnGunUyarisi = QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz...");

TStokSayfasi::TStokSayfasi(QWidget *parent) : TCalismaSayfasi("tabStok", QStringLiteral("Stok"), parent)
{
    QTabWidget *t = altSayfalarOlustur("pgcStok", {});
    // Reads m_user on each call, so it returns an empty code before kur and the logged-in customer
    // after.
    auto cariKod = [this] { return m_user ? m_user->CariKodu : QString(); };

    lstBugunGiren = new TAnalizListesi("lstBugunGiren", t);
    // Both date boxes start at today, giving a one-day range.
    dtBaslangic = lstBugunGiren->tarihKutusu("dtBaslangic", QStringLiteral("Başlangıç Tarihi"), Saat::bugun());
    dtBitis = lstBugunGiren->tarihKutusu("dtBitis", QStringLiteral("Bitiş Tarihi"), Saat::bugun());
    lstBugunGiren->calistirmaDugmesi();
    lstBugunGiren->model->setColumns(urunKolonlari(QStringLiteral("stok_durum"), QStringLiteral("Stok Durum"), false,
                                                   QStringLiteral("uretici_kodu")));
    lstBugunGiren->sql = QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON");
    lstBugunGiren->parametreler = [this, cariKod] {
        return TAnalizListesi::TParametreler{{QStringLiteral("CARIKOD"), cariKod()},
                                             {QStringLiteral("ILK"), dtBaslangic->date()},
                                             {QStringLiteral("SON"), dtBitis->date()}};
    };
    // At most ten days between the two dates; exactly ten is allowed.
    lstBugunGiren->kontrol = [this] {
        // A difference over 10 shows OnGunUyarisi and returns false instead of letting the check
        // pass.
        if (Saat::gunFarki(dtBaslangic->date(), dtBitis->date()) > 10) {
            TEtkilesim::aktif().mesaj(OnGunUyarisi, 1);
            return false;
        }
        return true;
    };
    t->addTab(lstBugunGiren, BugunGiren);

    lstEnCokSatan = new TAnalizListesi("lstEnCokSatan", t);
    lstEnCokSatan->calistirmaDugmesi();
    lstEnCokSatan->model->setColumns(urunKolonlari(QStringLiteral("stok_durum"), QStringLiteral("Stok Durum")));
    lstEnCokSatan->sql = QStringLiteral("EXEC ap_CokSatan :CARIKOD");
    lstEnCokSatan->parametreler = [cariKod] {
        return TAnalizListesi::TParametreler{{QStringLiteral("CARIKOD"), cariKod()}};
    };
    t->addTab(lstEnCokSatan, EnCokSatan);

    lstMarkaAnaliz = new TAnalizListesi("lstCariMarka", t);
    lstMarkaAnaliz->calistirmaDugmesi();
    lstMarkaAnaliz->model->setColumns(markaKolonlari());
    // Of the three lists, only the brand analysis asks for the waiting window.
    lstMarkaAnaliz->beklemePenceresi = true;
    lstMarkaAnaliz->sql = QStringLiteral("EXEC ap_CariMarkaAnaliz :CARIKOD");
    lstMarkaAnaliz->parametreler = [cariKod] {
        return TAnalizListesi::TParametreler{{QStringLiteral("CARIKOD"), cariKod()}};
    };
    // Opens a stock-line detail of the brand row with its own columns and procedure call. Its
    // amount column uses a format with a separate negative part.
    lstMarkaAnaliz->detayKur(QStringLiteral("Stok Bilgileri"),
                             {{QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 140},
                              {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 320},
                              {QStringLiteral("MIKTAR"), QStringLiteral("Toplam Miktar"), 100, QStringLiteral(",0.;-,0.")}},
                             QStringLiteral("marka"), QStringLiteral("MARKA"),
                             QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD"));
    t->addTab(lstMarkaAnaliz, MarkaSatis);

    // The export is built for all three lists but hidden until kur knows whether the user is a
    // representative.
    for (TAnalizListesi *l : {lstBugunGiren, lstEnCokSatan, lstMarkaAnaliz}) {
        l->exportKur();
        l->setExportGorunur(false); // representatives only
    }
    // Only the two product lists get product behaviour, matching the two that urunEylemleri wires.
    lstBugunGiren->urunListesiYap();
    lstEnCokSatan->urunListesiYap();
    yerlesim->addWidget(t, 1);
}

void TStokSayfasi::kur(TConnection &conn, const TProgramUser &user)
{
    m_user = &user;
    // Connection and export visibility are set together, so a list never runs before kur has given
    // it a connection.
    for (TAnalizListesi *l : {lstBugunGiren, lstEnCokSatan, lstMarkaAnaliz}) {
        l->setConnection(&conn);
        l->setExportGorunur(user.temsilciMi());
    }
}

void TStokSayfasi::urunEylemleri(const std::function<void(const QString &)> &sepeteEkle,
                                 const std::function<void(const QString &, const QString &)> &resimAc)
{
    for (TAnalizListesi *l : {lstBugunGiren, lstEnCokSatan}) {
        l->sepeteEkle = sepeteEkle;
        l->resimAc = resimAc;
    }
}

void TStokSayfasi::showEvent(QShowEvent *e)
{
    TCalismaSayfasi::showEvent(e);
    // Today's arrivals are read again only when SekmeGosterildi accepts the show event.
    if (SekmeGosterildi(e))
        lstBugunGiren->getir();
}
