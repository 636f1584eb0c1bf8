// The main window's wiring of the account side.
#include "app/TfrmListeMain.h"
#include "app/TfrmPreloader.h"
#include "analyses/TPlasiyerSayfasi.h"
#include "basket/TSepetSayfasi.h"
#include "finance/TBolgeYaslandirmaSayfasi.h"
#include "finance/TCariHareketSayfasi.h"
#include "finance/TFinansSayfasi.h"
#include "finance/TFrmVade.h"
#include "finance/TfrmNetsisSifre.h"
#include "finance/VadeKontrolu.h"
#include "finance/Yaslandirma.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QLabel>
#include <QPointer>
#include <QTabWidget>

// Hands the company connection and session user to the account pages and hooks the notifications.
// The part before the cariBaglandi check runs again on each call. The signal connections after it
// are made only once, so calling this again does not connect the handlers twice.
void TfrmListeMain::cariKur()
{
    TConnection &conn = m_dm->dbSirket();
    setFirmaUnvan(m_ayar.FirmaUnvan);

    TCariHareketSayfasi *cari = tabFinans->tabCariHareket;
    cari->kur(conn, *m_kullanici);
    cari->companyBr = m_ayarlar->CompanyBr;
    cari->musteriAdi = [this] { return pnlMusteriAdi->text(); };
    cari->beklemeGoster = &TfrmPreloader::goster;
    cari->beklemeGizle = &TfrmPreloader::gizle;
    // m_dm is read when the check runs, so kur must have set the data module before the basket
    // asks for it.
    tabSepet->vadeUyarisi = [this] { vadeKontrolu(m_dm->dbSirket(), *m_ayarlar, m_kullanici->CariKodu); };

    // The regional aging list takes the place of its placeholder on the representatives' page.
    auto *bolge = tabPlasiyer->findChild<TBolgeYaslandirmaSayfasi *>();
    // Skipped when an aging page already exists, so repeated calls never add a second one.
    // Inserting at i pushes the placeholder to i + 1 before it is deleted, so the new page keeps
    // the tab's position.
    if (!bolge && tabPlasiyer->pgc) {
        QTabWidget *t = tabPlasiyer->pgc;
        for (int i = 0; i < t->count(); ++i) {
            if (t->tabText(i) != TBolgeYaslandirmaSayfasi::Baslik)
                continue;
            bolge = new TBolgeYaslandirmaSayfasi(t);
            QWidget *eski = t->widget(i);
            t->insertTab(i, bolge, TBolgeYaslandirmaSayfasi::Baslik);
            delete eski;
            break;
        }
    }
    if (bolge)
        bolge->kur(conn, *m_kullanici);

    TBildirim &b = TBildirim::ornek();
    // A dealer's password before the finance pages; without a connection the gate stays shut.
    b.finansSifresiIstegi = [pencere = QPointer<TfrmListeMain>(this)] {
        // Once the window is gone, or with no data module, the password gate answers false and the
        // finance pages stay closed.
        if (!pencere || !pencere->m_dm)
            return false;
        TfrmNetsisSifre frm(pencere->m_dm->dbSirket(), *pencere->m_kullanici, pencere);
        return frm.exec() == QDialog::Accepted;
    };
    if (property("cariBaglandi").toBool())
        return;
    setProperty("cariBaglandi", true);
    connect(&b, &TBildirim::cariHareketTemizlensin, cari, &TCariHareketSayfasi::temizle);
    connect(&b, &TBildirim::vadeKontroluIstendi, this,
            [this] { vadeKontrolu(m_dm->dbSirket(), *m_ayarlar, m_kullanici->CariKodu); });
    connect(&b, &TBildirim::vadeHesabiIstendi, this, [this] {
        TFrmVade frm(this);
        frm.exec();
    });
}
