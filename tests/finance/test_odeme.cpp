// Payments and documents: the payment page's address, the pending documents, receipts printed
// and read back, the BA/BS query shared by two grids, the instalment strip.
#include "FinansOrtami.h"
#include "finance/FinansKolonlari.h"
#include "finance/SanalPos.h"
#include "finance/TGridAltligi.h"
#include "finance/TOdemeSayfalari.h"
#include "finance/TTaksitBandi.h"
#include "common/Rapor.h"
#include "server/Bicim.h"
#include "server/GridModel.h"

#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QSignalSpy>

// Reserved characters in the dealer code (space & = + #) are percent-encoded in both uid and
// KullID. For a dealer, KullID is the customer code. For a representative (Plasiyermi "E"), uid
// stays the customer code and KullID becomes the representative code P07.
TEST(OdemeSayfasi, AddressIsEncodedAndSafe)
{
    TProgramUser bayi;
    bayi.CariKodu = QStringLiteral("120 A&B=1+#");
    TProgramUser temsilci;
    temsilci.Plasiyermi = QStringLiteral("E");
    temsilci.CariKodu = QStringLiteral("120.05");
    temsilci.PlasiyerKodu = QStringLiteral("P07");
    const QString anahtar = QStringLiteral("K7X2M9Q4W1E8R5T3Y6U");

    SanalPos::TOdemeAdresi a = SanalPos::odemeSayfasi(true, QStringLiteral("https://pos.firma.com.tr/odeme.aspx"),
                                                      QString(), bayi, anahtar);
    EXPECT_TRUE(a.hata.isEmpty());
    EXPECT_EQ(a.adres.toString(QUrl::FullyEncoded),
              QStringLiteral("https://pos.firma.com.tr/odeme.aspx?uid=120%20A%26B%3D1%2B%23&mkey=K7X2M9Q4W1E8R5T3Y6U"
                             "&KullID=120%20A%26B%3D1%2B%23"));
    a = SanalPos::odemeSayfasi(true, QStringLiteral("https://pos.firma.com.tr/odeme"), QString(), temsilci, anahtar);
    EXPECT_EQ(a.adres.query(QUrl::FullyEncoded), QStringLiteral("uid=120.05&mkey=K7X2M9Q4W1E8R5T3Y6U&KullID=P07"));

    // The key travels only over https, or to this machine.
    const struct
    {
        const char *adres;
        bool yuklenir;
    } adresler[] = {{"http://pos.firma.com.tr/odeme", false}, {"ftp://pos.firma.com.tr/odeme", false},
                    {"http://127.0.0.1:8080/odeme", true},    {"http://localhost/odeme", true},
                    {"http://[::1]/odeme", true},             {"", false},
                    {"https://pos.firma.com.tr", true}};
    for (const auto &x : adresler) {
        a = SanalPos::odemeSayfasi(true, QString::fromLatin1(x.adres), QString(), bayi, anahtar);
        EXPECT_EQ(!a.adres.isEmpty(), x.yuklenir) << x.adres;
        EXPECT_EQ(a.hata.isEmpty(), x.yuklenir) << x.adres;
        EXPECT_FALSE(a.hata.contains(anahtar));
    }

    // Switched off: the fixed information page, no key.
    a = SanalPos::odemeSayfasi(false, QStringLiteral("https://pos.firma.com.tr/odeme"),
                               QStringLiteral("https://www.yazilimevi.com.tr/"), bayi, anahtar);
    // With the switch off, the second address gets "POS/pos1.html" appended, and no query or key
    // is added.
    EXPECT_EQ(a.adres.toString(), QStringLiteral("https://www.yazilimevi.com.tr/POS/pos1.html"));
}

class OdemeListeleri : public TFinansOrtami
{
protected:
    // Same as the other test file's helper, but the failure text points at the package that
    // provides the tool.
    QString pdfMetni(const QString &yol)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed (poppler-utils installed?)";
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// Type 0 dealers ("H") see neither endorsement column, type 1 representatives see the endorsement
// date, and type 2 see both. visibleColumnOf returns a negative index for a hidden column.
TEST_F(OdemeListeleri, PendingDocumentsColumnsBySession)
{
    const struct
    {
        int tip;
        const char *plasiyermi;
        bool ciroTarihi;
        bool ciroEdilen;
    } oturumlar[] = {{0, "H", false, false}, {1, "E", true, false}, {2, "E", true, true}};
    for (const auto &o : oturumlar) {
        TProgramUser k = temsilci;
        k.KullaniciTipi = o.tip;
        k.Plasiyermi = QString::fromLatin1(o.plasiyermi);
        TBekleyenEvrakSayfasi s;
        s.kur(*conn, k);
        EXPECT_EQ(s.grdEvrakModel->visibleColumnOf(QStringLiteral("CIRO_TARIH")) >= 0, o.ciroTarihi) << o.tip;
        EXPECT_EQ(s.grdEvrakModel->visibleColumnOf(QStringLiteral("CIRO_ISIM")) >= 0, o.ciroEdilen) << o.tip;
    }

    TBekleyenEvrakSayfasi s;
    s.kur(*conn, temsilci);
    // Setting the page up reads nothing; rows appear only after "Getir".
    EXPECT_EQ(s.grdEvrakModel->rowCount(), 0); // only on "Getir"
    s.btnGetir->click();
    const int adet = int(say(QStringLiteral("SELECT COUNT(*) FROM TB_CEKSENET WHERE CARI_KOD = :C AND DURUM = 'B'"),
                             {{QStringLiteral("C"), temsilci.CariKodu}}));
    ASSERT_GT(adet, 0);
    EXPECT_EQ(s.grdEvrakModel->rowCount(), adet);
    const double toplam = openQuery(*conn, QStringLiteral("SELECT SUM(TUTAR) FROM TB_CEKSENET WHERE CARI_KOD = :C"),
                                    {{QStringLiteral("C"), temsilci.CariKodu}})
                              .cell(0, 0)
                              .toDouble();
    // The footer under the amount column shows the total in the "###,##0.00" pattern.
    EXPECT_EQ(s.altlik->metin(s.grdEvrakModel->visibleColumnOf(QStringLiteral("TUTAR"))),
              Bicim::formatFloat(QStringLiteral("###,##0.00"), toplam));
}

TEST_F(OdemeListeleri, ReceiptOfTheCurrentRowToPdf)
{
    // Takes the first customer with more than one card payment, so the first and last rows are
    // different receipts.
    const QString cari = openQuery(*conn, QStringLiteral("SELECT CARI_KOD FROM TB_SANALPOS_ODEME GROUP BY CARI_KOD "
                                                         "HAVING COUNT(*) > 1 ORDER BY CARI_KOD"))
                             .cell(0, 0)
                             .toString();
    ASSERT_FALSE(cari.isEmpty());
    TProgramUser bayi;
    bayi.CariKodu = cari;
    TPosMakbuzSayfasi s;
    s.kur(*conn, bayi, QStringLiteral("Pirendo"));
    // The consent-form action stays hidden for this profile.
    EXPECT_FALSE(s.actMuafakatname->isVisible());
    s.show(); // read on showing; the list stands on its last row
    const int son = s.grdMakbuzModel->rowCount() - 1;
    ASSERT_GT(son, 0);
    EXPECT_EQ(s.grdMakbuz->currentIndex().row(), son);

    // The first row's receipt: double click on it.
    s.grdMakbuz->setCurrentIndex(s.grdMakbuzModel->index(0, 0));
    s.makbuzYazdir();
    ASSERT_EQ(kayit.raporlar.size(), 1);
    const QString pdf = dir.filePath("makbuz.pdf");
    // hazirla() builds the recorded report, and pdfYaz writes it to the file read back below.
    kayit.raporlar.first()->hazirla().pdfYaz(pdf);
    const QString metin = pdfMetni(pdf);
    const TRecordSet &rs = s.grdMakbuzModel->recordSet();
    const auto alan = [&](const char *a) { return rs.cell(0, rs.fieldIndex(QString::fromLatin1(a))); };
    EXPECT_TRUE(metin.contains(QStringLiteral("Kredi Kartı Makbuzu")));
    for (const char *a : {"ISLEMNO", "CARI_KOD", "KARTUZERINDEKIISIM", "KARTNO", "ONAYKODU", "IPADRES"})
        EXPECT_TRUE(metin.contains(alan(a).toString())) << a << " " << metin.toStdString();
    // The amount is printed with the "%2.2n" format followed by " TL".
    EXPECT_TRUE(metin.contains(Bicim::formatPrintf(QStringLiteral("%2.2n"), alan("TUTAR").toDouble()) + QStringLiteral(" TL")));
    // Not the other rows' values.
    EXPECT_FALSE(metin.contains(rs.cell(son, rs.fieldIndex(QStringLiteral("ISLEMNO"))).toString()));

    // One profile adds the consent form.
    TPosMakbuzSayfasi d;
    // Under this profile the consent action shows. Triggering it records a report named
    // "PosBelge", the second on the list after the receipt above.
    d.kur(*conn, bayi, QStringLiteral("Dalvena"));
    d.show();
    EXPECT_TRUE(d.actMuafakatname->isVisible());
    d.actMuafakatname->trigger();
    ASSERT_EQ(kayit.raporlar.size(), 2);
    EXPECT_EQ(kayit.raporlar.last()->ad(), QStringLiteral("PosBelge"));

    // No receipts: printing does nothing.
    TProgramUser bos;
    bos.CariKodu = QStringLiteral("YOK-000");
    TPosMakbuzSayfasi e;
    // The customer has no receipts: the receipt action adds no report, so the count stays 2.
    e.kur(*conn, bos, QStringLiteral("Pirendo"));
    e.show();
    e.actMakbuz->trigger();
    EXPECT_EQ(kayit.raporlar.size(), 2);
}

TEST_F(OdemeListeleri, OneBabsQueryFeedsBothGrids)
{
    // The argument marks the support grid (true) against the finance grid (false). Both pages are
    // fed by one query, so loading either one updates both.
    TBabsSayfasi finans(false);
    TBabsSayfasi destek(true);
    finans.kur(*conn, temsilci);
    destek.kur(*conn, temsilci);
    finans.show(); // the customer's rows, each time it is shown
    const int cariAdet = int(say(QStringLiteral("SELECT COUNT(*) FROM TB_BABS WHERE CARI_KODU = :C"),
                                 {{QStringLiteral("C"), temsilci.CariKodu}}));
    EXPECT_EQ(finans.grdBabsModel->rowCount(), cariAdet);
    EXPECT_EQ(destek.grdBabsModel->rowCount(), cariAdet);
    destek.btnYenile->click(); // every customer, and the Finance grid shows it too
    const int hepsi = int(say(QStringLiteral("SELECT COUNT(*) FROM TB_BABS")));
    // More rows overall than for this customer, so the two row counts below really tell the cases
    // apart.
    EXPECT_GT(hepsi, cariAdet);
    EXPECT_EQ(finans.grdBabsModel->rowCount(), hepsi);
    EXPECT_EQ(destek.grdBabsModel->rowCount(), hepsi);
}

// The lists are read when their tab is shown, not when the main window comes back from the task
// bar.
TEST_F(OdemeListeleri, ListsAreReadWhenTheirTabIsShownNotOnRestore)
{
    QTabWidget ana;
    // A plain first tab is the current one when the window opens, so none of the tested tabs is
    // read before it is selected.
    ana.addTab(new QWidget, QStringLiteral("Cari Hareket"));
    auto *makbuz = new TPosMakbuzSayfasi;
    makbuz->kur(*conn, temsilci, QString());
    auto *babs = new TBabsSayfasi(false);
    babs->kur(*conn, temsilci);
    auto *banka = new TBankaHesaplariSayfasi;
    banka->kur(*conn);
    const QVector<std::pair<QWidget *, QAbstractItemModel *>> sekmeler{
        {makbuz, makbuz->grdMakbuzModel}, {babs, babs->grdBabsModel}, {banka, banka->grdBankaModel}};
    for (const auto &[sekme, model] : sekmeler)
        ana.addTab(sekme, sekme->objectName());
    ana.show();
    for (const auto &[sekme, model] : sekmeler) {
        SCOPED_TRACE(sekme->objectName().toStdString());
        // Counts model resets: selecting the tab must read once, and minimizing and restoring the
        // window, with events processed, must not read again.
        QSignalSpy okuma(model, &QAbstractItemModel::modelReset);
        ana.setCurrentWidget(sekme);
        EXPECT_EQ(okuma.count(), 1);
        ana.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        ana.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        EXPECT_EQ(okuma.count(), 1);
    }
}

// Four offers are stored. The strip shows only under the "Ruvalo" profile, at a fixed 414×74, with
// one tile per bank in TTaksitBandi::bankalar(). "Baska Banka" has no tile there, so its offer
// does not appear. Tiles follow the order of that list.
TEST_F(OdemeListeleri, InstalmentStripWidthAndTiles)
{
    executeSql(*conn, QStringLiteral("DELETE FROM TB_BANKABUYUKTAKSIT"));
    executeSql(*conn, QStringLiteral("INSERT INTO TB_BANKABUYUKTAKSIT (BANKAADI, ACIKLAMA, SIRA) VALUES "
                                     "('Garanti (Bonus)', '3+3 Taksit', 1), ('Baska Banka', '9 Taksit', 2), "
                                     "('Halkbank', '2+5 Taksit', 3), ('Denizbank', '4 Taksit', 4)"));
    TTaksitBandi diger;
    diger.yukle(*conn, QStringLiteral("Pirendo"));
    EXPECT_TRUE(diger.isHidden());

    TTaksitBandi bant;
    bant.yukle(*conn, QStringLiteral("Ruvalo"));
    EXPECT_FALSE(bant.isHidden());
    EXPECT_EQ(bant.width(), 414);
    EXPECT_EQ(bant.height(), 74);
    QStringList gorunen;
    for (int i = 0; i < TTaksitBandi::bankalar().size(); ++i)
        if (!bant.kutu(i)->isHidden())
            gorunen << TTaksitBandi::bankalar()[i] + QLatin1Char('=') + bant.etiket(i)->text();
    EXPECT_EQ(gorunen, (QStringList{QStringLiteral("Garanti (Bonus)=3+3 Taksit"), QStringLiteral("Halkbank=2+5 Taksit"),
                                    QStringLiteral("Denizbank=4 Taksit")}));

    // No offers: the strip stays hidden.
    executeSql(*conn, QStringLiteral("DELETE FROM TB_BANKABUYUKTAKSIT"));
    TTaksitBandi bos;
    bos.yukle(*conn, QStringLiteral("Ruvalo"));
    EXPECT_TRUE(bos.isHidden());
}

TEST_F(OdemeListeleri, CardPaymentReportOfTheRepresentativesCustomers)
{
    TSanalPosRaporuSayfasi s;
    TGridColumn tutar = FinansKolonlari::kolon("Tutar", "TUTAR", 80);
    tutar.footer = TFooterKind::Sum;
    tutar.footerFormat = QStringLiteral("#,###.##");
    tutar.footerCaption = QStringLiteral("Toplam"); // as the representatives' page sets it
    s.grdPlsSanalPOSModel->setColumns({FinansKolonlari::kolon("Cari Kod", "cari_kod", 100), tutar});
    s.btnGetir->click(); // before login: nothing runs
    EXPECT_EQ(s.grdPlsSanalPOSModel->rowCount(), 0);

    s.kur(*conn, temsilci);
    s.dtBaslangic->setDate(bugun().addDays(-90));
    s.btnGetir->click();
    // Counts card payments joined to their customers under a condition, with :P bound to the
    // login's representative code.
    const auto adet = [&](const QString &kosul) {
        return int(say(QStringLiteral("SELECT COUNT(*) FROM TB_SANALPOS_ODEME P JOIN TB_CARISABIT C ON C.CARI_KOD = "
                                      "P.CARI_KOD WHERE ") + kosul,
                       {{QStringLiteral("P"), temsilci.CariPlasiyerKodu}}));
    };
    const int benim = adet(QStringLiteral("C.PLASIYER_KODU = :P"));
    ASSERT_GT(benim, 0);
    EXPECT_EQ(s.grdPlsSanalPOSModel->rowCount(), benim);
    const TGridAltligi *altlik = s.findChild<TGridAltligi *>();
    ASSERT_TRUE(altlik);
    EXPECT_TRUE(altlik->metin(1).startsWith(QStringLiteral("Toplam "))) << altlik->metin(1).toStdString();

    // No code from the login: asked without one, which the embedded procedure reads as everyone.
    temsilci.CariPlasiyerKodu.clear();
    s.btnGetir->click();
    EXPECT_EQ(s.grdPlsSanalPOSModel->rowCount(), adet(QStringLiteral(":P = '' OR 1 = 1")));
}
