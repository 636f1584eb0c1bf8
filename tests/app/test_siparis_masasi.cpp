// The office order desk through the real windows: a dealer sends an order; the office user is
// alerted at the next poll, locks the order, is refused opening it, unlocks it, opens it,
// changes a quantity and deletes a line, and clears it for accounting.
#include "AnaPencereOrtami.h"
#include "ModalPencere.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "app/ErpBasim.h"
#include "app/TfrmPopupMessage.h"
#include "common/Rapor.h"
#include "basket/TSepetSayfasi.h"
#include "catalogue/TRehber.h"
#include "basket/TfrmSiparisBilgi.h"
#include "companydb/GomuluErp.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "orders/TfrmSiparisKilit.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Tutar.h"
#include "session/TBildirim.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace {

class SiparisMasasi : public TAnaPencereOrtami
{
protected:
    void SetUp() override
    {
        TAnaPencereOrtami::SetUp();
        // The office user's first customer choice.
        TRehber::setSecici([](TRehberListType, const QStringList &) { return QStringLiteral("120.01.001"); });
    }
    void TearDown() override
    {
        TErpOturumu::setUretici({});
        TRehber::setSecici({});
        TAnaPencereOrtami::TearDown();
    }
    TRecordSet sorgu(const QString &sql, TParams p = {}) { return openQuery(dm->dbSirket(), sql, p); }
    int bildirimSayisi() { return frm->findChildren<TfrmPopupMessage *>().size(); }
};

// The header's totals worked out line by line from the stored lines, as the dealer's basket
// priced them: the list price through all seven rates and the extra discount, each line's gross,
// net and VAT to the cent (the demo orders carry no general rates).
struct TElHesabi
{
    qint64 brut = 0, iskonto = 0, kdv = 0, genel = 0;
};

TElHesabi elHesabi(const TRecordSet &h, const TRecordSet &k)
{
    EXPECT_EQ(h.asFloat("genel_isk1o") + h.asFloat("genel_isk2o") + h.asFloat("genel_isk3o"), 0);
    TElHesabi e;
    qint64 net = 0;
    for (int r = 0; r < k.recordCount(); ++r) {
        auto f = [&](const char *a) { return k.cell(r, k.fieldIndex(a)).toDouble(); };
        double fiyat = f("brutfiyat");
        for (const char *i : {"isk1", "isk2", "isk3", "isk4", "isk5", "isk6", "isk7", "cep_isk"})
            fiyat *= 1 - f(i) / 100;
        const qint64 satirNet = Tutar::kurusSayisi(fiyat * f("miktar"));
        e.brut += Tutar::kurusSayisi(f("brutfiyat") * f("miktar"));
        net += satirNet;
        e.kdv += Tutar::kurusSayisi(double(satirNet) / 100 * f("kdv_orani") / 100);
    }
    e.iskonto = e.brut - net;
    e.genel = e.brut - e.iskonto + e.kdv;
    return e;
}

} // namespace

TEST_F(SiparisMasasi, DealerOrderReachesTheOfficeAndIsWorkedThroughTheOrderWindow)
{
    // --- The dealer sends his basket.
    ASSERT_TRUE(baslat({"120.01.001", 1}));
    frm->resize(1400, 900);
    frm->show();
    QCoreApplication::processEvents();
    executeSql(dm->dbSirket(), "UPDATE TB_AYARLAR SET MUHASEBEONAY = 'E', YASLANDIRMACIKSIN = 'H'");
    const qint64 once = sorgu("SELECT MAX(siparis_no) FROM tb_siparis").cell(0, 0).toLongLong();
    frm->btnSepet->trigger();
    QCoreApplication::processEvents();
    TSepetSayfasi &sepet = *frm->tabSepet;
    ASSERT_TRUE(sepet.listeDolu());
    kayit.temizle();
    ASSERT_TRUE(pencereyle<TfrmSiparisBilgi>(
        [&](TfrmSiparisBilgi &d) {
            d.cmbSevkSekli->setCurrentIndex(1);
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
        },
                                             [&] { QTest::mouseClick(sepet.btnHemenGonder, Qt::LeftButton); }));
    ASSERT_EQ(kayit.mesajlar(), QStringList{"Sipariş Başarıyla Kaydedildi"}) << kayit.mesajlar().join('|').toStdString();
    const qint64 no = sorgu("SELECT MAX(siparis_no) FROM tb_siparis").cell(0, 0).toLongLong();
    ASSERT_GT(no, once);
    ASSERT_GE(sorgu("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :n", {{"n", no}}).cell(0, 0).toInt(), 2);
    frm.reset();

    // --- The office user, on the search page: the poll alerts with the desktop notice.
    ASSERT_TRUE(baslat({"OFIS", 0}));
    frm->resize(1400, 900);
    frm->show();
    QCoreApplication::processEvents();
    TErpOturumu::setUretici([this] { return std::make_unique<TGomuluErp>(dm->dbSirket()); });
    TSiparisOnaySayfasi &onay = *frm->tabSatisDestek->tabSiparisOnay;
    int sesler = 0;
    onay.bildirimSesi = [&] { ++sesler; };
    emit TBildirim::ornek().siparisOnayYoklamasi(true);
    ASSERT_EQ(bildirimSayisi(), 1);
    EXPECT_EQ(sesler, 1);
    const int bekleyen = onay.grdSiparisKontrolModel->rowCount();
    EXPECT_EQ(frm->findChild<TfrmPopupMessage *>()->lblBaslik->text(), QStringLiteral("Uyari (%1)").arg(bekleyen));
    // The notice leads to the tab; while the user looks at it, the poll stays quiet.
    QTest::mouseClick(frm->findChild<TfrmPopupMessage *>(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(onay.isVisible());
    emit TBildirim::ornek().siparisOnayYoklamasi(true);
    EXPECT_EQ(sesler, 1);

    auto sec = [&] {
        auto *m = onay.grdSiparisKontrol->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toLongLong() == no) {
                onay.grdSiparisKontrol->setCurrentIndex(m->index(i, 0));
                return true;
            }
        return false;
    };
    onay.chkKilit->setChecked(false);
    onay.btnYenileClick();
    ASSERT_TRUE(sec());

    // --- Lock with a password and a reason; opening is refused.
    ASSERT_TRUE(pencereyle<TfrmSiparisKilit>(
        [&](TfrmSiparisKilit &d) {
            QTest::keyClicks(d.edtSifre, "Kilit9");
            d.mmSebep->setPlainText("Cari bakiyesi sorulacak");
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
        },
        [&] { QTest::mouseClick(onay.btnKilitle, Qt::LeftButton); }));
    ASSERT_TRUE(sec());
    kayit.temizle();
    QTest::mouseClick(onay.btnSiparisAc, Qt::LeftButton);
    EXPECT_EQ(kayit.mesajlar(), QStringList{"Sipariş Kilitlenmiş işlem yapamazsınız..."});

    // --- Unlock: the wrong password first, then the right one.
    ASSERT_TRUE(pencereyle<TfrmSiparisKilit>(
        [&](TfrmSiparisKilit &d) {
            QTest::keyClicks(d.edtSifre, "kilit9");
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            d.edtSifre->clear();
            QTest::keyClicks(d.edtSifre, "Kilit9");
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
        },
        [&] { QTest::mouseClick(onay.btnKilitle, Qt::LeftButton); }));
    EXPECT_TRUE(kayit.mesajlar().contains("Girdiğiniz şifre hatalı"));
    EXPECT_EQ(sorgu("SELECT kilitli FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).cell(0, 0).toString(), "H");

    // --- Open it: first line to a new quantity, the last line deleted.
    ASSERT_TRUE(sec());
    kayit.temizle();
    int satirSayisi = 0;
    ASSERT_TRUE(pencereyle<TFrmSiparisDetay>(
        [&](TFrmSiparisDetay &f) {
            EXPECT_EQ(f.edtSiparis->text(), QString::number(no));
            EXPECT_EQ(f.edtCariKodu->text(), "120.01.001");
            EXPECT_FALSE(f.edtPuan->text().isEmpty());
            const int ilk = int(f.qrySiparisDetay().cell(0, f.qrySiparisDetay().fieldIndex("miktar")).toDouble());
            f.grdSiparisDetay->setCurrentIndex(f.grdSiparisDetayModel->index(0, 1));
            ASSERT_TRUE(pencereyle<TfrmSepetStokGuncel>(
                [&](TfrmSepetStokGuncel &d) {
                    d.edtMiktar->setValue(ilk + 3);
                    QTest::mouseClick(d.btnGuncelle, Qt::LeftButton);
                },
                [&] {
                    // As the window system delivers a double click: a click, then the double click.
                    const QPoint yer = f.grdSiparisDetay->visualRect(f.grdSiparisDetayModel->index(0, 1)).center();
                    QTest::mouseClick(f.grdSiparisDetay->viewport(), Qt::LeftButton, {}, yer);
                    QTest::mouseDClick(f.grdSiparisDetay->viewport(), Qt::LeftButton, {}, yer);
                }));
            const int son = f.grdSiparisDetayModel->rowCount() - 1;
            f.grdSiparisDetay->setCurrentIndex(f.grdSiparisDetayModel->index(son, 1));
            kayit.cevapla({true});
            f.mnSatirSil->trigger();
            satirSayisi = f.grdSiparisDetayModel->rowCount();
            EXPECT_EQ(satirSayisi, son);
        },
        [&] { QTest::mouseClick(onay.btnSiparisAc, Qt::LeftButton); }));
    EXPECT_TRUE(kayit.mesajlar().isEmpty()) << kayit.mesajlar().join('|').toStdString();

    const TRecordSet h = sorgu("SELECT * FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    const TRecordSet k = sorgu("SELECT * FROM tb_siparisdetay WHERE siparis_no = :n", {{"n", no}});
    ASSERT_EQ(k.recordCount(), satirSayisi);
    const TElHesabi e = elHesabi(h, k);
    EXPECT_EQ(Tutar::kurusSayisi(h.asFloat("brut_toplam")), e.brut);
    EXPECT_EQ(Tutar::kurusSayisi(h.asFloat("iskonto")), e.iskonto);
    EXPECT_EQ(Tutar::kurusSayisi(h.asFloat("kdv")), e.kdv);
    EXPECT_EQ(Tutar::kurusSayisi(h.asFloat("genel_toplam")), e.genel);

    // --- Clear it for accounting: the window closes and the order is marked.
    ASSERT_TRUE(sec());
    ASSERT_TRUE(pencereyle<TFrmSiparisDetay>(
        [&](TFrmSiparisDetay &f) {
            ASSERT_FALSE(f.btnMuhasebeOnay->isHidden());
            kayit.cevapla({true});
            QTest::mouseClick(f.btnMuhasebeOnay, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
        },
        [&] { QTest::mouseClick(onay.btnSiparisAc, Qt::LeftButton); }));
    const TRecordSet son = sorgu("SELECT muhasebe_onay, onaylayan, onaylanmis FROM tb_siparis WHERE siparis_no = :n",
                                 {{"n", no}});
    EXPECT_EQ(son.asString("muhasebe_onay"), "E");
    EXPECT_EQ(son.asString("onaylayan"), "OFIS");
    EXPECT_EQ(son.asString("onaylanmis"), "H");

    // --- Transfer it into the ERP from the same window: the ERP order carries the order.
    ASSERT_TRUE(sec());
    kayit.temizle();
    QString erpNo;
    ASSERT_TRUE(pencereyle<TFrmSiparisDetay>(
        [&](TFrmSiparisDetay &f) {
            if (f.edtSiparisNo->text().isEmpty())
                f.edtSiparisNo->setText("T00000000000001");
            erpNo = f.edtSiparisNo->text();
            f.chkBasim->setChecked(false);
            kayit.cevapla({true, false}); // transfer: yes; waybill now: no
            QTest::mouseClick(f.btnTicari, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
        },
        [&] { QTest::mouseClick(onay.btnSiparisAc, Qt::LeftButton); }));
    EXPECT_TRUE(kayit.mesajlar().contains("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."))
        << kayit.mesajlar().join('|').toStdString();
    const TRecordSet aktarilan =
        sorgu("SELECT onaylanmis, entegre, entegre_no, aktaran FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(aktarilan.asString("onaylanmis"), "E");
    EXPECT_EQ(aktarilan.asString("entegre_no"), erpNo);
    EXPECT_EQ(aktarilan.asString("aktaran"), "OFIS");
    EXPECT_EQ(sorgu("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :e", {{"e", erpNo}}).cell(0, 0).toInt(), satirSayisi);
    // The ERP order's total is the order's, to the cent.
    const TRecordSet erp = sorgu("SELECT BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM FROM TBLSIPAMAS WHERE FATIRS_NO = :e", {{"e", erpNo}});
    const TRecordSet sip = sorgu("SELECT brut_toplam, iskonto, kdv, genel_toplam FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(Tutar::kurusSayisi(erp.asFloat("GENELTOPLAM")), Tutar::kurusSayisi(sip.asFloat("genel_toplam")));
    EXPECT_EQ(Tutar::kurusSayisi(erp.asFloat("SAT_ISKT")), Tutar::kurusSayisi(sip.asFloat("iskonto")));
    EXPECT_EQ(Tutar::kurusSayisi(erp.asFloat("KDV")), Tutar::kurusSayisi(sip.asFloat("kdv")));
    EXPECT_EQ(Tutar::kurusSayisi(erp.asFloat("BRUTTUTAR")), Tutar::kurusSayisi(sip.asFloat("brut_toplam")));
    EXPECT_EQ(onay.grdSiparisKontrolModel->recordSet().findFirst("siparis_no", no), -1);
}

// The embedded ERP prints a saved order through the report engine: the preview shows the
// document as it was written.
TEST(ErpBasim, SavedOrderIsLaidOutInThePreview)
{
    QTemporaryDir dir;
    ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
    auto db = CompanyDb::openEmbedded(dir.filePath("s.db"));
    TKayitliEtkilesim kayit;
    auto erp = std::make_unique<TGomuluErp>(*db);
    erp->setBasici(&erpBelgesiniBas);
    TErpOturumu o(std::move(erp));
    const QString sirket = openQuery(*db, "SELECT vtsunucu_dbase FROM TB_AYARLAR").cell(0, 0).toString();
    o.ac({sirket, "OFIS", "1234", 0});
    const QString cari = openQuery(*db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0).toString();
    const TRecordSet stok = openQuery(*db, "SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU");
    const int b = o.yeniBelge(TErpBelgeTuru::Siparis);
    o.baslikYaz(b, "FATIRS_NO", "P00000000000001");
    o.baslikYaz(b, "CARI_KODU", cari);
    o.baslikYaz(b, "TARIH", QDate(2026, 12, 1));
    for (int i = 0; i < 2; ++i) {
        const int k = o.yeniKalem(b, stok.cell(i, 0).toString());
        o.kalemYaz(b, k, "STHAR_GCMIK", 2 + i);
        o.kalemYaz(b, k, "STHAR_BF", 100.0);
        o.kalemYaz(b, k, "STHAR_KDV", 20);
    }
    o.kaydet(b);
    o.yazdir(TErpBelgeTuru::Siparis, "P00000000000001", cari);
    ASSERT_EQ(kayit.raporlar.size(), 1);
    const THazirRapor h = kayit.raporlar[0]->hazirla();
    const QString metin = h.sayfaMetni(0);
    for (const QString &parca : {QStringLiteral("SİPARİŞ"), QStringLiteral("P00000000000001"), cari,
                                 stok.cell(0, 0).toString(), stok.cell(1, 0).toString(), QStringLiteral("01.12.2026"),
                                 QLocale().toString(600.0, 'f', 2)})
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();

    // A number that was never saved is an ERP error, not an empty page.
    EXPECT_THROW(o.yazdir(TErpBelgeTuru::Siparis, "P00000000000099", cari), TErpHatasi);
    EXPECT_EQ(kayit.raporlar.size(), 1);
}
