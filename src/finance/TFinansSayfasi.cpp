#include "finance/TFinansSayfasi.h"
#include "finance/TCariHareketSayfasi.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TFinansSayfasi::CariHareket = QStringLiteral("Cari Hareket");
const QString TFinansSayfasi::BekleyenEvrak = QStringLiteral("Beklemedeki Evrak Listesi");
const QString TFinansSayfasi::SanalPos = QStringLiteral("Sanal Pos");
const QString TFinansSayfasi::SanalPosDuyuru = QStringLiteral("Sanal Pos Duyuru");
const QString TFinansSayfasi::SanalPosIslem = QStringLiteral("Sanal Pos İşlem");
const QString TFinansSayfasi::PosMakbuzlari = QStringLiteral("Pos Makbuzları");

TFinansSayfasi::TFinansSayfasi(QWidget *parent) : TCalismaSayfasi("tabFinans", QStringLiteral("Finans"), parent)
{
    QTabWidget *t = altSayfalarOlustur("pgcFinans", {CariHareket, BekleyenEvrak});

    // The statement replaces its placeholder; its aging button is the page's.
    tabCariHareket = new TCariHareketSayfasi(t);
    delete t->widget(0);
    t->insertTab(0, tabCariHareket, CariHareket);
    t->setCurrentIndex(0);
    btnYaslandirma = tabCariHareket->btnYaslandirma;

    auto *pos = new QTabWidget(t);
    pos->setObjectName(QStringLiteral("pgcSanalPos"));
    auto *duyuru = new QScrollArea(pos);
    duyuru->setWidgetResizable(true);
    duyuru->setFrameShape(QFrame::NoFrame);
    imgPosDuyuru = new QLabel(Hazirlaniyor, duyuru);
    imgPosDuyuru->setObjectName(QStringLiteral("imgPosDuyuru"));
    imgPosDuyuru->setAlignment(Qt::AlignCenter);
    duyuru->setWidget(imgPosDuyuru);
    pos->addTab(duyuru, SanalPosDuyuru);
    pos->addTab(hazirlaniyorSayfasi(SanalPosIslem, pos), SanalPosIslem);
    pos->addTab(hazirlaniyorSayfasi(PosMakbuzlari, pos), PosMakbuzlari);
    t->addTab(pos, SanalPos);
    for (const QString &b : {QStringLiteral("BA / BS"), QStringLiteral("Banka Hesapları")})
        t->addTab(hazirlaniyorSayfasi(b, t), b);
    yerlesim->addWidget(t, 1);
}

bool TFinansSayfasi::setPosResmi(const QByteArray &png)
{
    QPixmap p;
    if (!p.loadFromData(png, "PNG"))
        return false;
    imgPosDuyuru->setPixmap(p);
    return true;
}
