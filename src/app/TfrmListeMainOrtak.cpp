// Pieces one feature builds and another uses: the aging report, the embedded browser.
#include "app/TfrmListeMain.h"

#include "analyses/TPlasiyerSayfasi.h"
#include "analyses/TSatisDestekSayfasi.h"
#include "catalogue/TKatalogSayfasi.h"
#include "common/Pencere.h"
#include "common/TTarayici.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "finance/Yaslandirma.h"
#include "orders/TFrmFaturaDetay.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/SiparisIrsaliye.h"
#include "session/TDataListeModul.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

void TfrmListeMain::ortakParcalariBagla()
{
    // The aging report of the accounts, from the order window and the visit window.
    TFrmSiparisDetay::yaslandirmaRaporu = [this](QWidget *ebeveyn, const QString &cari, double borc) {
        yaslandirmaRaporuAc(ebeveyn, m_dm->dbSirket(), cari, borc);
    };
    tabPlasiyer->tabTahsil->yaslandirmaRaporu = [this](const QString &cari, double borc) {
        yaslandirmaRaporuAc(this, m_dm->dbSirket(), cari, borc);
    };

    // "Sevke Hazır": the customer's open order lines into a waybill.
    tabSatisDestek->siparisBirlestir = [this](const QString &cari) {
        siparisIrsaliyesiAc({&m_dm->dbSirket(), m_kullanici, m_ayarlar, &m_ayar}, cari, this);
    };

    // Catalogues open in the page's own browser, made on the first catalogue.
    TKatalogSayfasi *k = tabKatalog;
    k->adresAc = [k](const QString &adres) {
        auto *t = k->pnlGoruntuleyici->findChild<TTarayici *>();
        if (!t) {
            auto *l = static_cast<QVBoxLayout *>(k->pnlGoruntuleyici->layout());
            // The stretch below the address gives way to the browser.
            if (QLayoutItem *bosluk = l->itemAt(l->count() - 1); bosluk && bosluk->spacerItem())
                delete l->takeAt(l->count() - 1);
            t = new TTarayici(k->pnlGoruntuleyici);
            t->setObjectName(QStringLiteral("wbKatalog"));
            l->addWidget(t, 1);
        }
        t->ac(QUrl::fromUserInput(adres));
    };

    // "Kargom Nerede": the carrier's tracking page in a browser window of its own.
    TFrmFaturaDetay::kargoSayfasiAc = [](QWidget *ebeveyn, const QString &adres) {
        QDialog d(ebeveyn, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
        d.setObjectName(QStringLiteral("frmKargoTakip"));
        d.setWindowTitle(QStringLiteral("Kargom Nerede"));
        auto *l = new QVBoxLayout(&d);
        l->setContentsMargins(0, 0, 0, 0);
        auto *t = new TTarayici(&d);
        l->addWidget(t);
        d.resize(EkranaSigan(ebeveyn, QSize(1100, 750)));
        t->ac(QUrl::fromUserInput(adres));
        d.exec();
    };
}
