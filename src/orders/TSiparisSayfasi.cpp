/*
 * Builds the orders page with four tabs: waiting and approved orders, which are the same list
 * class with onay "H" and "E", the stock watch list, and the order balances. After login, kur
 * hands the connection and user to the three lists that need them.
 */
#include "orders/TSiparisSayfasi.h"
#include "basket/TTakipListesiSayfasi.h"
#include "orders/SiparisBakiyeleri.h"
#include "orders/TSiparisTakipListesi.h"

#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The tab titles, also used as the addTab labels.
const QString TSiparisSayfasi::SiparisBakiyeleri = QStringLiteral("Sipariş Bakiyeleri");
const QString TSiparisSayfasi::TakipListesi = QStringLiteral("Takip Edilecek Stok Listesi");
const QString TSiparisSayfasi::Onaylanmamis = QStringLiteral("Onaylanmamış Siparişler");
const QString TSiparisSayfasi::Onaylanmis = QStringLiteral("Onaylanmış Siparişler");

TSiparisSayfasi::TSiparisSayfasi(QWidget *parent) : TCalismaSayfasi("tabSiparis", QStringLiteral("Siparişler"), parent)
{
    QTabWidget *t = altSayfalarOlustur("pgcSiparis", {});
    tab_bekleyensiparistakibi = new TSiparisTakipListesi(QStringLiteral("H"), "tab_bekleyensiparistakibi", t);
    t->addTab(tab_bekleyensiparistakibi, Onaylanmamis);
    tab_onaylanmissiparistakibi = new TSiparisTakipListesi(QStringLiteral("E"), "tab_onaylanmissiparistakibi", t);
    t->addTab(tab_onaylanmissiparistakibi, Onaylanmis);
    tab_stoktakibi = new TTakipListesiSayfasi(t);
    t->addTab(tab_stoktakibi, TakipListesi);
    tab_SiparisBakiye = new TSiparisBakiyeleriSayfasi(t);
    // The balances' request dialog; representatives only (the main window shows it).
    btnSiparisIslem = tab_SiparisBakiye->btnSiparisIslem;
    QWidget *bakiyeler = tab_SiparisBakiye;
    t->addTab(bakiyeler, SiparisBakiyeleri);
    yerlesim->addWidget(t, 1);
}

void TSiparisSayfasi::kur(TConnection &conn, const TProgramUser &user)
{
    // The balances tab gets no connection from here.
    tab_bekleyensiparistakibi->kur(conn, user);
    tab_onaylanmissiparistakibi->kur(conn, user);
    tab_stoktakibi->kur(conn, user);
}
