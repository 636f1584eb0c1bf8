/*
 * Builds the office users' sales-support page as a set of tabs: ready-made sub-pages plus several
 * TAnalizListesi lists, each given its columns, stored-procedure SQL, optional check and parameter
 * lambdas, and export. kur must run before any list is read, because it hands the session
 * connection to the six lists. plasiyerleriDoldur fills the two representative combos, which the
 * commission and brand lists require to be chosen. The not-found-searches list keeps its raw log
 * rows in m_bulunamayanKayit when it groups them, and arayanlarPenceresi later filters those rows
 * to show who searched a chosen group.
 */
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/RaporKolonlari.h"
#include "analyses/TAnalizListesi.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "orders/TSiparisBakiyeIslemSayfasi.h"
#include "catalogue/TIslemlerSayfasi.h"
#include "catalogue/BulunamayanAramalar.h"
#include "common/Yardimci.h"
#include "finance/TOdemeSayfalari.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

const QString TSatisDestekSayfasi::SiparisOnay = QStringLiteral("Sipariş Onay");
const QString TSatisDestekSayfasi::SevkeHazir = QStringLiteral("Sevke Hazır");
const QString TSatisDestekSayfasi::SevkEdilemeyen = QStringLiteral("Sevk Edilemeyen");
const QString TSatisDestekSayfasi::TumPlasiyerPrim = QStringLiteral("Tüm Plasiyer Prim Hesabı");
const QString TSatisDestekSayfasi::KritikStok = QStringLiteral("Kritik Stok Raporu");
const QString TSatisDestekSayfasi::MarkaSatis = QStringLiteral("Marka Satiş Analizi");
const QString TSatisDestekSayfasi::Bulunamayan = QStringLiteral("Bulunamayan Aramalar");

namespace {

// Builds one grid column from a field name, a caption, a width and an optional display format. The
// caption is read as UTF-8 so that the Turkish letters in the literals survive.
TGridColumn kolon(const char *alan, const char *baslik, int genislik, const QString &bicim = QString())
{
    return {QString::fromLatin1(alan), QString::fromUtf8(baslik), genislik, bicim};
}

// Display formats for the cells: Para shows two decimals and Tam shows none. Each has a separate
// section after the semicolon for negative values.
const QString Para = QStringLiteral(",0.00;-,0.00");
const QString Tam = QStringLiteral(",0.;-,0.");

// Works on a copy and adds a sum footer with its own format, so the footer can differ from the
// cell format. For example, quantity cells use Tam while their sum uses "###,##0".
TGridColumn toplamli(TGridColumn k, const char *bicim)
{
    k.footer = TFooterKind::Sum;
    k.footerFormat = QString::fromLatin1(bicim);
    return k;
}

// The shipping lists' columns; `hazir` adds the stock state and balance, otherwise the supplier orders.
QVector<TGridColumn> sevkKolonlari(bool hazir)
{
    // The field names must match what ap_SevkeHazirStok and ap_SevkEdilemeyenStok return. With
    // hazir the list has 12 base columns, then Durumu and BAKIYE, the three quantities and the
    // remaining amount, 18 in all. Without hazir it has the three quantities, the supplier order
    // and the remaining amount, 17 in all.
    QVector<TGridColumn> k{kolon("kod1", "Bölge", 60),          kolon("PLASIYER_KODU", "Plasiyer Kodu", 80),
                           kolon("CARI_ISIM", "Cari İsim", 220),  kolon("fisno", "Siparis No", 120),
                           kolon("TARIH", "Tarih", 90, QStringLiteral("dd.mm.yyyy")),
                           kolon("STOK_KODU", "Stok Kodu", 120),  kolon("STOK_ADI", "Stok Adı", 240),
                           kolon("URETICI_KODU", "Üretici Kodu", 110), kolon("GRUP_KODU", "Grup Kodu", 70),
                           kolon("KOD_1", "Kod 1", 70),           kolon("KOD_2", "Kod 2", 70),
                           kolon("KOD_3", "Kod 3", 90)};
    if (hazir) {
        k << kolon("Durumu", "Durumu", 60) << toplamli(kolon("BAKIYE", "Bakiye", 70, Tam), "###,##0");
    }
    k << toplamli(kolon("miktar", "Sipariş Miktarı", 90, Tam), "###,##0")
      << toplamli(kolon("TESLIMMIK", "Sevk Edilen", 80, Tam), "###,##0")
      << toplamli(kolon("KALANMIK", "Kalan Miktar", 80, Tam), "###,##0");
    if (!hazir)
        k << toplamli(kolon("stok_satsipmik", "Satıcı Siparişi", 90, Tam), "###,##0");
    k << toplamli(kolon("kalantutar", hazir ? "Kalan Tutar" : "Kalan Sip. Tutarı", 110, Para), "###,##0.00");
    return k;
}

} // namespace

TSatisDestekSayfasi::TSatisDestekSayfasi(QWidget *parent)
    : TCalismaSayfasi("tabSatisDestek", QStringLiteral("Satış Destek"), parent)
{
    QTabWidget *t = altSayfalarOlustur("pgcSatisDestek", {});
    // The year is read once and sets the commission period's defaults, from 1 January to 31
    // December of the current year.
    const int yil = Saat::bugun().year();
    tabSiparisOnay = new TSiparisOnaySayfasi(t);
    t->addTab(tabSiparisOnay, SiparisOnay);
    tabSiparisBakiyeIslem = new TSiparisBakiyeIslemSayfasi(t);
    t->addTab(tabSiparisBakiyeIslem, QStringLiteral("Sipariş Bakiye İşlemleri"));

    lstSevkeHazir = new TAnalizListesi("lstSevkeHazir", t);
    lstSevkeHazir->calistirmaDugmesi(QStringLiteral("Yenile"));
    lstSevkeHazir->model->setColumns(sevkKolonlari(true));
    lstSevkeHazir->sql = QStringLiteral("EXEC ap_SevkeHazirStok");
    // A double click merges the customer's orders (the waybill work's window); the list is read again.
    lstSevkeHazir->satirAc = [this](int satir) {
        // If no merge handler is set, a double click does nothing. cari_kod is looked up by name
        // in the record set; it is not one of the shown columns, so it comes only from the
        // procedure's result.
        if (siparisBirlestir)
            siparisBirlestir(lstSevkeHazir->model->recordSet()
                                 .cell(satir, lstSevkeHazir->model->recordSet().fieldIndex(QStringLiteral("cari_kod")))
                                 .toString());
    };
    lstSevkeHazir->exportKur();
    t->addTab(lstSevkeHazir, SevkeHazir);

    lstSevkEdilemeyen = new TAnalizListesi("lstSevkEdilemeyen", t);
    lstSevkEdilemeyen->calistirmaDugmesi(QStringLiteral("Yenile"));
    lstSevkEdilemeyen->model->setColumns(sevkKolonlari(false));
    lstSevkEdilemeyen->sql = QStringLiteral("EXEC ap_SevkEdilemeyenStok");
    lstSevkEdilemeyen->exportKur();
    t->addTab(lstSevkEdilemeyen, SevkEdilemeyen);

    // Company-wide lists need a representative chosen in their list.
    lstTumPrim = new TAnalizListesi("lstTumPrim", t);
    cmbPlsPrim = new QComboBox(lstTumPrim);
    cmbPlsPrim->setObjectName(QStringLiteral("cmbPlsPrim"));
    cmbPlsPrim->setMinimumWidth(160);
    lstTumPrim->kontrolEkle(QStringLiteral("Plasiyer Kodu"), cmbPlsPrim);
    dtPrimBaslangic = lstTumPrim->tarihKutusu("dtPlsPrimBaslangic", QStringLiteral("Başlangıç"), QDate(yil, 1, 1));
    dtPrimBitis = lstTumPrim->tarihKutusu("dtPlsPrimBitis", QStringLiteral("Bitiş"), QDate(yil, 12, 31));
    lstTumPrim->calistirmaDugmesi();
    grdPlsPrimView = lstTumPrim->grd;
    grdPlsPrimView->setObjectName(QStringLiteral("grdPlsPrimView"));
    grdPlsPrimModel = lstTumPrim->model;
    grdPlsPrimModel->setColumns(primKolonlari());
    grdPlsPrimModel->applyWidths(grdPlsPrimView);
    // Running is blocked while no representative is chosen. plasiyerleriDoldur leaves the index at
    // -1, so the user must pick one first.
    lstTumPrim->kontrol = [this] { return cmbPlsPrim->currentIndex() >= 0; };
    lstTumPrim->sql = QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS");
    lstTumPrim->parametreler = [this] {
        // The keys must match the :PLASIYERKODU, :BASLAMA and :BITIS placeholders in sql.
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), TAnalizListesi::secilenDeger(cmbPlsPrim)},
                                             {QStringLiteral("BASLAMA"), dtPrimBaslangic->date()},
                                             {QStringLiteral("BITIS"), dtPrimBitis->date()}};
    };
    lstTumPrim->exportKur();
    t->addTab(lstTumPrim, TumPlasiyerPrim);

    lstKritikStok = new TAnalizListesi("lstKritikStok", t);
    lstKritikStok->calistirmaDugmesi(QStringLiteral("Yenile"));
    {
        TGridColumn satis = kolon("SATIS_FIAT1", "", 90, Para);
        lstKritikStok->model->setColumns(
            {kolon("STOK_KODU", "Stok Kodu", 120), kolon("STOK_ADI", "Stok Adı", 240),
             kolon("URETICI_KODU", "Üretici Kodu", 110), kolon("MARKA", "Marka", 90), kolon("KOD_2", "Kod 2", 70),
             kolon("KOD_3", "Kod 3", 90), kolon("GIRIS_MIK", "Giriş Mik.", 70, Tam),
             kolon("CIKIS_MIK", "Çıkış Mik.", 70, Tam), kolon("STOK_BAKIYE", "Stok Bakiye", 70, Tam),
             kolon("asgari_stok", "Asgari Miktar", 80, Tam), kolon("AZAMI_STOK", "Azami Miktar", 80, Tam),
             kolon("STOK_MUSSIPMIK", "Müşteri Sipariş", 90, Tam), kolon("stok_satsipmik", "Satıcı Sipariş", 90, Tam),
             satis, kolon("SATIS_FIAT2", "Kampanya Fiyat", 90, Para), kolon("ALIS_FIAT1", "Alış Fiyatı 1", 90, Para),
             kolon("ALIS_FIAT2", "Alış Fiyatı 2", 90, Para)});
    }
    lstKritikStok->sql = QStringLiteral("EXEC ap_KritikStok");
    lstKritikStok->exportKur();
    t->addTab(lstKritikStok, KritikStok);

    lstMarka = new TAnalizListesi("lstTumMarka", t);
    cmbPlasiyer = new QComboBox(lstMarka);
    cmbPlasiyer->setObjectName(QStringLiteral("cmbPlasiyer"));
    cmbPlasiyer->setMinimumWidth(160);
    lstMarka->kontrolEkle(QStringLiteral("Plasiyer Kodu"), cmbPlasiyer);
    // The month pickers default to 1 and 12, so the brand analysis covers the whole year unless
    // changed. Their selected values are bound as STARTMONTH and ENDMONTH.
    cmbMarkaBas = lstMarka->aySecimi("cmbTumMarkaBas", QStringLiteral("Başlangıç"), 1);
    cmbMarkaBit = lstMarka->aySecimi("cmbTumMarkaBit", QStringLiteral("Bitiş"), 12);
    lstMarka->calistirmaDugmesi();
    lstMarka->model->setColumns(markaKolonlari());
    lstMarka->kontrol = [this] { return cmbPlasiyer->currentIndex() >= 0; };
    lstMarka->sql = QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH");
    lstMarka->parametreler = [this] {
        return TAnalizListesi::TParametreler{{QStringLiteral("PLASIYERKODU"), TAnalizListesi::secilenDeger(cmbPlasiyer)},
                                             {QStringLiteral("STARTMONTH"), TAnalizListesi::secilenDeger(cmbMarkaBas)},
                                             {QStringLiteral("ENDMONTH"), TAnalizListesi::secilenDeger(cmbMarkaBit)}};
    };
    lstMarka->exportKur();
    t->addTab(lstMarka, MarkaSatis);

    lstBulunamayan = new TAnalizListesi("lstBulunamayan", t);
    {
        const QDate bugun = Saat::bugun();
        // The default range spans 30 days inclusive, ending today. For example, today 30 March
        // gives 1 March to 30 March.
        dtBulunamayanBas = lstBulunamayan->tarihKutusu("dtBulunamayanBas", QStringLiteral("Başlangıç"), bugun.addDays(-29));
        dtBulunamayanBit = lstBulunamayan->tarihKutusu("dtBulunamayanBit", QStringLiteral("Bitiş"), bugun);
    }
    lstBulunamayan->calistirmaDugmesi();
    {
        const QString zaman = QStringLiteral("dd.mm.yyyy hh:nn");
        TGridColumn metin = kolon("METIN", "Aranan Metin", 220);
        // The count footer on the text column shows how many groups are listed. The sum footer on
        // ADET shows the total number of searches behind them.
        metin.footer = TFooterKind::Count;
        metin.footerFormat = QStringLiteral("0");
        metin.footerCaption = QStringLiteral("Aranan");
        // The hidden group key is what arayanlarPenceresi reads to pick this group's log rows.
        TGridColumn anahtar = kolon("ANAHTAR", "", 10);
        anahtar.visible = false;
        TGridColumn adet = toplamli(kolon("ADET", "Arama Sayısı", 90, Tam), "###,##0");
        adet.footerCaption = QStringLiteral("Toplam Arama");
        lstBulunamayan->model->setColumns(
            {metin, kolon("DIGER", "Diğer Kriterler", 300), adet,
             kolon("MUSTERI", "Farklı Müşteri", 90, Tam), kolon("STOKTA_YOK", "Stokta Yok", 80, Tam),
             kolon("DUZELTME", "Düzeltilen", 140), kolon("ILK", "İlk Arama", 120, zaman),
             kolon("SON", "Son Arama", 120, zaman), anahtar});
        lstBulunamayan->model->applyWidths(lstBulunamayan->grd);
    }
    // A start date equal to the end date is allowed. A later start shows a message, puts the focus
    // on the start box and stops the run.
    lstBulunamayan->kontrol = [this] {
        if (dtBulunamayanBas->date() <= dtBulunamayanBit->date())
            return true;
        MesajGoster(QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."), 1);
        dtBulunamayanBas->setFocus();
        return false;
    };
    lstBulunamayan->sql = BulunamayanAramalar::Sql;
    lstBulunamayan->parametreler = [this] {
        return BulunamayanAramalar::parametreler(dtBulunamayanBas->date(), dtBulunamayanBit->date());
    };
    // The raw rows are saved before grouping, and are replaced on every read. The grid shows only
    // the groups, while the searcher window needs the rows behind them.
    lstBulunamayan->donustur = [this](const TRecordSet &kayitlar) {
        m_bulunamayanKayit = kayitlar;
        return BulunamayanAramalar::grupla(kayitlar);
    };
    lstBulunamayan->satirGoster = [this](int satir) {
        // The window is null for a row out of range. Otherwise it runs modally and is deleted once
        // closed.
        if (QDialog *d = arayanlarPenceresi(satir)) {
            d->exec();
            delete d;
        }
    };
    lstBulunamayan->exportAdi = QStringLiteral("BulunamayanAramalar.xlsx");
    lstBulunamayan->exportKur();
    t->addTab(lstBulunamayan, Bulunamayan);

    tabBABS = new TBabsSayfasi(true, t);
    t->addTab(tabBABS, QStringLiteral("BA - BS"));
    // "İşlemler": the order windows above the catalogue's maintenance windows.
    auto *islemler = new QWidget(t);
    auto *islemYerlesimi = new QVBoxLayout(islemler);
    islemYerlesimi->setContentsMargins(0, 0, 0, 0);
    tabSiparisIslemleri = new TSiparisIslemleriSayfasi(islemler);
    tabIslemler = new TIslemlerSayfasi(islemler);
    islemYerlesimi->addWidget(tabSiparisIslemleri);
    // The stretch factor gives the catalogue windows the remaining height, while the order windows
    // above take only their own size.
    islemYerlesimi->addWidget(tabIslemler, 1);
    t->addTab(islemler, QStringLiteral("İşlemler"));
    // yerlesim is the page layout from TCalismaSayfasi; the tab widget fills it.
    yerlesim->addWidget(t, 1);
}

void TSatisDestekSayfasi::kur(TConnection &conn)
{
    // Only these six lists receive the connection here.
    for (TAnalizListesi *l : {lstSevkeHazir, lstSevkEdilemeyen, lstTumPrim, lstKritikStok, lstMarka, lstBulunamayan})
        l->setConnection(&conn);
}

void TSatisDestekSayfasi::plasiyerleriDoldur(TConnection &conn)
{
    // Unique non-empty representative codes, sorted. The same code is returned twice: column 1
    // becomes the item text and column 0 the item data.
    const TRecordSet rs = openQuery(
        conn, QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' "
                             "GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    // With no representatives the combos keep whatever they held before.
    if (rs.isEmpty())
        return;
    for (QComboBox *cmb : {cmbPlsPrim, cmbPlasiyer}) {
        cmb->clear();
        for (int i = 0; i < rs.recordCount(); ++i)
            cmb->addItem(rs.cell(i, 1).toString(), rs.cell(i, 0));
        // Neither combo has a selection after filling, so both company-wide lists wait until the
        // user picks one.
        cmb->setCurrentIndex(-1);
    }
}

QDialog *TSatisDestekSayfasi::arayanlarPenceresi(int satir)
{
    const TRecordSet &gruplar = lstBulunamayan->model->recordSet();
    // A row outside the grouped record set yields no window.
    if (satir < 0 || satir >= gruplar.recordCount())
        return nullptr;
    const auto hucre = [&](const char *alan) { return gruplar.cell(satir, gruplar.fieldIndex(QString::fromLatin1(alan))); };
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("frmArayanlar"));
    QString baslik = hucre("METIN").toString();
    const QString diger = hucre("DIGER").toString();
    // The title joins the text and the other criteria with " - ", or uses the criteria alone when
    // the text is empty. For example, METIN "vida" with DIGER "Marka: A" gives "Arayanlar: vida -
    // Marka: A".
    if (!diger.isEmpty())
        baslik += (baslik.isEmpty() ? QString() : QStringLiteral(" - ")) + diger;
    d->setWindowTitle(QStringLiteral("Arayanlar: ") + baslik);
    auto *govde = new QVBoxLayout(d);
    TGridModel *model = nullptr;
    // liste creates the grid on the dialog and returns its model through the pointer.
    QTableView *grd = TCalismaSayfasi::liste(d, "grdArayanlar", &model);
    TGridColumn kod = kolon("KULLID", "Cari Kodu", 110);
    kod.footer = TFooterKind::Count;
    kod.footerFormat = QStringLiteral("0");
    const QString zaman = QStringLiteral("dd.mm.yyyy hh:nn");
    model->setColumns({kod, kolon("CARI_ISIM", "Cari İsim", 300), kolon("ADET", "Arama Sayısı", 90, Tam),
                       kolon("ILK", "İlk Arama", 120, zaman), kolon("SON", "Son Arama", 120, zaman)});
    model->applyWidths(grd);
    // The rows come from the raw log kept by donustur, filtered by this group's hidden ANAHTAR.
    // They reflect the last read of the list.
    model->setRecordSet(BulunamayanAramalar::arayanlar(m_bulunamayanKayit, hucre("ANAHTAR").toString()));
    govde->addWidget(grd, 1);
    auto *alt = new QHBoxLayout;
    // Footer 0 is the count on the customer-code column, so the label shows how many customers
    // searched. It is read after setRecordSet so that the count matches the rows.
    auto *lbl = new QLabel(QStringLiteral("Arayan: %1").arg(model->footerText(0)), d);
    lbl->setObjectName(QStringLiteral("lblArayanSayisi"));
    alt->addWidget(lbl);
    alt->addStretch();
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), d);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    kapat->setDefault(true);
    // Accepting ends the caller's exec. As the default button, Kapat also closes the window on
    // Enter.
    connect(kapat, &QPushButton::clicked, d, &QDialog::accept);
    alt->addWidget(kapat);
    govde->addLayout(alt);
    d->resize(780, 420);
    // Returned without being shown; the caller runs and deletes it. Its parent is the page, so it
    // is also destroyed with the page.
    return d;
}
