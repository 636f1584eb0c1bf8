// The whole road of an order through the real windows: a dealer logs in, searches, puts two
// items into the basket through the add-to-basket dialog, unticks one row on the basket page and
// sends the rest with a shipping method. The database must hold exactly what the page showed.
#include "AnaPencereOrtami.h"
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "app/TFormArkaplan.h"
#include "app/TMusteriSecimi.h"
#include "app/TfrmListeMain.h"
#include "session/MusteriYukle.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "basket/SepeteEkle.h"
#include "basket/TSepetSayfasi.h"
#include "basket/TfrmSiparisBilgi.h"
#include "basket/TfrmSiparisEkle.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString Bayi = QStringLiteral("120.01.001");

// Where the item delegate draws a cell's check box (the click must land on it to toggle).
struct TTikSecenegi : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

QRect tikAlani(QTableView *v, const QModelIndex &i)
{
    QStyleOptionViewItem o;
    o.initFrom(v->viewport());
    o.rect = v->visualRect(i);
    o.widget = v;
    auto *d = qobject_cast<QStyledItemDelegate *>(v->itemDelegate());
    if (!d)
        return {};
    (d->*(&TTikSecenegi::initStyleOption))(&o, i);
    return v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v);
}

qint64 kurus(double tl) { return std::llround(tl * 100); }

class SiparisYolu : public TAnaPencereOrtami
{
protected:
    // The main window's start-up with the dealer's login.
    bool bayiGirisi() { return baslat({"120.01.001", 1}); }

    TRecordSet sorgu(const QString &sql, TParams p = {}) { return openQuery(dm->dbSirket(), sql, p); }
};

} // namespace

TEST_F(SiparisYolu, DealerSearchesFillsTheBasketAndSendsTheTickedRows)
{
    ASSERT_TRUE(bayiGirisi());
    frm->resize(1400, 900);
    frm->show();
    QCoreApplication::processEvents();
    kayit.temizle();
    TConnection &db = dm->dbSirket();
    const qint64 sonSiparis = sorgu("SELECT IFNULL(MAX(siparis_no), 0) FROM tb_siparis").cell(0, 0).toLongLong();
    QStringList sepettekiler;
    {
        const TRecordSet s = sorgu("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu=:c", {{"c", Bayi}});
        for (int r = 0; r < s.recordCount(); ++r)
            sepettekiler << s.cell(r, 0).toString().toUpper();
    }
    ASSERT_FALSE(sepettekiler.isEmpty()); // the demo basket already holds rows

    // --- Search: typed text (turned to upper case), Enter in the quick-search box.
    TAramaSayfasi &ara = *frm->tabArama;
    ASSERT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabArama);
    QTest::keyClicks(ara.edtHizliArama, "rulman");
    EXPECT_EQ(ara.edtHizliArama->text(), "RULMAN");
    QTest::keyClick(ara.edtHizliArama, Qt::Key_Return);
    ASSERT_TRUE(ara.sonucVar());
    EXPECT_TRUE(kayit.mesajlar().isEmpty());

    // Two new items of the result, priced, without an open order that would ask first; the
    // first comes in cases.
    TAramaGridModel &sonuc = *ara.grdAramaModel;
    auto alan = [&](int r, const char *f) { return sonuc.alan(r, QString::fromLatin1(f)); };
    auto uygun = [&](int r) {
        const QString kod = alan(r, "stok_kodu").toString();
        return !sepettekiler.contains(kod.toUpper()) && alan(r, "LISTE_FIAT").toDouble() > 0 &&
               alan(r, "br1_payda").toInt() <= 1 && SiparisKontrol(db, kod, Bayi) == 0;
    };
    int birinci = -1, ikinci = -1;
    for (int r = 0; r < sonuc.rowCount(); ++r) {
        if (!uygun(r))
            continue;
        if (birinci < 0 && alan(r, "br2_payda").toInt() > 1)
            birinci = r;
        else if (ikinci < 0)
            ikinci = r;
    }
    ASSERT_GE(birinci, 0);
    ASSERT_GE(ikinci, 0);
    const QString kod1 = alan(birinci, "stok_kodu").toString();
    const QString kod2 = alan(ikinci, "stok_kodu").toString();
    const int koli1 = alan(birinci, "br2_payda").toInt();
    const int koli2 = alan(ikinci, "br2_payda").toInt();
    // One short of a full case asks; a full case (or one piece of an item without cases) does not.
    const int miktar1 = koli1 - 1;
    const int miktar2 = std::max(koli2, 1);

    QTableView *grid = ara.grdArama;
    const int kodSutunu = sonuc.visibleColumnOf(QStringLiteral("stok_kodu"));
    ASSERT_GE(kodSutunu, 0);
    auto hucre = [&](int r) {
        const QModelIndex i = sonuc.index(r, kodSutunu);
        grid->scrollTo(i);
        return grid->visualRect(i).center();
    };
    // Types the quantity into the dialog and presses "Sepete Ekle".
    auto miktarGir = [](int miktar) {
        return [miktar](TfrmSiparisEkle &d) {
            QTest::keyClick(d.numMiktar, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.numMiktar, QString::number(miktar));
            QTest::mouseClick(d.btnSepeteEkle, Qt::LeftButton);
        };
    };
    auto sepetMiktari = [&](const QString &kod) {
        const TRecordSet s = sorgu("SELECT miktar FROM tb_sepet WHERE cari_kodu=:c AND stok_kodu=:s",
                                   {{"c", Bayi}, {"s", kod}});
        return s.isEmpty() ? -1.0 : s.cell(0, 0).toDouble();
    };

    // --- First item: select its row, Enter on the grid; the case question is answered "Evet".
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, hucre(birinci));
    ASSERT_EQ(ara.seciliSatir(), birinci);
    kayit.cevapla({true});
    bool koliGorundu = false;
    ASSERT_TRUE(pencereyle<TfrmSiparisEkle>(
        [&](TfrmSiparisEkle &d) {
            EXPECT_EQ(d.edtStokKodu->text(), kod1);
            koliGorundu = d.pnlKoli->isVisible();
            miktarGir(miktar1)(d);
        },
        [&] { QTest::keyClick(grid, Qt::Key_Return); }));
    EXPECT_TRUE(koliGorundu);
    EXPECT_EQ(kayit.sorular(), QStringList{QStringLiteral("Ürünün Kolisi %1 %2 Koliye tamamlamak istermisiniz..")
                                               .arg(koli1)
                                               .arg(alan(birinci, "olcu_br1").toString())});
    EXPECT_EQ(sepetMiktari(kod1), double(koli1)); // rounded up to its case

    // --- Second item: a double click on its row; nothing more is asked.
    ASSERT_TRUE(pencereyle<TfrmSiparisEkle>(
        [&](TfrmSiparisEkle &d) {
            EXPECT_EQ(d.edtStokKodu->text(), kod2);
            miktarGir(miktar2)(d);
        },
        [&] {
            // As the window system delivers a double click: a click, then the double-click event.
            const QPoint yer = hucre(ikinci);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, yer);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, yer);
        }));
    EXPECT_EQ(kayit.sorular().size(), 1);
    EXPECT_EQ(sepetMiktari(kod2), double(miktar2));
    EXPECT_TRUE(kayit.mesajlar().isEmpty());

    // --- Basket page: every row shows, all ticked; untick the second new row in the grid.
    frm->btnSepet->trigger();
    TSepetSayfasi &sepet = *frm->tabSepet;
    ASSERT_EQ(frm->pgcWorkArea->currentWidget(), frm->tabSepet);
    QCoreApplication::processEvents();
    TSepetGridModel &satirlar = *sepet.grdSepetModel;
    ASSERT_TRUE(sepet.listeDolu());
    ASSERT_EQ(satirlar.rowCount(), sepettekiler.size() + 2);
    const int onaySutunu = satirlar.visibleColumnOf(QStringLiteral("sp_onay"));
    ASSERT_GE(onaySutunu, 0);
    auto satirBul = [&](const QString &kod) {
        for (int r = 0; r < satirlar.rowCount(); ++r)
            if (satirlar.alan(r, QStringLiteral("stok_kodu")).toString() == kod)
                return r;
        return -1;
    };
    auto tikli = [&](int r) { return satirlar.index(r, onaySutunu).data(Qt::CheckStateRole) == Qt::Checked; };
    for (int r = 0; r < satirlar.rowCount(); ++r)
        EXPECT_TRUE(tikli(r)) << r;
    const double tumToplam = sepet.genelToplam();

    const int kaldirilan = satirBul(kod2);
    ASSERT_GE(kaldirilan, 0);
    const QModelIndex tik = satirlar.index(kaldirilan, onaySutunu);
    sepet.grdSepetView->scrollTo(tik);
    const QRect tikKutusu = tikAlani(sepet.grdSepetView, tik);
    ASSERT_TRUE(tikKutusu.isValid());
    QTest::mouseClick(sepet.grdSepetView->viewport(), Qt::LeftButton, {}, tikKutusu.center());
    ASSERT_FALSE(tikli(satirBul(kod2)));
    EXPECT_EQ(sorgu("SELECT sp_onay FROM tb_sepet WHERE cari_kodu=:c AND stok_kodu=:s", {{"c", Bayi}, {"s", kod2}})
                  .cell(0, 0)
                  .toInt(),
              0);
    EXPECT_LT(sepet.genelToplam(), tumToplam); // the totals follow the ticks at once

    // What the page shows before sending: the ticked rows and the five totals.
    QStringList gonderilecek;
    for (int r = 0; r < satirlar.rowCount(); ++r)
        if (tikli(r))
            gonderilecek << QStringLiteral("%1 x %2")
                                .arg(satirlar.alan(r, QStringLiteral("stok_kodu")).toString())
                                .arg(satirlar.alan(r, QStringLiteral("miktar")).toDouble());
    gonderilecek.sort();
    EXPECT_TRUE(gonderilecek.contains(QStringLiteral("%1 x %2").arg(kod1).arg(koli1)));
    EXPECT_EQ(gonderilecek.size(), sepettekiler.size() + 1);
    auto gosterilen = [](const QLineEdit *kutu) {
        bool ok = false;
        const double v = QLocale().toDouble(kutu->text(), &ok);
        EXPECT_TRUE(ok) << kutu->text().toStdString();
        return kurus(v);
    };
    const qint64 brut = gosterilen(sepet.numBrutTutar), iskonto = gosterilen(sepet.numIskonto),
                 araToplam = gosterilen(sepet.numAraToplam), kdv = gosterilen(sepet.numKDV),
                 genel = gosterilen(sepet.numGenelToplam);
    EXPECT_EQ(araToplam, brut - iskonto);
    EXPECT_EQ(genel, araToplam + kdv);
    // Above the company's minimum and its free-shipping limit: no message and no question.
    ASSERT_GE(genel, kurus(ayarlar->SiparisLimitTutar));
    ASSERT_TRUE(!ayarlar->KargoLimitAktif || genel >= kurus(ayarlar->KargoLimitTutar));

    // --- "Sipariş Gönder": a note, then a shipping method other than the first row.
    const QString not_ = QStringLiteral("Pazartesi teslim");
    QTest::keyClicks(sepet.edtNot, not_);
    ASSERT_EQ(sepet.edtNot->toPlainText(), not_);
    kayit.temizle();
    QString sevk, bakiyeTakibi;
    ASSERT_TRUE(pencereyle<TfrmSiparisBilgi>(
        [&](TfrmSiparisBilgi &d) {
            EXPECT_EQ(d.cmbSevkSekli->currentIndex(), 0);
            QTest::keyClick(d.cmbSevkSekli, Qt::Key_Down);
            QTest::keyClick(d.cmbSevkSekli, Qt::Key_Down);
            EXPECT_EQ(d.cmbSevkSekli->currentIndex(), 2);
            sevk = d.sevkSekli();
            bakiyeTakibi = d.bakiyeTakibi();
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        },
        [&] { QTest::mouseClick(sepet.btnHemenGonder, Qt::LeftButton); }));
    EXPECT_FALSE(sevk.isEmpty());
    EXPECT_TRUE(sepet.edtNot->toPlainText().isEmpty());
    EXPECT_EQ(kayit.sorular(), QStringList());
    ASSERT_EQ(kayit.mesajlar(), QStringList{QStringLiteral("Sipariş Başarıyla Kaydedildi")});
    EXPECT_EQ(kayit.son()->mesajTuru, 0); // information

    // --- The database: one new order of the dealer, waiting for approval, with the page's figures.
    const TRecordSet siparis =
        sorgu("SELECT siparis_no, cari_kodu, onaylanmis, brut_toplam, iskonto, kdv, genel_toplam, siparis_not, "
              "SEVKFIRMA, SEVKTIPI, GONDEREN_ID FROM tb_siparis WHERE siparis_no > :n",
              {{"n", sonSiparis}});
    ASSERT_EQ(siparis.recordCount(), 1);
    EXPECT_EQ(siparis.asString("cari_kodu"), Bayi);
    EXPECT_EQ(siparis.asString("onaylanmis"), "H");
    EXPECT_EQ(kurus(siparis.asFloat("brut_toplam")), brut);
    EXPECT_EQ(kurus(siparis.asFloat("iskonto")), iskonto);
    EXPECT_EQ(kurus(siparis.asFloat("kdv")), kdv);
    EXPECT_EQ(kurus(siparis.asFloat("genel_toplam")), genel);
    EXPECT_EQ(siparis.asString("siparis_not"), not_);
    EXPECT_EQ(siparis.asString("SEVKFIRMA"), sevk);
    EXPECT_EQ(siparis.asString("SEVKTIPI"), bakiyeTakibi);
    EXPECT_EQ(siparis.asString("GONDEREN_ID"), Bayi);

    const TRecordSet kalemler = sorgu("SELECT stok_kodu, miktar FROM tb_siparisdetay WHERE siparis_no=:n",
                                      {{"n", siparis.asInteger("siparis_no")}});
    QStringList yazilan;
    for (int r = 0; r < kalemler.recordCount(); ++r)
        yazilan << QStringLiteral("%1 x %2").arg(kalemler.cell(r, 0).toString()).arg(kalemler.cell(r, 1).toDouble());
    yazilan.sort();
    EXPECT_EQ(yazilan, gonderilecek);

    // Only the unticked row stays in the basket, and the reopened page shows just that.
    const TRecordSet kalan = sorgu("SELECT stok_kodu, sp_onay FROM tb_sepet WHERE cari_kodu=:c", {{"c", Bayi}});
    ASSERT_EQ(kalan.recordCount(), 1);
    EXPECT_EQ(kalan.asString("stok_kodu"), kod2);
    EXPECT_EQ(kalan.asInteger("sp_onay"), 0);
    EXPECT_EQ(satirlar.rowCount(), 1);
    EXPECT_EQ(sepet.genelToplam(), 0.0);
}
