// The watch list on a copy of the demo company: adding, the check and its dialog, the move into
// the basket, and the two list tabs.
#include "SepetOrtami.h"
#include "basket/TTakipKontrolSayfasi.h"
#include "basket/TTakipListesiSayfasi.h"
#include "basket/TakipListesi.h"
#include "basket/TfrmTakipListesi.h"
#include "basket/TfrmTakipListesiEkle.h"
#include "common/KayitliEtkilesim.h"
#include "server/GridModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own basket environment, logged in as the dealer, with this customer's watch
// list and basket emptied first. The izle helper adds watched items in a chosen stock state,
// izlenenler reads back the keys still watched, and e holds the messages and questions shown,
// supplies the answers and records the interaction.
class Takip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs without
        // a logged-in dealer.
        ASSERT_TRUE(o.bayiGirisi());
        cari = o.kullanici.CariKodu;
        // Start from an empty list and basket of the customer.
        executeSql(o.db(), "DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU=:c", {{"c", cari}});
        executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", cari}});
    }

    // A watched item in the given stock state (the item's state is set for the test).
    qint64 izle(const QString &durum, double miktar, int sira = 0)
    {
        // The item is picked by position, (10 + sira) out of 60 codes. Tests pass sira from 0 to
        // 5, so they touch items 10 to 15 and each call in a test watches a different item.
        const QString kod = o.stokKodlari(60).at(10 + sira);
        // Overwriting the item's state lets a test control which watched items count as orderable.
        // The change stays in this environment's data for the rest of the test.
        executeSql(o.db(), "UPDATE TB_STOKSABIT SET STOK_DURUM=:d WHERE STOK_KODU=:s", {{"d", durum}, {"s", kod}});
        TakipListesi::ekle(o.db(), cari, kod, miktar);
        // The key of the row just added is taken as the table-wide maximum, so this relies on
        // INCKEYNO growing with each insert.
        return o.sayi("SELECT MAX(INCKEYNO) FROM tb_stoktakiplistesi");
    }
    QList<qint64> izlenenler()
    {
        // Ordering by key makes the result comparable with a QList built in key order.
        const TRecordSet r = openQuery(o.db(), "SELECT INCKEYNO FROM tb_stoktakiplistesi WHERE CARI_KODU=:c ORDER BY 1",
                                       {{"c", cari}});
        QList<qint64> s;
        for (int i = 0; i < r.recordCount(); ++i)
            s << r.cell(i, 0).toLongLong();
        return s;
    }

    TSepetOrtami o;
    QString cari;
    // Shared by every test to read the messages and questions shown and to feed answers and file
    // choices.
    TKayitliEtkilesim e;
};

// Six items get states 5YOK, 3YOL, 3SU, 1VAR, 2KRT and 4SU, with quantities 1 to 6. Only the last
// three (i >= 3) are expected back from the check.
TEST_F(Takip, DenetimYalnizSiparisEdilebilirDurumlariGetirir)
{
    const char *durumlar[] = {"5YOK", "3YOL", "3SU", "1VAR", "2KRT", "4SU"};
    QStringList beklenen;
    for (int i = 0; i < 6; ++i) {
        izle(QString::fromLatin1(durumlar[i]), i + 1, i);
        if (i >= 3)
            beklenen << QString::fromLatin1(durumlar[i]);
    }
    const TRecordSet r = TakipListesi::gelenler(o.db(), cari);
    QStringList gelen;
    for (int i = 0; i < r.recordCount(); ++i)
        gelen << r.cell(i, r.fieldIndex("stok_durum")).toString();
    // The returned order is not fixed, so the states are sorted. beklenen is already in order:
    // 1VAR, 2KRT, 4SU.
    gelen.sort();
    EXPECT_EQ(gelen, beklenen);
    // These columns must be present for the list dialog to work with the result.
    for (const char *alan : {"inckeyno", "stok_kodu", "stok_adi", "miktar", "onay", "MARKA", "URETICI_KODU"})
        EXPECT_TRUE(r.hasField(QString::fromLatin1(alan))) << alan;
}

// Three orderable items are watched. Rows a and c (quantities 3 and 5) are ticked and moved to the
// basket, while b stays on the watch list.
TEST_F(Takip, IkiSatirTasinirUcuncuIzlenmeyeDevamEder)
{
    const qint64 a = izle("1VAR", 3, 0);
    const qint64 b = izle("2KRT", 4, 1);
    const qint64 c = izle("4SU", 5, 2);
    const TRecordSet gelen = TakipListesi::gelenler(o.db(), cari);
    ASSERT_EQ(gelen.recordCount(), 3);

    TfrmTakipListesi frm(o.db(), o.kullanici, gelen);
    EXPECT_EQ(frm.windowTitle(), "Takip Listesi Gelenler");
    // Nothing ticked: the dialog says so and stays.
    frm.btnSepeteEkle->click();
    EXPECT_EQ(e.mesajlar(), QStringList{takipMetin::OnayYok});
    EXPECT_EQ(frm.result(), QDialog::Rejected);
    EXPECT_EQ(izlenenler().size(), 3);

    e.temizle();
    TTakipOnayModel *m = frm.grdTakipModel;
    // The tick column is found by field name; a result below zero would mean the model does not
    // show it.
    const int onay = m->visibleColumnOf("onay");
    ASSERT_GE(onay, 0);
    EXPECT_TRUE(m->flags(m->index(0, onay)) & Qt::ItemIsUserCheckable);
    const int kolonKey = gelen.fieldIndex("inckeyno");
    // Rows are matched by key instead of by position because the row order of gelen is not fixed
    // here.
    for (int i = 0; i < 3; ++i) {
        const qint64 key = gelen.cell(i, kolonKey).toLongLong();
        if (key != b)
            EXPECT_TRUE(m->setData(m->index(i, onay), Qt::Checked, Qt::CheckStateRole));
    }
    frm.btnSepeteEkle->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(e.mesajlar(), QStringList{takipMetin::Eklendi});
    EXPECT_EQ(izlenenler(), QList<qint64>{b});

    // Ordering by quantity puts a (3) before c (5). Each moved row should carry the watched
    // quantity, no extra discount, an empty note, the customer code as kayit_id and plasiyermi
    // 'H'.
    const TRecordSet sepet = openQuery(o.db(),
                                       "SELECT s.miktar, s.cep_isk, s.sp_not, s.kayit_id, s.plasiyermi FROM tb_sepet s "
                                       "WHERE s.cari_kodu=:c ORDER BY s.miktar",
                                       {{"c", cari}});
    ASSERT_EQ(sepet.recordCount(), 2);
    EXPECT_EQ(sepet.cell(0, 0).toDouble(), 3);
    EXPECT_EQ(sepet.cell(1, 0).toDouble(), 5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sepet.cell(i, 1).toDouble(), 0);
        EXPECT_EQ(sepet.cell(i, 2).toString(), QString());
        EXPECT_EQ(sepet.cell(i, 3).toString(), cari);
        EXPECT_EQ(sepet.cell(i, 4).toString(), "H");
    }
    // The one left is listed again at the next check.
    const TRecordSet sonraki = TakipListesi::gelenler(o.db(), cari);
    ASSERT_EQ(sonraki.recordCount(), 1);
    EXPECT_EQ(sonraki.asInteger("inckeyno"), b);
    // a and c are only needed to hold the keys returned by izle; their effects are checked through
    // quantities.
    Q_UNUSED(a);
    Q_UNUSED(c);
}

// A watched item already in the basket: its row (the representative's note, extra discount and
// ownership) changes only as the user chooses, and a kept row keeps the item on the watch list.
TEST_F(Takip, SepetteOlanUrunKullanicininSecimiyleTasinir)
{
    // Each case lists the answers given to the dialog's questions. For "add" (yes), 1 in the
    // basket plus 8 watched gives 9, and the note and discount are kept. For "replace" (no, yes),
    // the row becomes 8 with no note and a discount of 0. For "keep" (no, no), the row stays at 1
    // and the item stays watched.
    const struct
    {
        const char *ad;
        QList<bool> cevaplar;
        double miktar;
        const char *not_;
        double cep;
        bool izlenmeyeDevam;
    } durumlar[] = {
        {"add", {true}, 9, "Kampanyadan", 2.5, false},
        {"replace", {false, true}, 8, "", 0, false},
        {"keep", {false, false}, 1, "Kampanyadan", 2.5, true},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Both tables are emptied for every customer so each case starts without rows left by the
        // case before.
        executeSql(o.db(), "DELETE FROM tb_sepet");
        executeSql(o.db(), "DELETE FROM tb_stoktakiplistesi");
        const qint64 izlenen = izle("1VAR", 8, 0);
        const QString stok = openQuery(o.db(), "SELECT stok_kodu FROM tb_stoktakiplistesi WHERE INCKEYNO = :K", {{"K", izlenen}})
                                 .cell(0, 0)
                                 .toString();
        // The row already in the basket belongs to representative P01, with quantity 1, a 2.5
        // extra discount and a note.
        executeSql(o.db(),
                   "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, "
                   "kayit_id, sp_not, sp_onay) VALUES (:c, :s, 1, 'E', 'P01', 1, 2.5, 'P01', 'Kampanyadan', 1)",
                   {{"c", cari}, {"s", stok}});
        e.temizle();
        e.cevaplar = d.cevaplar;
        const TRecordSet gelen = TakipListesi::gelenler(o.db(), cari);
        TakipListesi::sepeteAktar(o.db(), o.kullanici, gelen, QVector<int>(gelen.recordCount(), 1));
        // The question count matches the answers given, so "add" stops after its first yes.
        EXPECT_EQ(e.sorular().size(), int(d.cevaplar.size()));
        const TRecordSet r = openQuery(o.db(), "SELECT miktar, sp_not, cep_isk, plasiyermi FROM tb_sepet WHERE cari_kodu = :c",
                                       {{"c", cari}});
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(r.asFloat("miktar"), d.miktar);
        EXPECT_EQ(r.asString("sp_not"), d.not_);
        EXPECT_EQ(r.asFloat("cep_isk"), d.cep);
        EXPECT_EQ(izlenenler().contains(izlenen), d.izlenmeyeDevam);
    }
}

// A 5YOK item is not orderable, so no window should open. The check still returns true and
// restarts the timer at 7200000 ms, which is two hours.
TEST_F(Takip, DenetimBulamayincaPencereAcmazZamanlayiciyiSurdurur)
{
    izle("5YOK", 2);
    QTimer tmr;
    bool sonuc = false;
    EXPECT_FALSE(pencereyle<TfrmTakipListesi>([](TfrmTakipListesi &) {},
                                              [&] { sonuc = takipListesiDenetle(o.db(), o.kullanici, nullptr, &tmr); }));
    EXPECT_TRUE(sonuc);
    EXPECT_TRUE(tmr.isActive());
    EXPECT_EQ(tmr.interval(), 7200000);
}

// Cancelling after ticking the only row leaves the watch list and the basket untouched and keeps
// the timer running.
TEST_F(Takip, DenetimBulunancaPencereyiAcarVazgecYazmaz)
{
    izle("1VAR", 2);
    QTimer tmr;
    int satir = -1;
    EXPECT_TRUE(pencereyle<TfrmTakipListesi>(
        [&](TfrmTakipListesi &frm) {
            satir = frm.grdTakipModel->rowCount();
            frm.grdTakipModel->setOnay(0, true);
            frm.btnVazgec->click();
        },
        [&] { EXPECT_TRUE(takipListesiDenetle(o.db(), o.kullanici, nullptr, &tmr)); }));
    EXPECT_EQ(satir, 1);
    EXPECT_TRUE(tmr.isActive());
    EXPECT_EQ(izlenenler().size(), 1);
    EXPECT_EQ(o.sayi("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:c", {{"c", cari}}), 0);
}

// With the table gone, the check fails without showing anything, and it stops a timer that was
// already running.
TEST_F(Takip, DenetimHatasiSessizKalirZamanlayiciKapaliKalir)
{
    executeSql(o.db(), "DROP TABLE tb_stoktakiplistesi");
    QTimer tmr;
    tmr.start(1000);
    EXPECT_FALSE(takipListesiDenetle(o.db(), o.kullanici, nullptr, &tmr));
    EXPECT_FALSE(tmr.isActive());
    EXPECT_TRUE(e.kayitlar.isEmpty());
}

// The window opens with the code and name filled in and focus on the quantity. Adding with
// quantity 0 keeps it open and puts focus back on the quantity; a quantity of 6 is then written.
TEST_F(Takip, EklemeSifirMiktariReddederGecerliMiktariYazar)
{
    const QString kod = o.stokKodlari(3).last();
    bool sonuc = false;
    EXPECT_TRUE(pencereyle<TfrmTakipListesiEkle>(
        [&](TfrmTakipListesiEkle &frm) {
            EXPECT_EQ(frm.edtStokKodu->text(), kod);
            EXPECT_EQ(frm.edtStokAdi->text(), "FREN BALATASI");
            EXPECT_EQ(frm.focusWidget(), frm.numMiktar);
            frm.btnIptal->setFocus();
            frm.btnTakibeEkle->click(); // quantity 0
            EXPECT_TRUE(frm.isVisible());
            EXPECT_EQ(frm.focusWidget(), frm.numMiktar);
            frm.numMiktar->setValue(6);
            frm.btnTakibeEkle->click();
        },
        [&] { sonuc = takipListesineEkle(o.db(), o.kullanici, kod, "FREN BALATASI"); }));
    EXPECT_TRUE(sonuc);
    const TRecordSet r = openQuery(o.db(), "SELECT STOK_KODU, MIKTAR FROM tb_stoktakiplistesi WHERE CARI_KODU=:c",
                                   {{"c", cari}});
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.asString("STOK_KODU"), kod);
    EXPECT_EQ(r.asFloat("MIKTAR"), 6);

    // Quantity 0 and cancel: nothing more is written.
    EXPECT_TRUE(pencereyle<TfrmTakipListesiEkle>(
        [](TfrmTakipListesiEkle &frm) {
            frm.btnTakibeEkle->click();
            frm.btnIptal->click();
        },
        [&] { sonuc = takipListesineEkle(o.db(), o.kullanici, kod, "FREN BALATASI"); }));
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(izlenenler().size(), 1);
}

// The list tab reads nothing until it is shown. Deleting a row asks first: no keeps both rows, yes
// removes the selected first row so only ikinci is left.
TEST_F(Takip, ListeSekmesiGosterilinceYuklenirSatirSilSorar)
{
    izle("5YOK", 2, 0);
    const qint64 ikinci = izle("1VAR", 3, 1);
    TTakipListesiSayfasi sayfa;
    sayfa.kur(o.db(), o.kullanici);
    EXPECT_EQ(sayfa.grdTakipListesiModel->rowCount(), 0) << "nothing is read while hidden";
    sayfa.show();
    ASSERT_EQ(sayfa.grdTakipListesiModel->rowCount(), 2);
    EXPECT_EQ(sayfa.grdTakipListesiModel->headerData(1, Qt::Horizontal).toString(), "Stok Adı");

    sayfa.grdTakipListesi->setCurrentIndex(sayfa.grdTakipListesiModel->index(0, 0));
    e.cevapla({false});
    sayfa.mnSatirSil->trigger();
    EXPECT_EQ(e.sorular(), QStringList{"Satır silinecek eminmisiniz..."});
    EXPECT_EQ(izlenenler().size(), 2);
    e.cevapla({true});
    sayfa.mnSatirSil->trigger();
    EXPECT_EQ(izlenenler(), QList<qint64>{ikinci});
    EXPECT_EQ(sayfa.grdTakipListesiModel->rowCount(), 1);

    // An empty list asks nothing.
    executeSql(o.db(), "DELETE FROM tb_stoktakiplistesi");
    sayfa.yenile();
    e.temizle();
    sayfa.mnSatirSil->trigger();
    EXPECT_TRUE(e.kayitlar.isEmpty());
}

// The control tab counts every row in the table, not just this customer's. Refreshing picks up a
// newly watched item, and the Excel export writes to the file chosen through e.
TEST_F(Takip, KontrolSekmesiTumListeyiGosterirVeAktarir)
{
    izle("1VAR", 2, 0);
    TTakipKontrolSayfasi sayfa;
    sayfa.kur(o.db(), o.kullanici);
    sayfa.show();
    const int tum = int(o.sayi("SELECT COUNT(*) FROM tb_stoktakiplistesi"));
    EXPECT_EQ(sayfa.grdTakipKontrolModel->rowCount(), tum);
    izle("2KRT", 1, 1);
    sayfa.btnYenile->click();
    EXPECT_EQ(sayfa.grdTakipKontrolModel->rowCount(), tum + 1);

    const QString yol = o.dir.filePath("takip.xlsx");
    e.dosyaSec({yol});
    sayfa.mnExcel->trigger();
    EXPECT_TRUE(QFileInfo(yol).size() > 0);
}

} // namespace
