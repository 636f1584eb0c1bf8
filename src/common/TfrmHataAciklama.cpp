/*
 * Shows an order's transfer error text read-only in a modal dialog; "Tekrar Dene" accepts and
 * "İptal" rejects, and tekrarDenenecek reads that result after exec.
 */
#include "common/TfrmHataAciklama.h"

#include "common/Pencere.h"
#include "common/metinler.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHataAciklama::TfrmHataAciklama(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(metin::HataAciklamaEkrani);
    setModal(true);

    memHATAACK = new QPlainTextEdit(this);
    memHATAACK->setObjectName(QStringLiteral("memHATAACK"));
    memHATAACK->setReadOnly(true);

    btnTekrarDene = PencereDugmesi(this, "btnTekrarDene", metin::TekrarDene, false);
    btnIptal = PencereDugmesi(this, "btnIptal", metin::Iptal, true);
    connect(btnTekrarDene, &QPushButton::clicked, this, &TfrmHataAciklama::btnTekrarDeneClick);
    connect(btnIptal, &QPushButton::clicked, this, &TfrmHataAciklama::btnIptalClick);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTekrarDene);
    alt->addWidget(btnIptal);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(12, 12, 12, 12);
    kok->addWidget(memHATAACK, 1);
    kok->addLayout(alt);
    resize(480, 300);
}

void TfrmHataAciklama::hataAyarla(const QString &HATAACK)
{
    // Replaces any earlier text; call before exec.
    memHATAACK->setPlainText(HATAACK);
}

void TfrmHataAciklama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base show, once the window has its size.
    EkranOrtala(this);
}

void TfrmHataAciklama::btnTekrarDeneClick()
{
    accept();
}

void TfrmHataAciklama::btnIptalClick()
{
    reject();
}
