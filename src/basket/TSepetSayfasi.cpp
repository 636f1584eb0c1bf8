#include "basket/TSepetSayfasi.h"
#include "app/session/TBildirim.h"
#include "server/GridModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

TSepetSayfasi::TSepetSayfasi(QWidget *parent) : TCalismaSayfasi("tabSepet", QStringLiteral("Sepet"), parent)
{
    grdSepet = liste(this, "grdSepet", &grdSepetModel);
    grdSepetModel->setColumns({
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 140},
        {QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), 300},
        {QStringLiteral("miktar"), QStringLiteral("Miktar"), 80},
        {QStringLiteral("net_fiyat"), QStringLiteral("Net Fiyat"), 100},
        {QStringLiteral("net_tutar"), QStringLiteral("Net Tutar"), 110},
    });
    grdSepetModel->applyWidths(grdSepet);
    yerlesim->addWidget(grdSepet, 1);

    auto *alt = new QHBoxLayout;
    auto *notlar = new QGroupBox(QStringLiteral("Sipariş Notu"), this);
    auto *nl = new QVBoxLayout(notlar);
    auto *mmNot = new QPlainTextEdit(notlar);
    mmNot->setObjectName(QStringLiteral("mmSiparisNot"));
    mmNot->setFixedHeight(60);
    nl->addWidget(mmNot);
    alt->addWidget(notlar, 1);
    auto *toplam = new QGroupBox(QStringLiteral("Toplamlar"), this);
    auto *tl = new QVBoxLayout(toplam);
    auto *lbl = new QLabel(Hazirlaniyor, toplam);
    lbl->setEnabled(false);
    tl->addWidget(lbl);
    alt->addWidget(toplam);
    btnSiparisGonder = new QPushButton(QStringLiteral("Sipariş Gönder"), this);
    btnSiparisGonder->setObjectName(QStringLiteral("btnSiparisGonder"));
    btnSiparisGonder->setMinimumHeight(40);
    btnSiparisGonder->setEnabled(false);
    alt->addWidget(btnSiparisGonder, 0, Qt::AlignBottom);
    yerlesim->addLayout(alt);

    connect(&TBildirim::ornek(), &TBildirim::girisKabulEdildi, this, [this] { m_girisVar = true; });
}

void TSepetSayfasi::sepetYenile() {}

void TSepetSayfasi::showEvent(QShowEvent *e)
{
    TCalismaSayfasi::showEvent(e);
    if (m_girisVar)
        sepetYenile();
}
