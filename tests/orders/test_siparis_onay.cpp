// The sales-support approval list: the poll and its alerts, opening, locking and the error
// window of a failed order, on a demo company copy.
#include "DemoSirket.h"
#include "ModalPencere.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "analyses/TSiparisOnaySayfasi.h"
#include "common/KayitliEtkilesim.h"
#include "common/TfrmHataAciklama.h"
#include "companydb/CompanyDb.h"
#include "orders/TfrmSiparisKilit.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SiparisOnay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before the database is opened when the demo company
        // cannot be copied into the temporary directory.
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        // The database file lives inside dir. Because dir is declared before db, members are
        // destroyed in reverse order, so the connection closes before the directory is removed.
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        kullanici.KullaniciTipi = 2;
        kullanici.KullaniciKodu = QStringLiteral("OFIS");
        // kur receives the user, so its fields are filled in first. The four hooks below are
        // assigned after kur, so they are the ones the page calls.
        sayfa.kur(*db, kullanici);
        sayfa.bildirimSesi = [this] { ++sesler; };
        // Each notice is stored as "count|message". For example, 5 listed orders whose last
        // customer is "120.01.001 X" give "5|120.01.001 X", the form the first test compares
        // against.
        sayfa.masaustuBildirimi = [this](const QString &m, int n) { bildirimler << QStringLiteral("%1|%2").arg(n).arg(m); };
        sayfa.siparisPenceresi = [this](qint64 no) { acilanlar << no; };
        // The program always reports itself active here, so once the page is shown, whether alerts
        // go turns on the argument given to yoklama.
        sayfa.programAktif = [] { return true; };
    }
    // Reads the first cell of the first row as an integer; used for the COUNT and MIN queries
    // below.
    qint64 sayi(const QString &sql) { return openQuery(*db, sql).cell(0, 0).toLongLong(); }
    // Focuses the row of an order; false when it is not listed.
    bool sec(qint64 no)
    {
        // The record set is checked first, so an order the page never read returns false without
        // walking the view.
        const TRecordSet &rs = sayfa.grdSiparisKontrolModel->recordSet();
        const int r = rs.findFirst("siparis_no", no);
        if (r < 0)
            return false;
        // The view's own model is searched because the rows it shows can differ from the record
        // set: the filter test counts rows through it. Column 0 is expected to hold the order
        // number.
        auto *m = sayfa.grdSiparisKontrol->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toLongLong() == no) {
                sayfa.grdSiparisKontrol->setCurrentIndex(m->index(i, 0));
                return true;
            }
        // Read by the page but not shown by the view, for example when a filter hides it.
        return false;
    }
    // Smallest order number meeting the condition, which is pasted into the SQL as is. When
    // nothing matches, MIN yields NULL and toLongLong turns that into 0.
    qint64 bir(const char *kosul)
    {
        return sayi(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE %1").arg(QLatin1String(kosul)));
    }

    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    TProgramUser kullanici;
    TSiparisOnaySayfasi sayfa;
    // Records the messages and questions raised while it exists; the tests read them through
    // mesajlar and kayitlar.
    TKayitliEtkilesim etkilesim;
    int sesler = 0;
    QStringList bildirimler;
    QList<qint64> acilanlar;
};

TEST_F(SiparisOnay, PollAlertsWithSoundAndNoticeUnlessTheUserLooksAtTheList)
{
    // Expected list: waiting ('H') and failed ('X') orders that are unlocked, since chkKilit
    // starts checked (the last test checks that default).
    const qint64 kilitsiz = sayi("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis IN ('H','X') AND kilitli = 'H'");
    // Not on screen: the list is read and both alerts go.
    sayfa.yoklama(true);
    EXPECT_EQ(sayfa.grdSiparisKontrolModel->rowCount(), kilitsiz);
    EXPECT_EQ(sesler, 1);
    ASSERT_EQ(bildirimler.size(), 1);
    const TRecordSet &rs = sayfa.grdSiparisKontrolModel->recordSet();
    // The notice names the customer of the last row, and the focus moves to that same row.
    const int son = rs.recordCount() - 1;
    EXPECT_EQ(bildirimler[0], QStringLiteral("%1|%2 %3")
                                  .arg(kilitsiz)
                                  .arg(rs.cell(son, rs.fieldIndex("cari_kodu")).toString(),
                                       rs.cell(son, rs.fieldIndex("cari_isim")).toString()));
    EXPECT_EQ(sayfa.odakSatiri(), son);
    // Locked orders are not listed and raise nothing.
    EXPECT_EQ(rs.findFirst("kilitli", "E"), -1);
    EXPECT_EQ(sayfa.lblKayitSayisi->text(), QStringLiteral("Sipariş Sayısı: %1").arg(kilitsiz));

    // On screen in the active program: refreshed, no alert; in an inactive program: alerts.
    sayfa.resize(1000, 600);
    sayfa.show();
    // Shown with true: the list is refreshed, but both counters stay as they were.
    sayfa.yoklama(true);
    EXPECT_EQ(sesler, 1);
    EXPECT_EQ(bildirimler.size(), 1);
    // Still shown, but with false the sound and the notice both go again.
    sayfa.yoklama(false);
    EXPECT_EQ(sesler, 2);
    EXPECT_EQ(bildirimler.size(), 2);
    sayfa.hide();

    // Both boxes off: the list still follows the server, silently; with the locked ones in.
    sayfa.chkSes->setChecked(false);
    sayfa.chkMesaj->setChecked(false);
    // With chkKilit off the locked orders are listed too; the demo holds one among these statuses,
    // hence kilitsiz + 1.
    sayfa.chkKilit->setChecked(false);
    sayfa.yoklama(false);
    EXPECT_EQ(sesler, 2);
    EXPECT_EQ(bildirimler.size(), 2);
    EXPECT_EQ(sayfa.grdSiparisKontrolModel->rowCount(), kilitsiz + 1);

    // A failing step leaves the list as it was and says nothing.
    executeSql(*db, "ALTER TABLE tb_siparis RENAME TO tb_siparis_yok");
    sayfa.yoklama(false);
    EXPECT_EQ(sayfa.grdSiparisKontrolModel->rowCount(), kilitsiz + 1);
    // An empty kayitlar means no message or question was raised for the failure.
    EXPECT_TRUE(etkilesim.kayitlar.isEmpty());
}

TEST_F(SiparisOnay, FilterSearchFootersAndTheLockHint)
{
    sayfa.chkKilit->setChecked(false);
    sayfa.yoklama(true);
    const TRecordSet &rs = sayfa.grdSiparisKontrolModel->recordSet();
    // Sum of genel_toplam over every row read.
    double toplam = 0;
    for (int i = 0; i < rs.recordCount(); ++i)
        toplam += rs.cell(i, rs.fieldIndex("genel_toplam")).toDouble();
    // Only the last six characters of the locale-formatted total are compared, so a prefix and
    // grouping further left do not matter. For example, "12,345.50" is compared as "345.50".
    EXPECT_TRUE(sayfa.lblToplam->text().endsWith(QLocale().toString(toplam, 'f', 2).right(6)))
        << sayfa.lblToplam->text().toStdString();

    // "Sebep" is not shown; the lock column's hint is the reason on a locked row only.
    for (int c = 0; c < sayfa.grdSiparisKontrolModel->columnCount(); ++c)
        EXPECT_NE(sayfa.grdSiparisKontrolModel->headerData(c, Qt::Horizontal).toString(), "Sebep");
    auto *m = sayfa.grdSiparisKontrol->model();
    // visibleColumnOf maps a field name to its column in the view.
    const int kilitKolonu = sayfa.grdSiparisKontrolModel->visibleColumnOf("kilitli");
    int ipucu = 0;
    for (int i = 0; i < m->rowCount(); ++i) {
        const QString t = m->index(i, kilitKolonu).data(Qt::ToolTipRole).toString();
        if (m->index(i, kilitKolonu).data().toString() == "E") {
            EXPECT_TRUE(t.startsWith("Cari bakiyesi kontrol edilecek.")) << t.toStdString();
            ++ipucu;
        } else {
            EXPECT_TRUE(t.isEmpty());
        }
        EXPECT_TRUE(m->index(i, 0).data(Qt::ToolTipRole).toString().isEmpty());
    }
    // The demo list holds exactly one locked order.
    EXPECT_EQ(ipucu, 1);

    // The filter keeps one customer's orders; the footers follow it.
    const QString cari = "120.01.001";
    sayfa.edtFiltre->setText(cari);
    const qint64 onun = sayi("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis IN ('H','X') AND cari_kodu = '120.01.001'");
    ASSERT_GT(onun, 0);
    // Counted through the view's model, which is what the filter narrows.
    EXPECT_EQ(m->rowCount(), onun);
    EXPECT_EQ(sayfa.lblKayitSayisi->text(), QStringLiteral("Sipariş Sayısı: %1").arg(onun));
    // Cleared so the search below works on the full list.
    sayfa.edtFiltre->clear();

    // Incremental search focuses the first row starting with the text.
    const qint64 no = rs.cell(rs.recordCount() - 1, rs.fieldIndex("siparis_no")).toLongLong();
    sayfa.edtAra->setText(QString::number(no));
    EXPECT_EQ(sayfa.odakSatiri(), rs.recordCount() - 1);
}

TEST_F(SiparisOnay, LockRefusesOpeningUntilUnlockedWithTheExactPassword)
{
    // Locked orders are listed too, so the order stays selectable after it is locked.
    sayfa.chkKilit->setChecked(false);
    sayfa.yoklama(true);
    const qint64 no = bir("onaylanmis = 'H' AND kilitli = 'H'");
    ASSERT_TRUE(sec(no));
    // An unlocked order opens through the siparisPenceresi hook.
    sayfa.btnSiparisAcClick();
    EXPECT_EQ(acilanlar, QList<qint64>{no});

    // Lock: an empty password keeps the dialog open; then password and reason.
    bool acikKaldi = false;
    QString baslik;
    // pencereyle runs the first lambda on the dialog opened by the second and reports whether such
    // a dialog appeared; the error-window test expects false when none opens.
    ASSERT_TRUE(pencereyle<TfrmSiparisKilit>(
        [&](TfrmSiparisKilit &d) {
            baslik = d.windowTitle();
            EXPECT_EQ(d.edtSiparisNo->text(), QString::number(no));
            // Clicked with an empty password; the dialog must stay open.
            d.btnTamam->click();
            acikKaldi = d.isVisible();
            d.edtSifre->setText("Gizli");
            // A 200-character reason; the stored column ends up with 150 characters (checked
            // below).
            d.mmSebep->setPlainText(QString(200, QLatin1Char('a')));
            d.btnTamam->click();
        },
        [&] { sayfa.btnKilitleClick(); }));
    EXPECT_EQ(baslik, "Sipariş Kilitle");
    EXPECT_TRUE(acikKaldi);
    EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Sipariş İşleme Kilitlenmiştir.."});
    TRecordSet r = openQuery(*db, "SELECT kilitli, kilit_sifre, kilit_aciklama FROM tb_siparis WHERE siparis_no=:n",
                             {{"n", no}});
    EXPECT_EQ(r.asString("kilitli"), "E");
    // The stored password is not the typed text.
    EXPECT_NE(r.asString("kilit_sifre"), "Gizli");
    EXPECT_EQ(r.asString("kilit_aciklama").size(), 150);

    // Locked: opening is refused.
    ASSERT_TRUE(sec(no));
    sayfa.btnSiparisAcClick();
    EXPECT_EQ(acilanlar.size(), 1);
    // Refused with a message, and acilanlar still holds only the first opening.
    EXPECT_EQ(etkilesim.mesajlar().last(), "Sipariş Kilitlenmiş işlem yapamazsınız...");

    // Unlock: the wrong case is refused and changes nothing, the exact password opens it.
    ASSERT_TRUE(sec(no));
    ASSERT_TRUE(pencereyle<TfrmSiparisKilit>(
        [&](TfrmSiparisKilit &d) {
            baslik = d.windowTitle();
            // The stored password is never put into the dialog.
            EXPECT_TRUE(d.edtSifre->text().isEmpty());
            // Differs from the password only in case and must be refused.
            d.edtSifre->setText("gizli");
            d.btnTamam->click();
            acikKaldi = d.isVisible();
            // Checked while the dialog is still open: the order stays locked after the wrong
            // password.
            EXPECT_EQ(openQuery(*db, "SELECT kilitli FROM tb_siparis WHERE siparis_no=:n", {{"n", no}}).cell(0, 0), "E");
            d.edtSifre->setText("Gizli");
            d.btnTamam->click();
        },
        [&] { sayfa.btnKilitleClick(); }));
    EXPECT_EQ(baslik, "Sipariş Kilit Aç");
    EXPECT_TRUE(acikKaldi);
    const QStringList m = etkilesim.mesajlar();
    // Only the last two messages belong to the unlock.
    EXPECT_EQ(m.mid(m.size() - 2), (QStringList{"Girdiğiniz şifre hatalı", "Sipariş Kilidi Açılmıştır.."}));
    r = openQuery(*db, "SELECT kilitli, kilit_sifre FROM tb_siparis WHERE siparis_no=:n", {{"n", no}});
    EXPECT_EQ(r.asString("kilitli"), "H");
    // Unlocking empties the stored password.
    EXPECT_EQ(r.asString("kilit_sifre"), "");
    ASSERT_TRUE(sec(no));
    sayfa.btnSiparisAcClick();
    EXPECT_EQ(acilanlar, (QList<qint64>{no, no}));
}

TEST_F(SiparisOnay, ErrorWindowOnlyForAFailedOrderAndRetryMakesItWaitAgain)
{
    sayfa.yoklama(true);
    const qint64 bekleyen = bir("onaylanmis = 'H' AND kilitli = 'H'");
    ASSERT_TRUE(sec(bekleyen));
    // A waiting order has no error to show, so no error dialog opens.
    EXPECT_FALSE(pencereyle<TfrmHataAciklama>([](TfrmHataAciklama &) {}, [&] { sayfa.mnHataGosterClick(); }));

    // 'X' marks the failed orders.
    const qint64 hatali = bir("onaylanmis = 'X'");
    ASSERT_TRUE(sec(hatali));
    QString metin;
    ASSERT_TRUE(pencereyle<TfrmHataAciklama>(
        [&](TfrmHataAciklama &d) {
            metin = d.memHATAACK->toPlainText();
            // Retrying sets the order back to 'H', waiting.
            d.btnTekrarDene->click();
        },
        [&] { sayfa.mnHataGosterClick(); }));
    EXPECT_FALSE(metin.isEmpty());
    EXPECT_EQ(openQuery(*db, "SELECT onaylanmis FROM tb_siparis WHERE siparis_no=:n", {{"n", hatali}}).cell(0, 0), "H");
}

TEST_F(SiparisOnay, SalesSupportPageCarriesTheApprovalTabFirst)
{
    TSatisDestekSayfasi destek;
    ASSERT_NE(destek.tabSiparisOnay, nullptr);
    EXPECT_EQ(destek.pgc->tabText(0), TSatisDestekSayfasi::SiparisOnay);
    EXPECT_EQ(destek.pgc->widget(0), destek.tabSiparisOnay);
    // All three boxes start checked; the other tests uncheck them where they need to.
    for (QCheckBox *c : {destek.tabSiparisOnay->chkSes, destek.tabSiparisOnay->chkMesaj, destek.tabSiparisOnay->chkKilit})
        EXPECT_TRUE(c->isChecked());
}

} // namespace
