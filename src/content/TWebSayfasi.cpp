/*
 * Builds a web page tab: a refresh button and a selectable address label above an embedded
 * browser. Navigation waits until the tab is first shown, through showEvent calling ac().
 */
#include "content/TWebSayfasi.h"
#include "common/TTarayici.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TWebSayfasi::TWebSayfasi(const char *ad, const QString &baslik, QWidget *parent) : TCalismaSayfasi(ad, baslik, parent)
{
    auto *ust = new QHBoxLayout;
    btnYenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));
    ust->addWidget(btnYenile);
    lblAdres = new QLabel(this);
    lblAdres->setObjectName(QStringLiteral("lblAdres"));
    lblAdres->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ust->addWidget(lblAdres, 1);
    yerlesim->addLayout(ust);
    tarayici = new TTarayici(this);
    yerlesim->addWidget(tarayici, 1);
    connect(btnYenile, &QPushButton::clicked, tarayici, &TTarayici::yenile);
    // Starting with an empty address sets the "not defined" label text and disables refresh until
    // an address is given.
    setAdres(QString());
}

void TWebSayfasi::setAdres(const QString &adres)
{
    m_adres = adres.trimmed();
    // A whitespace-only address trims to empty and counts as no address.
    lblAdres->setText(m_adres.isEmpty() ? QStringLiteral("Sayfa adresi tanımlı değil.") : m_adres);
    btnYenile->setEnabled(!m_adres.isEmpty());
}

void TWebSayfasi::ac()
{
    // The flag is set before navigating, so later show events do nothing; setAdres never clears
    // it, so an address changed after the first showing is not loaded by ac().
    if (m_gezildi || m_adres.isEmpty())
        return;
    m_gezildi = true;
    tarayici->ac(QUrl::fromUserInput(m_adres));
}

void TWebSayfasi::showEvent(QShowEvent *e)
{
    TCalismaSayfasi::showEvent(e);
    ac();
}
