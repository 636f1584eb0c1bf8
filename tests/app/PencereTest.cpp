/*
 * Drives three windows of the program in-process and checks what the user sees. The wait box is
 * found and shown through its static helpers, and its size follows the step line. The main
 * window's status bar shows the company file and customer details at a 1280 by 720 size. The
 * port-check dialog tests two ports against a local listener. Each window is built on the stack,
 * and the port cases wait for `kontrolBitti` before reading the four indicator labels.
 */
#include "app/TfrmListeMain.h"
#include "app/TfrmPreloader.h"
#include "app/TfrmTransfer.h"
#include "app/TDurumCubugu.h"
#include "session/TProgramUser.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

TEST(TfrmPreloaderTest, WaitBoxShowsAndHidesThroughTheStaticHelpers)
{
    TfrmPreloader frm;
    EXPECT_EQ(frm.size(), QSize(179, 42));
    EXPECT_EQ(frm.lblBekle()->text(), QStringLiteral("Lütfen Bekleyin..."));
    EXPECT_EQ(frm.lblBekle()->font().pixelSize(), 21);
    EXPECT_TRUE(frm.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowStaysOnTopHint);

    // The static helpers below act on whatever `aktif()` returns, so this must be the box just
    // built before `goster`, `adimGoster` or `gizle` can be checked through `frm`.
    ASSERT_EQ(TfrmPreloader::aktif(), &frm);
    TfrmPreloader::goster();
    EXPECT_TRUE(frm.isVisible());

    // A long step line widens the box; clearing it brings back the normal size.
    TfrmPreloader::adimGoster(QStringLiteral("Demo şirket hazırlanıyor: stok kartları %42"));
    EXPECT_TRUE(frm.lblAdim()->isVisible());
    EXPECT_GT(frm.width(), 179);
    // An empty step line must hide the step label and bring the box back to exactly 179 by 42, not
    // merely narrow it.
    TfrmPreloader::adimGoster(QString());
    EXPECT_EQ(frm.size(), QSize(179, 42));

    TfrmPreloader::gizle();
    EXPECT_FALSE(frm.isVisible());
}

TEST(TfrmListeMainTest, StatusBarKeepsTheFileInATooltipAndEveryShortPanelWhole)
{
    TfrmListeMain frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Lindqar"));
    const QString dosya = QStringLiteral("/tmp/uzun/bir/klasor/demo-sirket.db");
    frm.sirketBilgisiGoster(dosya, 50000);
    // 50000 is shown with a dot as the thousands separator, giving "50.000".
    EXPECT_EQ(frm.lblStokSayisi()->text(), QStringLiteral("Stok sayısı: 50.000"));
    EXPECT_TRUE(frm.lblStokSayisi()->toolTip().contains(dosya));
    // The file path appears only in the tooltip, so no label of the status bar may carry even the
    // file's base name.
    for (const QLabel *l : frm.statusBar()->findChildren<QLabel *>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("demo-sirket"))) << l->objectName().toStdString();

    // A long customer name on the smallest screen: the short panels and the service line (its
    // phone number) keep their whole text, the name gives way and keeps the whole of it in its
    // tooltip.
    TProgramUser k;
    k.CariKodu = QStringLiteral("120.01.0001");
    k.Cariisim = QStringLiteral("ÖRNEK OTOMOTİV YEDEK PARÇA SANAYİ VE TİCARET LİMİTED ŞİRKETİ ANKARA ŞUBESİ");
    k.TerninalNo = 3;
    k.KosulKodu = QStringLiteral("BAYİ-A");
    k.CariTel = QStringLiteral("0312 555 44 33");
    frm.musteriGoster(k);
    frm.stbPanel[5]->setText(QStringLiteral("Destek hattı: 0850 000 00 00 (hafta içi 09:00-18:00)"));
    frm.resize(1280, 720);
    frm.show();
    // Lets the layout run after `show()`, so panel widths are final before they are compared with
    // their size hints.
    QCoreApplication::processEvents();
    // Panel 1 holds the customer name, which is allowed to shrink, so it is left out here and
    // checked through its tooltip instead.
    for (int i : {0, 2, 3, 4, 5})
        EXPECT_GE(frm.stbPanel[i]->width(), frm.stbPanel[i]->sizeHint().width()) << i;
    EXPECT_GE(frm.lblStokSayisi()->width(), frm.lblStokSayisi()->sizeHint().width());
    EXPECT_EQ(frm.stbPanel[1]->toolTip(), QStringLiteral("Müşteri Ünvanı : ") + k.Cariisim);
    EXPECT_LE(frm.stbPanel[1]->geometry().right(), frm.statusBar()->width());
}

// A port on which nothing listens: bound once for a free number, then released.
quint16 kapaliPort()
{
    // Port 0 makes the system pick a free number; once the server closes, nothing is listening on
    // that port.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

bool gorunur(const TfrmTransfer &frm, const char *ad)
{
    auto *img = frm.findChild<QLabel *>(QString::fromLatin1(ad));
    // A missing label counts as not visible; `isVisibleTo` judges visibility relative to the
    // dialog rather than the screen.
    return img && img->isVisibleTo(&frm);
}

TEST(TfrmTransferTest, GreenForAnOpenPortRedForAClosedOne)
{
    QTcpServer dinleyen;
    ASSERT_TRUE(dinleyen.listen(QHostAddress::LocalHost, 0));
    const quint16 acik = dinleyen.serverPort();
    const quint16 kapali = kapaliPort();

    struct Durum
    {
        const char *ad;
        quint16 zeq, sql;
        bool zeqAcik, sqlAcik;
    };
    const Durum durumlar[] = {
        {"presence open, database closed", acik, kapali, true, false},
        {"presence closed, database open", kapali, acik, false, true},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        TfrmTransfer frm(QStringLiteral("127.0.0.1"), d.zeq, d.sql);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Port Kontrol"));
        QSignalSpy bitti(&frm, &TfrmTransfer::kontrolBitti);
        frm.show();
        // The check may already have finished during `show()`, and `wait` would not see that
        // earlier emission, so the count is tested first.
        ASSERT_TRUE(bitti.count() > 0 || bitti.wait(20000));
        EXPECT_EQ(gorunur(frm, "imgZEQON"), d.zeqAcik);
        EXPECT_EQ(gorunur(frm, "imgZEQOFF"), !d.zeqAcik);
        EXPECT_EQ(gorunur(frm, "imgSQLON"), d.sqlAcik);
        EXPECT_EQ(gorunur(frm, "imgSQLOFF"), !d.sqlAcik);
    }
}

TEST(TfrmTransferTest, NoHostMeansRedAndTamamCloses)
{
    // With no host, both ports must end as `Kapali`, whatever their numbers.
    TfrmTransfer frm(QString(), 10255, 1433);
    QSignalSpy bitti(&frm, &TfrmTransfer::kontrolBitti);
    frm.show();
    ASSERT_TRUE(bitti.count() > 0 || bitti.wait(20000));
    EXPECT_EQ(frm.zeqDurumu(), TfrmTransfer::TDurum::Kapali);
    EXPECT_EQ(frm.sqlDurumu(), TfrmTransfer::TDurum::Kapali);

    auto *btn = frm.findChild<QPushButton *>(QStringLiteral("btnTamam"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->text(), QStringLiteral("Tamam"));
    btn->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
}

} // namespace
