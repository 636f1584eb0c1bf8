/*
 * Builds the finance page's tab set: the account statement at index 0, the pending documents, a
 * nested virtual-POS tab set (announcement picture, transactions, receipts), BA/BS for the
 * session's customer and the bank accounts. The page keeps a pointer to each tab, and to the
 * statement's aging button, so the main window can reach them after construction. setPosResmi
 * fills the announcement label later from PNG bytes.
 */
#include "finance/TFinansSayfasi.h"
#include "finance/TOdemeSayfalari.h"
#include "finance/TSanalPosIslemSayfasi.h"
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
    QTabWidget *t = altSayfalarOlustur("pgcFinans", {CariHareket});
    t->addTab(tabBekleyenEvrak = new TBekleyenEvrakSayfasi(t), BekleyenEvrak);

    // The statement replaces its placeholder; its aging button is the page's.
    tabCariHareket = new TCariHareketSayfasi(t);
    // Deleting the page widget also removes its tab, which frees index 0 for the statement;
    // setCurrentIndex makes sure the statement is the tab shown first.
    delete t->widget(0);
    t->insertTab(0, tabCariHareket, CariHareket);
    t->setCurrentIndex(0);
    // This is the statement tab's own button, not a second one, so a click on it always reaches
    // TCariHareketSayfasi.
    btnYaslandirma = tabCariHareket->btnYaslandirma;

    auto *pos = new QTabWidget(t);
    pos->setObjectName(QStringLiteral("pgcSanalPos"));
    auto *duyuru = new QScrollArea(pos);
    duyuru->setWidgetResizable(true);
    duyuru->setFrameShape(QFrame::NoFrame);
    imgPosDuyuru = new QLabel(duyuru); // empty without the company's picture
    imgPosDuyuru->setObjectName(QStringLiteral("imgPosDuyuru"));
    imgPosDuyuru->setAlignment(Qt::AlignCenter);
    duyuru->setWidget(imgPosDuyuru);
    pos->addTab(duyuru, SanalPosDuyuru);
    pos->addTab(tabSanalPosIslem = new TSanalPosIslemSayfasi(pos), SanalPosIslem);
    pos->addTab(tabPosMakbuz = new TPosMakbuzSayfasi(pos), PosMakbuzlari);
    t->addTab(pos, SanalPos);
    // false selects the single-customer mode: the session's customer, reloaded each time the tab
    // is shown.
    t->addTab(tabBaBs = new TBabsSayfasi(false, t), QStringLiteral("BA / BS"));
    t->addTab(tabBankaHesaplari = new TBankaHesaplariSayfasi(t), QStringLiteral("Banka Hesapları"));
    yerlesim->addWidget(t, 1);
}

bool TFinansSayfasi::setPosResmi(const QByteArray &png)
{
    QPixmap p;
    // On bytes that are not a readable PNG, the label keeps whatever it showed before.
    if (!p.loadFromData(png, "PNG"))
        return false;
    imgPosDuyuru->setPixmap(p);
    return true;
}
