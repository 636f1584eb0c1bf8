#include "app/TfrmListeMain.h"
#include "app/metinler.h"

#include <QDir>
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

    m_lblDosya = new QLabel(this);
    m_lblDosya->setObjectName(QStringLiteral("lblSirketDosyasi"));
    m_lblDosya->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblStok = new QLabel(this);
    m_lblStok->setObjectName(QStringLiteral("lblStokSayisi"));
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
