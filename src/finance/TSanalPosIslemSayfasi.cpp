/*
 * Hosts the virtual POS payment page: a refresh button, a hidden status label and an embedded
 * TTarayici. kur stores the settings and the user. yukle runs on each show that SekmeGosterildi
 * accepts and on the button; it asks SanalPos::odemeSayfasi for an address and an error text,
 * shows the error and opens the address in the browser.
 */
#include "finance/TSanalPosIslemSayfasi.h"
#include "common/Pencere.h"
#include "common/TTarayici.h"
#include "finance/SanalPos.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSanalPosIslemSayfasi::TSanalPosIslemSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabSanalPosIslem"));
    auto *l = new QVBoxLayout(this);
    btnSayfayiYenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    btnSayfayiYenile->setObjectName(QStringLiteral("btnSayfayiYenile"));
    l->addWidget(btnSayfayiYenile, 0, Qt::AlignLeft);
    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    lblDurum->setVisible(false);
    l->addWidget(lblDurum);
    // The address holds the key: it stays inside this browser, which keeps nothing on disk.
    tarayici = new TTarayici(this, true);
    tarayici->actSistemTarayicisi->setVisible(false);
    l->addWidget(tarayici, 1);
    connect(btnSayfayiYenile, &QPushButton::clicked, this, &TSanalPosIslemSayfasi::yukle);
}

void TSanalPosIslemSayfasi::kur(const TProperties &ayarlar, const TProgramUser &kullanici)
{
    // Only the addresses are kept, so both objects must outlive this page; until kur has been
    // called, yukle does nothing.
    m_ayarlar = &ayarlar;
    m_kullanici = &kullanici;
}

void TSanalPosIslemSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (SekmeGosterildi(e))
        yukle();
}

void TSanalPosIslemSayfasi::yukle()
{
    if (!m_ayarlar || !m_kullanici)
        return;
    const SanalPos::TOdemeAdresi a = SanalPos::odemeSayfasi(m_ayarlar->SanalPos, m_ayarlar->SanalPosUrl,
                                                            m_ayarlar->CompanyWeb, *m_kullanici, m_ayarlar->POSKEY());
    lblDurum->setText(a.hata);
    // An empty address leaves whatever page the browser already shows, and the label alone tells
    // why.
    lblDurum->setVisible(!a.hata.isEmpty());
    if (!a.adres.isEmpty())
        tarayici->ac(a.adres);
}
