#include "orders/TSiparisSayfasi.h"

#include <QTabWidget>
#include <QVBoxLayout>

const QString TSiparisSayfasi::SiparisBakiyeleri = QStringLiteral("Sipariş Bakiyeleri");

TSiparisSayfasi::TSiparisSayfasi(QWidget *parent) : TCalismaSayfasi("tabSiparis", QStringLiteral("Siparişler"), parent)
{
    yerlesim->addWidget(altSayfalarOlustur("pgcSiparis", {QStringLiteral("Onaylanmamış Siparişler"),
                                                          QStringLiteral("Onaylanmış Siparişler"),
                                                          QStringLiteral("Takip Edilecek Stok Listesi"),
                                                          SiparisBakiyeleri}),
                        1);
}
