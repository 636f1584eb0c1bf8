#include "content/TWebSayfasi.h"
#include "common/Etkilesim.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TWebSayfasi::TWebSayfasi(const char *ad, const QString &baslik, QWidget *parent) : TCalismaSayfasi(ad, baslik, parent)
{
    yerlesim->addStretch(2);
    lblAdres = new QLabel(this);
    lblAdres->setObjectName(QStringLiteral("lblAdres"));
    lblAdres->setAlignment(Qt::AlignCenter);
    lblAdres->setTextInteractionFlags(Qt::TextSelectableByMouse);
    yerlesim->addWidget(lblAdres);
    btnAc = new QPushButton(QStringLiteral("Tarayıcıda Aç"), this);
    btnAc->setObjectName(QStringLiteral("btnAc"));
    btnAc->setMinimumWidth(160);
    yerlesim->addWidget(btnAc, 0, Qt::AlignHCenter);
    yerlesim->addStretch(3);
    connect(btnAc, &QPushButton::clicked, this, &TWebSayfasi::ac);
    setAdres(QString());
}

void TWebSayfasi::setAdres(const QString &adres)
{
    m_adres = adres.trimmed();
    lblAdres->setText(m_adres.isEmpty() ? QStringLiteral("Sayfa adresi tanımlı değil.") : m_adres);
    btnAc->setEnabled(!m_adres.isEmpty());
}

void TWebSayfasi::ac()
{
    if (!m_adres.isEmpty())
        TEtkilesim::aktif().adresAc(m_adres);
}
