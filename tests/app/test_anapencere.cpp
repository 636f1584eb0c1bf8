// The main window: start-up sequence, company settings, visibility per user, closing, timers,
// the dimming backdrop and the grid wheel.
#include "AnaPencereOrtami.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "server/GridModel.h"
#include "basket/TSepetSayfasi.h"
#include "app/AnaPencereMetinleri.h"
#include "app/DemoGiris.h"
#include "app/TfrmPopupMessage.h"
#include <QToolButton>
#include "app/TFormArkaplan.h"
#include "app/TMusteriSecimi.h"
#include "app/SifreDegistirme.h"
#include "app/TfrmListeMain.h"
#include "app/TfrmUserPasswordChange.h"
#include "app/PencereYerlesimi.h"
#include "app/TAltBant.h"
#include "app/TDurumCubugu.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "app/metinler.h"
#include "session/MusteriYukle.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TRehber.h"
#include "common/KayitliEtkilesim.h"
#include "common/Yardimci.h"
#include "companydb/CompanyDb.h"
#include "finance/TFinansSayfasi.h"
#include "orders/TSiparisSayfasi.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <tuple>
#include <QWheelEvent>
#include "DemoSirket.h"
#include "catalogue/TAramaGrid.h"
#include <gtest/gtest.h>

namespace {

const TKullanici Bayi{"120.01.001", 1};
const TKullanici Temsilci{"P01", 0};
const TKullanici Ofis{"OFIS", 0};

class AnaPencere : public TAnaPencereOrtami
{
protected:
    QString ilkMusteri = QStringLiteral("120.01.001"); // the representative's first choice
    QList<TRehberListType> rehberler;

    void SetUp() override
    {
        TAnaPencereOrtami::SetUp();
        TRehber::setSecici([this](TRehberListType tur, const QStringList &) {
            rehberler.append(tur);
            return ilkMusteri;
        });
    }

    void TearDown() override
    {
        TAnaPencereOrtami::TearDown();
        TRehber::setSecici({});
        TBildirim::ornek().finansSifresiIstegi = {};
    }

    void sql(const char *komut)
    {
        auto c = CompanyDb::openEmbedded(sirket);
        executeSql(*c, QString::fromUtf8(komut));
    }
};

// Names of the notifier's start-up signals as they are emitted.
struct TSiraKaydi
{
    QObject baglam;
    QStringList sira;

    TSiraKaydi()
    {
        TBildirim *b = &TBildirim::ornek();
        auto izle = [this, b](auto sinyal, const char *ad) {
            QObject::connect(b, sinyal, &baglam, [this, ad] { sira.append(QString::fromLatin1(ad)); });
        };
        izle(&TBildirim::musteriDegisti, "musteri");
        izle(&TBildirim::girisKabulEdildi, "giris");
        izle(&TBildirim::girisMesajlariIstendi, "mesajlar");
        izle(&TBildirim::bannerZamani, "banner");
        izle(&TBildirim::footerZamani, "footer");
        izle(&TBildirim::aramaGridiHazirlansin, "grid");
        izle(&TBildirim::aramaListeleriIstendi, "listeler");
        izle(&TBildirim::kolonAyarlariIstendi, "kolonlar");
        izle(&TBildirim::sirketProfiliIstendi, "profil");
        izle(&TBildirim::vadeKontroluIstendi, "vade");
        izle(&TBildirim::siparisBakiyeleriIstendi, "bakiyeler");
    }
};

} // namespace

TEST_F(AnaPencere, StartUpRunsInOrderForDealersAndRepresentatives)
{
    // Both see the same customer, locked for invoicing; the company shows order balances.
    sql("UPDATE TB_CARISABIT SET CARI_DURUMU='B' WHERE CARI_KOD='120.01.001'");
    sql("UPDATE TB_AYARLAR SET ISSIPARISBAKIYE=1");
    const QStringList sonrasi{"banner", "footer", "grid", "listeler", "kolonlar", "profil", "vade", "bakiyeler"};
    struct Durum
    {
        TKullanici k;
        QStringList sira;
        QString uyari;
        QList<TRehberListType> rehber;
    } durumlar[] = {
        {Bayi, QStringList{"musteri", "giris", "mesajlar"} + sonrasi,
         QStringLiteral("Hesabınız fatura işlemlerine kilitlidir. Lütfen muhasebe ile görüşünüz."), {}},
        {Temsilci, QStringList{"giris", "mesajlar", "musteri"} + sonrasi, metin::FaturaKilitli,
         {TRehberListType::rbCari}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.k.kod);
        kayit.temizle();
        rehberler.clear();
        kullanici = TProgramUser();
        TSiraKaydi kayitlar;
        // Whoever loads the balances reports rows: the orders page comes up on them.
        QObject::connect(&TBildirim::ornek(), &TBildirim::siparisBakiyeleriIstendi, &kayitlar.baglam,
                         [] { Q_EMIT TBildirim::ornek().siparisBakiyeleriBulundu(); });
        pencere();

        ASSERT_TRUE(baslat(d.k));
        EXPECT_EQ(kayitlar.sira, d.sira);
        EXPECT_EQ(rehberler, d.rehber);
        EXPECT_EQ(kullanici.CariKodu, "120.01.001");
        EXPECT_EQ(frm->windowTitle(), "Lindqar Bayi Sipariş Sistemi");
        EXPECT_EQ(kayit.mesajlar(), QStringList{d.uyari});
        EXPECT_EQ(kayit.son()->mesajTuru, 2);
        EXPECT_TRUE(frm->girisYapildi());
        for (QTimer *t : {frm->tmrTakipListesi, frm->tmrReklam, frm->tmrReklam2, dm->tmrKontrol})
            EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
        EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabSiparis);
        EXPECT_TRUE(frm->btnSiparis->isChecked());
        EXPECT_EQ(frm->tabSiparis->aktifAltSayfa(), TSiparisSayfasi::SiparisBakiyeleri);

        // Representative pickers: every representative of the customer cards, none chosen.
        const TRecordSet pls = openQuery(dm->dbSirket(), "SELECT DISTINCT PLASIYER_KODU FROM TB_CARISABIT "
                                                          "WHERE PLASIYER_KODU <> '' ORDER BY PLASIYER_KODU");
        ASSERT_GT(pls.recordCount(), 1);
        for (QComboBox *cmb : {frm->tabSatisDestek->cmbPlsPrim, frm->tabSatisDestek->cmbPlasiyer}) {
            ASSERT_EQ(cmb->count(), pls.recordCount());
            EXPECT_EQ(cmb->itemText(0), pls.cell(0, 0).toString());
            EXPECT_EQ(cmb->itemData(1).toString(), pls.cell(1, 0).toString());
            EXPECT_EQ(cmb->currentIndex(), -1);
        }
        frm->ProgramClose();
    }
}

TEST_F(AnaPencere, PagesAndTimersFollowTheUserType)
{
    struct Durum
    {
        TKullanici k;
        bool plasiyer, satisDestek;
    } durumlar[] = {{Bayi, false, false}, {Temsilci, true, false}, {Ofis, true, true}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.k.kod);
        kullanici = TProgramUser();
        pencere();
        ASSERT_TRUE(baslat(d.k));
        EXPECT_EQ(frm->btnPlasiyer->isVisible(), d.plasiyer);
        EXPECT_EQ(frm->btnSatisDestek->isVisible(), d.satisDestek);
        EXPECT_EQ(frm->tmrSiparisOnay->isActive(), d.satisDestek);
        // The order alert sound is loaded for office users only.
        EXPECT_EQ(frm->siparisSesi().startsWith("RIFF"), d.satisDestek);
        // "Sanal Pos" follows SANALPOS_ISACTIVE (test_tahsilat_anapencere).
        for (QAction *gizli : {frm->btnKampanya, frm->btnOemFiyatlar})
            EXPECT_FALSE(gizli->isVisible()) << gizli->objectName().toStdString();
        // Menu items by session: the search export for office users like the basket's, the
        // order-balance items and "Sipariş İşlemleri" for representatives.
        EXPECT_EQ(frm->tabArama->actExcel->isVisible(), d.satisDestek);
        EXPECT_EQ(frm->tabSepet->mnItemSepet_Excel->isVisible(), d.satisDestek);
        EXPECT_EQ(frm->tabArama->actStokSiparisBakiye->isVisible(), d.plasiyer);
        EXPECT_EQ(frm->tabArama->actCariSiparisBakiye->isVisible(), d.plasiyer);
        EXPECT_EQ(!frm->tabSiparis->btnSiparisIslem->isHidden(), d.plasiyer);
        frm->ProgramClose();
    }
}

TEST_F(AnaPencere, RepresentativeWithoutAFirstCustomerEndsTheProgram)
{
    ilkMusteri.clear();
    TSiraKaydi kayitlar;
    EXPECT_FALSE(baslat(Temsilci));
    EXPECT_EQ(rehberler, QList<TRehberListType>{TRehberListType::rbCari});
    EXPECT_FALSE(kayitlar.sira.contains("listeler"));
    EXPECT_FALSE(dm->baglantiAcik());
    EXPECT_FALSE(dm->tmrKontrol->isActive());
    EXPECT_FALSE(frm->tmrReklam->isActive());
}

TEST_F(AnaPencere, CompanySettingsActOnTheWindow)
{
    struct Durum
    {
        const char *ad;
        const char *sql;
        bool acik;
    } durumlar[] = {
        {"on", "UPDATE TB_AYARLAR SET MUSTERIISIM='E', USTBANNER='E', ALTBANNER='E', BANNER_SURE=7, YURUYENYAZI='E', "
               "ISKATALOG=1, KATALOG_NAME='Parça Kataloğu', PRG_BILGI='Destek hattı', FIYATSEKMESI='E'",
         true},
        {"off", "UPDATE TB_AYARLAR SET MUSTERIISIM='H', USTBANNER='H', ALTBANNER='h', BANNER_SURE=7, YURUYENYAZI='', "
                "ISKATALOG=0, KATALOG_NAME='Parça Kataloğu', PRG_BILGI='Destek hattı', FIYATSEKMESI='H'",
         false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sql(d.sql);
        kullanici = TProgramUser();
        QSignalSpy banner(&TBildirim::ornek(), &TBildirim::bannerZamani);
        QSignalSpy footer(&TBildirim::ornek(), &TBildirim::footerZamani);
        pencere();
        ASSERT_TRUE(baslat(Bayi));
        TfrmListeMain &f = *frm;
        EXPECT_EQ(!f.pnlMusteriAdi->isHidden(), d.acik);
        // Banner and footer: the company's period, and one tick at once.
        EXPECT_EQ(f.tmrBanner->isActive(), d.acik);
        EXPECT_EQ(f.tmrFooter->isActive(), d.acik);
        EXPECT_EQ(banner.count(), d.acik ? 1 : 0);
        EXPECT_EQ(footer.count(), d.acik ? 1 : 0);
        if (d.acik) {
            EXPECT_EQ(f.tmrBanner->interval(), 7000);
            EXPECT_EQ(f.tmrFooter->interval(), 7000);
        }
        EXPECT_EQ(!f.pnlFooter->isHidden(), d.acik);
        EXPECT_EQ(!f.tabArama->ledHaber->isHidden(), d.acik);
        EXPECT_EQ(f.tmrYuruyenYazi->isActive(), d.acik);
        EXPECT_EQ(f.btnTaccat->isVisible(), d.acik);
        EXPECT_EQ(f.btnTaccat->text(), "Parça Kataloğu");
        EXPECT_EQ(f.stbPanel[5]->text(), "Destek hattı");
        EXPECT_EQ(!f.tabArama->pnlIskonto->isHidden(), d.acik);
        // F11 shows and hides the footer only when the company uses one.
        f.actFooter->trigger();
        EXPECT_FALSE(!f.pnlFooter->isHidden());
        f.actFooter->trigger();
        EXPECT_EQ(!f.pnlFooter->isHidden(), d.acik);
        f.ProgramClose();
    }
}

TEST_F(AnaPencere, SettingsRowFillsEveryObjectAndItsAbsenceEndsInTheVersionCheck)
{
    {
        auto c = CompanyDb::openEmbedded(sirket);
        TAyar ayar;
        TProperties p(dir.filePath("yok.ini"));
        TPencereAyarlari w;
        ASSERT_TRUE(ayarlariOku(*c, ayar, p, w));
        EXPECT_EQ(ayar.Versiyon, ProgramVersiyonu());
        EXPECT_EQ(ayar.katalogAdresi, "https://www.example.com/katalog");
        EXPECT_EQ(ayar.BannerSure, 8);
        EXPECT_TRUE(ayar.FooterIsActive);
        EXPECT_TRUE(ayar.SeriOtomatik);
        EXPECT_FALSE(ayar.Yaslandirma);
        EXPECT_EQ(p.Company, "Lindqar Bayi Sipariş Sistemi");
        EXPECT_EQ(p.IskKolon4, "KOŞUL 1");
        EXPECT_DOUBLE_EQ(p.SiparisLimitTutar, 250.0);
        EXPECT_EQ(p.Vade_GecmisGun, 30);
        EXPECT_TRUE(p.IsSepetSorgu);
        EXPECT_TRUE(p.MuadilGelsin);
        EXPECT_EQ(w.KatalogName, "Repxpert");
        EXPECT_FALSE(w.PosImage.isEmpty()); // the demo's "Sanal Pos Duyuru" picture

        executeSql(*c, "DELETE FROM TB_AYARLAR");
        TAyar bos;
        TProperties q(dir.filePath("yok.ini"));
        EXPECT_FALSE(ayarlariOku(*c, bos, q, w));
        EXPECT_TRUE(bos.Versiyon.isEmpty());
        EXPECT_TRUE(q.Company.isEmpty());
    }
    EXPECT_FALSE(baslat(Bayi));
    EXPECT_EQ(kayit.mesajlar(), QStringList{metin::GuncellemeBasarisiz});
    EXPECT_FALSE(dm->baglantiAcik());
}

TEST_F(AnaPencere, ClosingAsksAboutTheBasketOrJustToLeave)
{
    struct Durum
    {
        const char *ad;
        int sepetSorgu;
        bool sepetDolu;
        QString soru;
    } durumlar[] = {
        {"basket question", 1, true, metin::SepetDoluCikis},
        {"question off", 0, true, metin::ProgramdanCikis},
        {"empty basket", 1, false, metin::ProgramdanCikis},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sql(QStringLiteral("UPDATE TB_AYARLAR SET ISSEPETSORGU=%1").arg(d.sepetSorgu).toUtf8().constData());
        sql("DELETE FROM tb_sepet");
        if (d.sepetDolu)
            sql("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) "
                "SELECT '120.01.001', STOK_KODU, 2 FROM TB_STOKSABIT ORDER BY ID LIMIT 1");
        kullanici = TProgramUser();
        pencere();
        ASSERT_TRUE(baslat(Bayi));
        frm->show();
        kayit.temizle();

        kayit.cevapla({false}); // "Hayır" keeps the window open
        EXPECT_FALSE(frm->close());
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(kayit.sorular(), QStringList{d.soru});
        EXPECT_EQ(frm->pgcWorkArea->currentWidget(), d.soru == metin::SepetDoluCikis
                                                          ? static_cast<QWidget *>(frm->tabSepet)
                                                          : static_cast<QWidget *>(frm->tabArama));
        EXPECT_TRUE(frm->tmrReklam->isActive());

        kayit.cevapla({true});
        EXPECT_TRUE(frm->close());
        EXPECT_FALSE(frm->tmrReklam->isActive());
    }
}

TEST_F(AnaPencere, ProgramCloseStopsEverythingOnceAndStoresTheLayout)
{
    sql("UPDATE TB_AYARLAR SET USTBANNER='E', ALTBANNER='E', YURUYENYAZI='E'");
    pencere();
    ASSERT_TRUE(baslat(Ofis));
    frm->ActivePrg();
    const QList<QTimer *> zamanlayicilar{frm->tmrTakipListesi, frm->tmrReklam,      frm->tmrReklam2,
                                        frm->tmrSiparisOnay,  frm->tmrYuruyenYazi, frm->tmrBanner,
                                        frm->tmrFooter,       frm->tmrAktif,       dm->tmrKontrol};
    for (QTimer *t : zamanlayicilar)
        ASSERT_TRUE(t->isActive()) << t->objectName().toStdString();

    QObject baglam;
    int yazildi = 0, okundu = 0;
    QObject::connect(&TBildirim::ornek(), &TBildirim::yerlesimYazilsin, &baglam, [&](QSettings *depo) {
        // The hook writes into the window's own group.
        EXPECT_EQ(depo->group(), "frmListeMain");
        ++yazildi;
    });
    QObject::connect(&TBildirim::ornek(), &TBildirim::yerlesimOkunsun, &baglam, [&](QSettings *) { ++okundu; });
    frm->resize(1111, 777);
    // Column widths the user left, on two pages.
    TGridModel &arama = *frm->tabArama->grdAramaModel;
    const int urunAdi = arama.visibleColumnOf(QStringLiteral("stok_adi"));
    ASSERT_GE(urunAdi, 0);
    frm->tabArama->grdArama->setColumnWidth(urunAdi, 345);
    frm->tabPlasiyer->grdPrimView->setColumnWidth(4, 311);
    frm->ProgramClose();
    for (QTimer *t : zamanlayicilar)
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_FALSE(dm->baglantiAcik());
    EXPECT_EQ(yazildi, 1);
    frm->ProgramClose();
    EXPECT_EQ(yazildi, 1);

    // Stored under the company key; the next window starts with it.
    QSettings depo(QStringLiteral("Velunor"), ayarlar->CompanyBr);
    EXPECT_FALSE(depo.value("frmListeMain/geometry").toByteArray().isEmpty());
    TfrmListeMain sonraki(*ayarlar, kullanici);
    EXPECT_EQ(okundu, 1);
    EXPECT_EQ(sonraki.size(), QSize(1111, 777));
    EXPECT_EQ(sonraki.tabArama->grdArama->columnWidth(sonraki.tabArama->grdAramaModel->visibleColumnOf("stok_adi")), 345);
    EXPECT_EQ(sonraki.tabPlasiyer->grdPrimView->columnWidth(4), 311);
    // Widths applied again later (the user's column settings) keep the stored ones.
    sonraki.tabArama->grdAramaModel->applyWidths(sonraki.tabArama->grdArama);
    EXPECT_EQ(sonraki.tabArama->grdArama->columnWidth(sonraki.tabArama->grdAramaModel->visibleColumnOf("stok_adi")), 345);
}

// Marked check boxes (the order approval's) keep their state through the layout store.
TEST(PencereYerlesimi, IsaretliSecimlerVeSutunGenislikleriSaklanir)
{
    QTemporaryDir dir;
    QSettings depo(dir.filePath("yerlesim.ini"), QSettings::IniFormat);
    auto kur = [](QWidget &kok) {
        auto *sakla = new QCheckBox(&kok);
        sakla->setObjectName("chkOnayliGoster");
        sakla->setProperty(PencereYerlesimi::SaklaOzelligi, true);
        auto *gecici = new QCheckBox(&kok);
        gecici->setObjectName("chkGecici");
        auto *v = new QTableView(&kok);
        v->setObjectName("grdListe");
        auto *m = new TGridModel(v);
        m->setColumns({{"KOD", "Kod", 80}, {"AD", "Ad", 120}});
        v->setModel(m);
        m->applyWidths(v);
        return std::tuple{sakla, gecici, v};
    };
    {
        QWidget kok;
        auto [sakla, gecici, v] = kur(kok);
        sakla->setChecked(true);
        gecici->setChecked(true);
        v->setColumnWidth(1, 222);
        PencereYerlesimi::yaz(depo, &kok);
    }
    QWidget kok;
    auto [sakla, gecici, v] = kur(kok);
    PencereYerlesimi::oku(depo, &kok);
    EXPECT_TRUE(sakla->isChecked());
    EXPECT_FALSE(gecici->isChecked());
    EXPECT_EQ(v->columnWidth(0), 80);
    EXPECT_EQ(v->columnWidth(1), 222);
}

TEST_F(AnaPencere, ModalWindowsDimTheScreenOnlyWhileTheCompanyWantsIt)
{
    pencere();
    ASSERT_TRUE(baslat(Bayi));
    for (bool karart : {true, false}) {
        SCOPED_TRACE(karart);
        ayarlar->EkrarKarartma = karart;
        QDialog dlg(frm.get());
        dlg.setModal(true);
        dlg.show();
        EXPECT_EQ(arkaplan.isVisible(), karart);
        // A message over the dialog keeps the backdrop until the last modal window closes.
        QDialog mesaj(&dlg);
        mesaj.setModal(true);
        mesaj.show();
        mesaj.hide();
        EXPECT_EQ(arkaplan.isVisible(), karart);
        dlg.hide();
        EXPECT_FALSE(arkaplan.isVisible());
    }
    // A window that is not modal never dims.
    ayarlar->EkrarKarartma = true;
    QDialog serbest(frm.get());
    serbest.show();
    EXPECT_FALSE(arkaplan.isVisible());
}

// A kind 3 representative logging in with the initial password: the start-up opens the
// compulsory change before the first customer choice, and the change must go through.
TEST_F(AnaPencere, KindThreeChangesTheInitialPasswordBeforeChoosingACustomer)
{
    {
        auto c = CompanyDb::openEmbedded(sirket);
        executeSql(*c,
                   QStringLiteral("UPDATE TB_CARISABIT SET SIFRE1 = :S WHERE CARI_KOD = "
                                  "(SELECT CARI_KOD FROM TB_PLASIYER WHERE PLASIYER_GIRIS_KODU = 'B01')"),
                   {{QStringLiteral("S"), SifreOzeti(metin::IlkSifre)}});
    }
    pencere();
    frm->girisCalistir = [this] {
        kullanici.KullaniciKodu = QStringLiteral("B01");
        kullanici.TerninalNo = 1;
        const int sonuc = dm->KullaniciGirisTest(QStringLiteral("B01"), metin::IlkSifre, false, 0);
        return TGirisSonucu{sonuc == 0, true};
    };
    bool acildi = false;
    bool degisti = false;
    QString musteriDegisirken;
    // The login lets events through before the window opens, so watch for it instead of
    // acting on the first turn of the loop.
    QTimer bekci;
    bekci.setInterval(20);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TfrmUserPasswordChange *>(QApplication::activeModalWidget());
        if (!d || acildi)
            return;
        acildi = true;
        musteriDegisirken = kullanici.CariKodu;
        d->edtOldPassword->setText(metin::IlkSifre);
        d->edtNewPassword->setText(QStringLiteral("yeni-b01"));
        d->edtConfirmPassword->setText(QStringLiteral("yeni-b01"));
        d->btnOk->click();
        degisti = !d->Zorunlu && !d->isVisible();
        // A failed change must not keep the test waiting.
        d->Zorunlu = false;
        if (d->isVisible())
            d->reject();
    });
    bekci.start();
    EXPECT_TRUE(frm->FormShow());
    bekci.stop();
    ASSERT_TRUE(acildi);
    EXPECT_TRUE(degisti) << kayit.mesajlar().join(" | ").toStdString();
    EXPECT_TRUE(musteriDegisirken.isEmpty());
    EXPECT_TRUE(kayit.mesajlar().contains(metin::sifreDegistirme::SifreDegistirildi));
    EXPECT_EQ(rehberler.value(0), TRehberListType::rbCari); // the first choice came after
    EXPECT_EQ(kullanici.CariKodu, ilkMusteri);
}

TEST_F(AnaPencere, FinancePagesAskDealersForThePasswordWhenTheCompanyWantsIt)
{
    int soruldu = 0;
    bool cevap = false;
    pencere();
    ASSERT_TRUE(baslat(Bayi)); // the demo company asks (HDOKUM_ISPASSWORD 1)
    // The login installed the password window; this test answers in its place.
    TBildirim::ornek().finansSifresiIstegi = [&] {
        ++soruldu;
        return cevap;
    };
    frm->btnFinansClick();
    EXPECT_EQ(soruldu, 1);
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabArama);
    EXPECT_TRUE(frm->btnArama->isChecked());
    cevap = true;
    frm->btnSanalPosClick();
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabFinans);
    EXPECT_EQ(frm->tabFinans->aktifAltSayfa(), TFinansSayfasi::SanalPosDuyuru);
    frm->btnFinansClick();
    EXPECT_EQ(frm->tabFinans->aktifAltSayfa(), TFinansSayfasi::CariHareket);
    EXPECT_EQ(soruldu, 3);

    // Representatives are never asked; nor are dealers when the company does not want it.
    ayarlar->IsHesapPassword = false;
    frm->btnFinansClick();
    kullanici.Plasiyermi = QStringLiteral("E");
    ayarlar->IsHesapPassword = true;
    frm->btnFinansClick();
    EXPECT_EQ(soruldu, 3);

    // No prompt to answer the question: the dealer stays out of both pages.
    kullanici.Plasiyermi = QStringLiteral("H");
    TBildirim::ornek().finansSifresiIstegi = {};
    frm->btnAramaClick();
    frm->btnFinansClick();
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabArama);
    frm->btnSanalPosClick();
    EXPECT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabArama);
    EXPECT_TRUE(frm->btnArama->isChecked());
}

TEST(AnaPencereCercevesi, PagesActivityClockAndGridWheel)
{
    TfrmListeMain frm;
    const QStringList sayfalar{"tabArama",  "tabSepet",    "tabSiparis",     "tabStok",
                               "tabKampanya", "tabFinans", "tabTeccat",      "tabKatalog",
                               "tabPlasiyer", "tabSatisDestek", "TabOemFiyatlar", "tabOemWeb"};
    QStringList var;
    for (int i = 0; i < frm.pgcWorkArea->count(); ++i)
        var.append(frm.pgcWorkArea->widget(i)->objectName());
    EXPECT_EQ(var, sayfalar);

    // Activity clock: counts only while the application is in front.
    frm.ActivePrg();
    EXPECT_TRUE(frm.programAktif());
    EXPECT_TRUE(frm.tmrAktif->isActive());
    for (int i = 0; i < 3725; ++i)
        frm.tmrAktifTimer();
    EXPECT_EQ(frm.aktifSure(), "01:02:05");
    EXPECT_EQ(frm.aktifDakika(), 62);
    frm.DeactivePrg();
    EXPECT_FALSE(frm.programAktif());
    EXPECT_FALSE(frm.tmrAktif->isActive());

    // The wheel over a grid moves it one line per notch.
    TRecordSet::Builder b({QStringLiteral("STOK_KODU")});
    for (int i = 0; i < 200; ++i)
        b.addRow({QStringLiteral("S%1").arg(i)});
    frm.tabArama->grdAramaModel->setRecordSet(b.finish());
    frm.show();
    QCoreApplication::processEvents();
    QTableView *grid = frm.tabArama->grdArama;
    QScrollBar *sb = grid->verticalScrollBar();
    ASSERT_GT(sb->maximum(), 5);
    auto teker = [&](int delta) {
        const QPointF yer(10, 10);
        QWheelEvent e(yer, grid->viewport()->mapToGlobal(yer), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    teker(-120);
    EXPECT_EQ(sb->value(), 1);
    teker(-360);
    EXPECT_EQ(sb->value(), 4);
    teker(120);
    EXPECT_EQ(sb->value(), 3);
    teker(60); // half a notch waits for the other half
    EXPECT_EQ(sb->value(), 3);
    teker(60);
    EXPECT_EQ(sb->value(), 2);
}

// The smallest screens users have: every page fits the window, with the banners, the footer and
// the name bar on, and no control of the search page is squeezed below its natural height.
TEST(AnaPencereCercevesi, EveryPageFitsSmallScreensWithoutSqueezedControls)
{
    TfrmListeMain frm;
    frm.tabArama->setBannerGorunur(true);
    frm.tabArama->pnlIskonto->show();
    frm.tabArama->ledHaber->show();
    frm.pnlFooter->show();
    frm.pnlMusteriAdi->show();
    frm.show();
    // Screen minus the task bar and the window frame.
    for (const QSize ekran : {QSize(1280, 720), QSize(1366, 768)}) {
        SCOPED_TRACE(ekran.height());
        const QSize alan(ekran.width(), ekran.height() - 70);
        frm.resize(alan);
        QCoreApplication::processEvents();
        EXPECT_LE(frm.minimumSizeHint().height(), alan.height());
        EXPECT_LE(frm.minimumSizeHint().width(), alan.width());
        EXPECT_EQ(frm.size(), alan);
        for (QWidget *w : frm.tabArama->findChildren<QWidget *>()) {
            if (!w->isVisible() || !(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                                     qobject_cast<QAbstractButton *>(w)))
                continue;
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        }
        // The banners give way on these screens; with every other strip of the page on (scrolling
        // line, price panel, footer, name bar) the result list keeps at least 15 rows.
        EXPECT_FALSE(frm.tabArama->pnlBanner->isVisible());
        EXPECT_GE(frm.tabArama->grdArama->viewport()->height(), 15 * frm.tabArama->grdArama->verticalHeader()->defaultSectionSize());
    }
}

TEST(AnaPencereCercevesi, AlertClickShowsTheApprovalList)
{
    TfrmListeMain frm;
    frm.PopupMessage(QStringLiteral("120.01.001 ÖZDEMİR"), 3);
    auto *uyari = frm.findChild<TfrmPopupMessage *>();
    ASSERT_NE(uyari, nullptr);
    Q_EMIT uyari->tiklandi();
    EXPECT_EQ(frm.pgcWorkArea->currentWidget(), frm.tabSatisDestek);
    EXPECT_EQ(frm.tabSatisDestek->aktifAltSayfa(), TSatisDestekSayfasi::SiparisOnay);
}

TEST(DemoGirisi, OptionIsTakenOutOfTheCommandLine)
{
    struct Durum
    {
        QStringList args;
        QStringList kalan;
        bool var;
        QString kod;
        int terminal, girisSekli;
        QString sayfa;
        bool hata;
    } durumlar[] = {
        {{"velunor", "--company", "x.db"}, {"velunor", "--company", "x.db"}, false, {}, 1, 1, {}, false},
        {{"velunor", "--demo-login", "P01:1234:1:plasiyer", "--demo-page", "btnPlasiyer", "--company", "x.db"},
         {"velunor", "--company", "x.db"}, true, "P01", 1, 0, "btnPlasiyer", false},
        {{"velunor", "--demo-login=120.01.001:1234:3"}, {"velunor"}, true, "120.01.001", 3, 1, {}, false},
        {{"velunor", "--demo-login", "P01"}, {"velunor"}, true, {}, 1, 1, {}, true},
        {{"velunor", "--demo-login", "P01:1234:x"}, {"velunor"}, true, "P01", 0, 1, {}, true},
        {{"velunor", "--demo-login", "P01:1234:1:musteri"}, {"velunor"}, true, "P01", 1, 1, {}, true},
        {{"velunor", "--demo-login"}, {"velunor"}, true, {}, 1, 1, {}, true},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.args.join(' ').toStdString());
        QStringList args = d.args;
        const auto b = DemoGiris::ayikla(args);
        EXPECT_EQ(args, d.kalan);
        ASSERT_EQ(b.has_value(), d.var);
        if (!b)
            continue;
        EXPECT_EQ(!b->hata.isEmpty(), d.hata);
        if (d.hata)
            continue;
        EXPECT_EQ(b->kod, d.kod);
        EXPECT_EQ(b->sifre, "1234");
        EXPECT_EQ(b->terminal, d.terminal);
        EXPECT_EQ(b->girisSekli, d.girisSekli);
        EXPECT_EQ(b->sayfa, d.sayfa);
    }
}

// The office user's minute poll: a notice while another page is up, none while the approval
// list is on screen in the active program; a new order shows in the list either way.
TEST_F(AnaPencere, OrderApprovalPollAlertsOnlyWhenTheListIsNotLookedAt)
{
    pencere();
    ASSERT_TRUE(baslat(Ofis));
    frm->show();
    frm->ActivePrg();
    TSiparisOnaySayfasi *onay = frm->tabSatisDestek->tabSiparisOnay;
    int ses = 0;
    onay->bildirimSesi = [&] { ++ses; };
    auto uyarilar = [&] { return frm->findChildren<TfrmPopupMessage *>().size(); };
    const int once = uyarilar();

    frm->tmrSiparisOnayTimer();
    EXPECT_EQ(ses, 1);
    ASSERT_EQ(uyarilar(), once + 1);
    const int bekleyen = onay->grdSiparisKontrolModel->rowCount();
    ASSERT_GT(bekleyen, 0);
    EXPECT_EQ(frm->findChildren<TfrmPopupMessage *>().last()->lblBaslik->text(), QStringLiteral("Uyari (%1)").arg(bekleyen));

    frm->btnSatisDestek->trigger();
    ASSERT_TRUE(frm->tabSatisDestek->altSayfaGoster(TSatisDestekSayfasi::SiparisOnay));
    ASSERT_TRUE(onay->isVisible());
    sql("UPDATE tb_siparis SET onaylanmis = 'H' WHERE onaylanmis = 'S'");
    frm->tmrSiparisOnayTimer();
    EXPECT_EQ(ses, 1);
    EXPECT_EQ(uyarilar(), once + 1);
    EXPECT_GT(onay->grdSiparisKontrolModel->rowCount(), bekleyen);

    // The same page in a program that is not active alerts again.
    frm->DeactivePrg();
    frm->tmrSiparisOnayTimer();
    EXPECT_EQ(ses, 2);
    EXPECT_EQ(uyarilar(), once + 2);
}

// The banners fold and unfold with their button on the legend row; the choice outlives the
// window through the layout store and wins over the screen's default.
TEST(AnaPencereCercevesi, BannerFoldIsTheUsersAndRemembered)
{
    QTemporaryDir dir;
    QSettings depo(dir.filePath("yerlesim.ini"), QSettings::IniFormat);
    {
        TfrmListeMain frm;
        frm.tabArama->setBannerGorunur(true);
        frm.resize(1280, 650);
        frm.show();
        QCoreApplication::processEvents();
        // The test screen is low: folded, with the button to open them.
        ASSERT_TRUE(frm.tabArama->btnBannerKatla->isVisible());
        EXPECT_FALSE(frm.tabArama->pnlBanner->isVisible());
        frm.tabArama->btnBannerKatla->click();
        EXPECT_TRUE(frm.tabArama->pnlBanner->isVisible());
        Q_EMIT TBildirim::ornek().yerlesimYazilsin(&depo);
    }
    TfrmListeMain frm;
    frm.tabArama->setBannerGorunur(true);
    frm.show();
    Q_EMIT TBildirim::ornek().yerlesimOkunsun(&depo);
    EXPECT_TRUE(frm.tabArama->pnlBanner->isVisible());
    // A company without banners shows neither the banners nor the button.
    frm.tabArama->setBannerGorunur(false);
    EXPECT_FALSE(frm.tabArama->pnlBanner->isVisible());
    EXPECT_FALSE(frm.tabArama->btnBannerKatla->isVisible());
}

// The office user's order alert stands in the screen's corner, but not over a button of the
// window there ("Tüm Sepeti Sil" at the bottom right of the maximised basket page).
TEST(AnaPencereCercevesi, AlertDoesNotCoverAButtonOfTheWindow)
{
    const QRect alan(0, 0, 1280, 690);
    const QSize boy(330, 100);
    QWidget pencere;
    pencere.setGeometry(alan);
    auto *sil = new QPushButton(QStringLiteral("Tüm Sepeti Sil"), &pencere);
    sil->setGeometry(alan.width() - 140, alan.height() - 40, 130, 30);
    pencere.show();
    QCoreApplication::processEvents();
    const QRect dugme(sil->mapToGlobal(QPoint(0, 0)), sil->size());

    const QRect yer(TfrmPopupMessage::uyariYeri(alan, boy, &pencere), boy);
    EXPECT_FALSE(yer.intersects(dugme));
    EXPECT_TRUE(alan.contains(yer));
    EXPECT_EQ(yer.right(), alan.right() - 8); // still at the right edge
    // Nothing in the corner: the corner itself.
    sil->hide();
    EXPECT_EQ(TfrmPopupMessage::uyariYeri(alan, boy, &pencere), QPoint(alan.right() - 8 - boy.width() + 1, alan.bottom() - 8 - boy.height() + 1));
}
