/*
 * Builds the representative's page: a tab widget holding seven TAnalizListesi lists configured
 * here, each with its statement, parameter lambda, columns, value texts, detail level and export,
 * plus pages built by other classes. The parameter lambdas read the session user, the company key
 * and the page's date, month and day controls when a list runs, so nothing is bound in advance.
 * kur must come before any run: it stores the user and company key and gives the seven lists their
 * connection, and a list without a connection refuses to run. urunEylemleri wires the basket and
 * picture actions into the two product lists.
 */
#include "analyses/TPlasiyerSayfasi.h"
#include "orders/SiparisBakiyeleri.h"
#include "analyses/RaporKolonlari.h"
#include "analyses/TAnalizListesi.h"
#include "basket/TTakipKontrolSayfasi.h"
#include "catalogue/TAramaSorgulamaSayfasi.h"
#include "finance/TOdemeSayfalari.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Tab titles; the same strings are passed to addTab below.
const QString TPlasiyerSayfasi::SiparisAnaliz = QStringLiteral("Plasiyer Sipariş Analiz");
const QString TPlasiyerSayfasi::HareketsizStok = QStringLiteral("Hareketsiz Stok");
const QString TPlasiyerSayfasi::FiyatiDegisen = QStringLiteral("Fiyatı Değişen Ürünler");
const QString TPlasiyerSayfasi::PrimHesabi = QStringLiteral("Plasiyer Prim Hesabı");
const QString TPlasiyerSayfasi::MarkaSatis = QStringLiteral("Marka Satış Analizi");
const QString TPlasiyerSayfasi::TahsilatIade = QStringLiteral("Tahsilat ve İade Analizi");
const QString TPlasiyerSayfasi::AramaSorgulama = QStringLiteral("Arama Sorgulama");
const QString TPlasiyerSayfasi::TakipKontrol = QStringLiteral("Takip Listesi Kontrol");
const QString TPlasiyerSayfasi::SanalPosRaporu = QStringLiteral("Sanal Pos Raporu");
const QString TPlasiyerSayfasi::OnlineMusteri = QStringLiteral("Online Müşteri");

namespace {

// Takes the field first and the caption second, unlike the kolon helper of RaporKolonlari; the
// caption is read as UTF-8 for its Turkish letters.
TGridColumn kolon(const char *alan, const char *baslik, int genislik, const QString &bicim = QString())
{
    return {QString::fromLatin1(alan), QString::fromUtf8(baslik), genislik, bicim};
}

// Money and integer formats for this page; unlike the Para of RaporKolonlari, this one has no TL
// suffix.
const QString Para = QStringLiteral(",0.00;-,0.00");
const QString Tam = QStringLiteral(",0.;-,0.");

} // namespace

TPlasiyerSayfasi::TPlasiyerSayfasi(QWidget *parent) : TCalismaSayfasi("tabPlasiyer", QStringLiteral("Plasiyer"), parent)
{
    // Each tab below is added with addTab in the order written.
    QTabWidget *t = altSayfalarOlustur("pgcPlasiyer", {});
    // Date defaults come from Saat::bugun: today for the order range, and its year for the
    // commission range.
    const QDate bugun = Saat::bugun();
    const int yil = bugun.year();
    // Rep code or NULL: the code the login returned, NULL when it returned none.
    auto plasiyerVeyaNull = [this] { return metinVeyaNull(m_user ? m_user->CariPlasiyerKodu : QString()); };
    // CariKodu or an empty string; unlike the rep code, a session without a customer code sends an
    // empty text rather than NULL.
    auto cariKod = [this] { return m_user ? m_user->CariKodu : QString(); };

    // Orders and their lines.
    lstSiparisAnaliz = new TAnalizListesi("lstSiparisAnaliz", t);
    dtSiparisBaslangic = lstSiparisAnaliz->tarihKutusu("dtSiparisBaslangic", QStringLiteral("Başlangıç"), bugun);
    dtSiparisBitis = lstSiparisAnaliz->tarihKutusu("dtSiparisBitis", QStringLiteral("Bitiş"), bugun);
    lstSiparisAnaliz->calistirmaDugmesi();
    {
        QVector<TGridColumn> k{kolon("KOD1", "Bölge", 60),
                               kolon("siparis_no", "Siparis No", 80, QStringLiteral("0")),
                               kolon("PLSKODU", "Cari Plasiyer Kodu", 90),
                               kolon("cari_kodu", "Cari Kod", 100),
                               kolon("cari_isim", "Cari İsim", 220),
                               kolon("tarih", "Tarih", 120, QStringLiteral("dd.mm.yyyy hh:nn")),
                               kolon("SEVKTIPI", "Sevk Tipi", 100),
                               kolon("SEVKFIRMA", "Sevk Firma", 120),
                               kolon("entegre_no", "Entegre No", 120),
                               kolon("onaylanmis", "Onaylanmışmı?", 80),
                               kolon("plasiyermi", "Plasiyermi?", 70),
                               kolon("plasiyer_kodu", "Plasiyer Kodu", 80),
                               kolon("genel_toplam", "Genel Toplam", 110, Para),
                               kolon("siparis_not", "Mesaj", 200),
                               kolon("siparis_yanit", "Yanıt", 200)};
        // Index 1 is siparis_no and index 12 is genel_toplam in the list above; the footer reads
        // "Sipariş Sayısı: <count>    Toplam: <sum>".
        k[1].footer = TFooterKind::Count;
        k[1].footerFormat = QStringLiteral("0");
        k[1].footerCaption = QStringLiteral("Sipariş Sayısı");
        k[12].footer = TFooterKind::Sum;
        k[12].footerFormat = QStringLiteral("#,###.##");
        k[12].footerCaption = QStringLiteral("Toplam");
        lstSiparisAnaliz->model->setColumns(k);
        // The grid shows SEVKTIPI codes as texts: "N" becomes "NORMAL SEVK" and "A" becomes "ACİL
        // SEVK"; any other code stays as returned.
        lstSiparisAnaliz->degerMetinleri.insert(
            QStringLiteral("SEVKTIPI"), {{QStringLiteral("N"), QStringLiteral("NORMAL SEVK")},
                                         {QStringLiteral("A"), QStringLiteral("ACİL SEVK")}});
    }
    // Parameters are bound by name, so the names in parametreler must match :PLASIYERKODU,
    // :BASLANGIC and :BITIS.
    lstSiparisAnaliz->sql = QStringLiteral("EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS");
    // Evaluated at each run, so the date boxes and the session's rep code are read when Getir is
    // pressed.
    lstSiparisAnaliz->parametreler = [this, plasiyerVeyaNull] {
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), plasiyerVeyaNull()},
                                             {QStringLiteral("BASLANGIC"), dtSiparisBaslangic->date()},
                                             {QStringLiteral("BITIS"), dtSiparisBitis->date()}};
    };
    // The detail statement gets the same three parameters and runs only when the master returns
    // rows. All its rows are loaded, and the view shows those whose siparis_no equals the focused
    // order's siparis_no.
    lstSiparisAnaliz->detayKur(
        QStringLiteral("Stok Bilgileri"),
        {kolon("stok_kodu", "Stok Kodu", 120), kolon("stok_adi", "Stok Adı", 260), kolon("cari_kodu", "Cari Kodu", 100),
         kolon("miktar", "Miktar", 70, Tam), kolon("stok_durum", "Stok Durumu", 80), kolon("ISK1", "İsk 1", 50, Para),
         kolon("ISK2", "İsk 2", 50, Para), kolon("ISK3", "İsk 3", 50, Para), kolon("ISK4", "İsk 4", 50, Para),
         kolon("ISK5", "İsk 5", 50, Para), kolon("ISK6", "İsk 6", 50, Para), kolon("KAYIT_ID", "Kaydeden", 90),
         kolon("GONDEREN_ID", "Gönderen", 90), kolon("net_fiyat", "Net Fiyat", 90, Para),
         kolon("net_tutar", "Net Tutar", 100, Para), kolon("kdvli_net_tutar", "Kdv Dahil Net Tutar ", 110, Para)},
        QStringLiteral("siparis_no"), QStringLiteral("siparis_no"),
        QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS"));
    // Called after detayKur so that both grids get the menu; the level export writes the level the
    // user entered last.
    lstSiparisAnaliz->exportKur(true);
    t->addTab(lstSiparisAnaliz, SiparisAnaliz);

    lstHareketsiz = new TAnalizListesi("lstHareketsiz", t);
    // Defaults to 30 days, within the box's range of 0 to 3650.
    spnHareketsizGun =
        lstHareketsiz->gunKutusu("spnHareketsizGun", QStringLiteral("Belirtilen gün içinde hareketsiz stok"), 30);
    lstHareketsiz->calistirmaDugmesi();
    // stok_bakiye is not stok_durum, so this list's own column shows integers, not status icons.
    lstHareketsiz->model->setColumns(urunKolonlari(QStringLiteral("stok_bakiye"), QStringLiteral("Stok Bakiye")));
    lstHareketsiz->sql = QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY");
    lstHareketsiz->parametreler = [this, cariKod] {
        return TAnalizListesi::TParametreler{{QStringLiteral("CARIKOD"), cariKod()},
                                             {QStringLiteral("DAY"), spnHareketsizGun->value()}};
    };
    // Double clicks and Enter reach sepeteEkle and resimAc, which urunEylemleri sets.
    lstHareketsiz->urunListesiYap();
    lstHareketsiz->exportKur();
    t->addTab(lstHareketsiz, HareketsizStok);

    lstFiyatiDegisen = new TAnalizListesi("lstFiyatiDegisen", t);
    spnFiyatGun = lstFiyatiDegisen->gunKutusu("spnFiyatGun", QStringLiteral("Belirtilen Gün içinde Fiyatı değişenler"), 10);
    lstFiyatiDegisen->calistirmaDugmesi();
    // stok_durum gives the status icons, and true adds the previous-price column FIAT1 before the
    // list price.
    lstFiyatiDegisen->model->setColumns(urunKolonlari(QStringLiteral("stok_durum"), QStringLiteral("Stok Durum"), true));
    lstFiyatiDegisen->sql = QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY");
    lstFiyatiDegisen->parametreler = [this, cariKod] {
        return TAnalizListesi::TParametreler{{QStringLiteral("CARIKOD"), cariKod()},
                                             {QStringLiteral("DAY"), spnFiyatGun->value()}};
    };
    // There is no exportKur here, so this list has no Excel menu.
    lstFiyatiDegisen->urunListesiYap();
    t->addTab(lstFiyatiDegisen, FiyatiDegisen);

    // Commission: the representative's own code; a session without one sends NULL and gets no rows.
    lstPrim = new TAnalizListesi("lstPrim", t);
    // The range defaults to the whole current year, 1 January to 31 December.
    dtPrimBaslangic = lstPrim->tarihKutusu("dtPrimBaslangic", QStringLiteral("Başlangıç"), QDate(yil, 1, 1));
    dtPrimBitis = lstPrim->tarihKutusu("dtPrimBitis", QStringLiteral("Bitiş"), QDate(yil, 12, 31));
    lstPrim->calistirmaDugmesi();
    // The list's own grid and model are also kept as grdPrimView and grdPrimModel; the object name
    // set here replaces lstPrimGrid.
    grdPrimView = lstPrim->grd;
    grdPrimView->setObjectName(QStringLiteral("grdPrimView"));
    grdPrimModel = lstPrim->model;
    grdPrimModel->setColumns(primKolonlari());
    // Widths are applied after setColumns, so the view takes the widths of primKolonlari.
    grdPrimModel->applyWidths(grdPrimView);
    lstPrim->sql = QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS");
    lstPrim->parametreler = [this, plasiyerVeyaNull] {
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), plasiyerVeyaNull()},
                                             {QStringLiteral("BASLAMA"), dtPrimBaslangic->date()},
                                             {QStringLiteral("BITIS"), dtPrimBitis->date()}};
    };
    lstPrim->exportKur();
    t->addTab(lstPrim, PrimHesabi);

    lstMarka = new TAnalizListesi("lstPlsMarka", t);
    // The months start on January and end on December; by default the statement gets the numbers 1
    // and 12 through secilenDeger.
    cmbMarkaBas = lstMarka->aySecimi("cmbMarkaBas", QStringLiteral("Başlangıç"), 1);
    cmbMarkaBit = lstMarka->aySecimi("cmbMarkaBit", QStringLiteral("Bitiş"), 12);
    lstMarka->calistirmaDugmesi();
    lstMarka->model->setColumns(markaKolonlari());
    // Shows the program's wait window while this list runs, provided the hooks were set.
    lstMarka->beklemePenceresi = true;
    lstMarka->sql = QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH");
    lstMarka->parametreler = [this, plasiyerVeyaNull] {
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), plasiyerVeyaNull()},
                                             {QStringLiteral("STARTMONTH"), TAnalizListesi::secilenDeger(cmbMarkaBas)},
                                             {QStringLiteral("ENDMONTH"), TAnalizListesi::secilenDeger(cmbMarkaBit)}};
    };
    lstMarka->exportKur();
    t->addTab(lstMarka, MarkaSatis);

    lstOdeme = new TAnalizListesi("lstOdeme", t);
    cmbOdemeBas = lstOdeme->aySecimi("cmbOdemeBas", QStringLiteral("Başlangıç"), 1);
    cmbOdemeBit = lstOdeme->aySecimi("cmbOdemeBit", QStringLiteral("Bitiş"), 12);
    lstOdeme->calistirmaDugmesi();
    // ISLEM holds a code on each row; degerMetinleri below turns it into a readable label.
    lstOdeme->model->setColumns({kolon("ISLEM", "Tahsilat ve İadenin Toplam satışa Oranı", 280),
                                 kolon("MIKTAR", "Yüzde", 100, Para)});
    // Example: a row with ISLEM "IADEYUZDE" shows "İADE", and an unlisted code shows as returned.
    lstOdeme->degerMetinleri.insert(QStringLiteral("ISLEM"),
                                    {{QStringLiteral("IADEYUZDE"), QStringLiteral("İADE")},
                                     {QStringLiteral("CEKODEMEYUZDE"), QStringLiteral("ÇEK TAHSİLATI")},
                                     {QStringLiteral("SENETODEMEYUZDE"), QStringLiteral("SENET TAHSİLATI")},
                                     {QStringLiteral("NAKITODEMEYUZDE"), QStringLiteral("NAKİT TAHSİLAT")},
                                     {QStringLiteral("HAVALEODEMEYUZDE"), QStringLiteral("HAVALE TAHSİLATI")},
                                     {QStringLiteral("KKARTIODEMEYUZDE"), QStringLiteral("K.KARTI TAHSİLATI")}});
    lstOdeme->sql = QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT");
    lstOdeme->parametreler = [this, plasiyerVeyaNull] {
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), plasiyerVeyaNull()},
                                             {QStringLiteral("BAS"), TAnalizListesi::secilenDeger(cmbOdemeBas)},
                                             {QStringLiteral("BIT"), TAnalizListesi::secilenDeger(cmbOdemeBit)}};
    };
    // Added without exportKur, so there is no Excel menu.
    t->addTab(lstOdeme, TahsilatIade);

    // The following pages get no connection from kur; only the seven lists do.
    tabAramaSorgulama = new TAramaSorgulamaSayfasi(t);
    t->addTab(tabAramaSorgulama, AramaSorgulama);
    tabTahsil = new TTahsilatListesiSayfasi(t);
    t->addTab(tabTahsil, TTahsilatListesiSayfasi::Baslik);
    // A one-item loop; each title gets a page from hazirlaniyorSayfasi.
    for (const QString &b : {QStringLiteral("Bölge Yaşlandırma Listesi")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    tabMusteriSiparisBakiye = new TMusteriSiparisBakiyeSayfasi(t);
    t->addTab(tabMusteriSiparisBakiye, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    tabTakipKontrol = new TTakipKontrolSayfasi(t);
    t->addTab(tabTakipKontrol, TakipKontrol);
    tabPlsSanalPos = new TSanalPosRaporuSayfasi(t);
    // The sanal pos page's own view and model are kept here and given the card-payment columns,
    // with a summed Tutar footer.
    grdPlsSanalPOSView = tabPlsSanalPos->grdPlsSanalPOSView;
    grdPlsSanalPOSModel = tabPlsSanalPos->grdPlsSanalPOSModel;
    grdPlsSanalPOSModel->setColumns(sanalPosKolonlari());
    grdPlsSanalPOSModel->applyWidths(grdPlsSanalPOSView);
    t->addTab(tabPlsSanalPos, SanalPosRaporu);

    lstOnline = new TAnalizListesi("lstOnline", t);
    // The run button is titled Yenile, which also names it btnYenile.
    lstOnline->calistirmaDugmesi(QStringLiteral("Yenile"));
    {
        QVector<TGridColumn> k{kolon("cari_kod", "Cari Kodu", 100),   kolon("cari_isim", "Cari Adı", 240),
                               kolon("UIP", "İp Adresi", 110),         kolon("UTERM", "Terminal", 60),
                               kolon("UVERSIYON", "Versiyon", 80),     kolon("SORGU_SAYISI", "Sorgu Adedi", 80, Tam),
                               kolon("AKTIF_SURE", "Aktif Sure (dk)", 90, Tam),
                               kolon("UTIME", "Bağlantı Başlangıcı", 130, QStringLiteral("dd.mm.yyyy hh:nn")),
                               kolon("PERIOD", "Süre", 80, QStringLiteral("hh:nn:ss"))};
        // A count footer on cari_kod, shown as "Adet: <count>".
        k[0].footer = TFooterKind::Count;
        k[0].footerFormat = QStringLiteral("0");
        k[0].footerCaption = QStringLiteral("Adet");
        lstOnline->model->setColumns(k);
    }
    lstOnline->sql = QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY");
    // COMPANY is the company key stored by kur, and stays empty until kur runs.
    lstOnline->parametreler = [this, plasiyerVeyaNull] {
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), plasiyerVeyaNull()},
                                             {QStringLiteral("COMPANY"), m_sirket}};
    };
    t->addTab(lstOnline, OnlineMusteri);
    // The tab widget gets stretch 1 and takes the spare height of the page.
    yerlesim->addWidget(t, 1);
}

void TPlasiyerSayfasi::kur(TConnection &conn, const TProgramUser &user, const QString &sirketAnahtari)
{
    // Only the address of user is kept; the parameter lambdas dereference it at each run, so user
    // must outlive this page or a later kur.
    m_user = &user;
    m_sirket = sirketAnahtari;
    // The seven TAnalizListesi lists get the connection here; until this call, their getir refuses
    // to run.
    for (TAnalizListesi *l : {lstSiparisAnaliz, lstHareketsiz, lstFiyatiDegisen, lstPrim, lstMarka, lstOdeme, lstOnline})
        l->setConnection(&conn);
}

void TPlasiyerSayfasi::urunEylemleri(const std::function<void(const QString &)> &sepeteEkle,
                                     const std::function<void(const QString &, const QString &)> &resimAc)
{
    // Only the two product lists; both were given urunListesiYap in the constructor.
    for (TAnalizListesi *l : {lstHareketsiz, lstFiyatiDegisen}) {
        l->sepeteEkle = sepeteEkle;
        l->resimAc = resimAc;
    }
}
