/*
 * Builds the campaign page with a single "Dosyalar" sub-page and puts the refresh button at the
 * top of that sub-page, aligned left.
 */
#include "content/TKampanyaSayfasi.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TKampanyaSayfasi::TKampanyaSayfasi(QWidget *parent)
    : TCalismaSayfasi("tabKampanya", QStringLiteral("Kampanya"), parent)
{
    yerlesim->addWidget(altSayfalarOlustur("pgcKampanya", {QStringLiteral("Dosyalar")}), 1);
    btnYenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnKampanyaYenile"));
    // The button is placed only when the sub-page has a vertical layout; otherwise it stays a
    // child of the page but sits in no layout.
    if (auto *l = qobject_cast<QVBoxLayout *>(altSayfa(QStringLiteral("Dosyalar"))->layout()))
        l->insertWidget(0, btnYenile, 0, Qt::AlignLeft);
}
