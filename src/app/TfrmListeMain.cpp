#include "app/TfrmListeMain.h"
#include "app/metinler.h"

#include "app/session/TProgramUser.h"

#include <QAction>
#include <QDir>
#include <QVBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

TfrmListeMain::TfrmListeMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmListeMain"));
    setWindowTitle(metin::SirketAdi);
    resize(1280, 800);

    auto *orta = new QWidget(this);
    orta->setObjectName(QStringLiteral("pnlOrta"));
    setCentralWidget(orta);
    pnlMusteriAdi = new QLabel(orta);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setAlignment(Qt::AlignCenter);
    pnlMusteriAdi->setMinimumHeight(32);
    QFont ad = pnlMusteriAdi->font();
    ad.setBold(true);
    ad.setPointSizeF(ad.pointSizeF() * 1.3);
    pnlMusteriAdi->setFont(ad);
    pnlMusteriAdi->setStyleSheet(QStringLiteral("#pnlMusteriAdi { background: #1f4f86; color: white; }"));
    auto *yerlesim = new QVBoxLayout(orta);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(pnlMusteriAdi);
    pnlMusteriAdi->setVisible(false);
    yerlesim->addStretch();

    auto eylem = [this](QAction *&a, const char *ad, const QKeySequence &tus) {
        a = new QAction(this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(tus);
        addAction(a);
    };
    eylem(ackCariSecim, "ackCariSecim", QKeySequence(Qt::CTRL | Qt::Key_1));
    eylem(ackMusteriSepetSecim, "ackMusteriSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_B));
    eylem(ackSepetSecim, "ackSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_M));
    eylem(ackTumSepetSecim, "ackTumSepetSecim", QKeySequence(Qt::CTRL | Qt::Key_N));

    m_lblDosya = new QLabel(this);
    m_lblDosya->setObjectName(QStringLiteral("lblSirketDosyasi"));
    m_lblDosya->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblStok = new QLabel(this);
    m_lblStok->setObjectName(QStringLiteral("lblStokSayisi"));
    for (int i = 0; i < 5; ++i) {
        stbPanel[i] = new QLabel(this);
        stbPanel[i]->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        statusBar()->addWidget(stbPanel[i]);
    }
    statusBar()->addWidget(m_lblDosya, 1);
    statusBar()->addPermanentWidget(m_lblStok);
}

void TfrmListeMain::sirketBilgisiGoster(const QString &dosya, qint64 stokSayisi)
{
    m_lblDosya->setText(QStringLiteral("Şirket: %1").arg(QDir::toNativeSeparators(dosya)));
    m_lblDosya->setToolTip(QDir::toNativeSeparators(dosya));
    m_lblStok->setText(stokSayisi < 0 ? QStringLiteral("Stok sayısı: -")
                                      : QStringLiteral("Stok sayısı: %1").arg(QLocale().toString(stokSayisi)));
}

void TfrmListeMain::musteriGoster(const TProgramUser &k)
{
    pnlMusteriAdi->setText(k.Cariisim);
    pnlMusteriAdi->setVisible(!k.Cariisim.isEmpty());
    stbPanel[0]->setText(QStringLiteral("Cari Kodu : ") + k.CariKodu);
    stbPanel[1]->setText(QStringLiteral("Müşteri Ünvanı : ") + k.Cariisim);
    stbPanel[2]->setText(QStringLiteral("Terminal No: ") + QString::number(k.TerninalNo));
    stbPanel[3]->setText(QStringLiteral("K1 : ") + k.KosulKodu);
    stbPanel[4]->setText(QStringLiteral("Tel: ") + k.CariTel);
}
