/*
 * Gives each test a copy of the template company in its own temporary folder, with the settings
 * file and the layout store kept in that folder too. SetUp builds the objects in dependency order:
 * the properties first, then the data module (which the properties and the user feed and which is
 * pointed at the embedded copy), then the customer selection built on both. The main window is
 * made only when pencere() or baslat() is called. baslat() swaps the login window for a closure
 * that sets the user's code and terminal, runs the login check and, for a dealer, loads that
 * customer before FormShow runs.
 */
#pragma once
// A main window on a copy of the demo company, with the login window's work done in place.
#include "DemoSirket.h"
#include "app/TFormArkaplan.h"
#include "app/TMusteriSecimi.h"
#include "app/TfrmListeMain.h"
#include "session/MusteriYukle.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// One login to act out: kod is the user code given to the login check and girisSekli picks the
// login kind.
struct TKullanici
{
    const char *kod;
    int girisSekli; // 1 dealer, 0 representative
};

class TAnaPencereOrtami : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // This default member initializer reads dir, so dir has to stay declared above it and be
    // constructed first.
    QString sirket = dir.filePath("sirket.db");
    std::unique_ptr<TProperties> ayarlar;
    TProgramUser kullanici;
    std::unique_ptr<TDataListeModul> dm;
    std::unique_ptr<TMusteriSecimi> secim;
    TFormArkaplan arkaplan;
    TKayitliEtkilesim kayit;
    std::unique_ptr<TfrmListeMain> frm;

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(sablonSirket(), sirket));
        // The layout store goes into the test's folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("ayarlar"));
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        dm = std::make_unique<TDataListeModul>(*ayarlar, kullanici);
        dm->setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
        secim = std::make_unique<TMusteriSecimi>(*dm, kullanici);
    }

    // The window is destroyed before the fixture's destructor removes the modules and the folder
    // that it was built on.
    void TearDown() override { frm.reset(); }

    TfrmListeMain &pencere()
    {
        frm = std::make_unique<TfrmListeMain>(*ayarlar, kullanici);
        frm->kur(*dm, *secim, &arkaplan);
        return *frm;
    }

    // FormShow with the login of the login window done in place (password "1234", terminal 1).
    bool baslat(const TKullanici &k)
    {
        if (!frm)
            pencere();
        // k is captured by value so the closure still holds the login data when FormShow calls it
        // later.
        frm->girisCalistir = [this, k] {
            const QString kod = QString::fromUtf8(k.kod);
            kullanici.KullaniciKodu = kod;
            kullanici.TerninalNo = 1;
            const int sonuc = dm->KullaniciGirisTest(kod, QStringLiteral("1234"), false, k.girisSekli);
            // Customer data is loaded only when the login succeeded and was a dealer login; a
            // representative login skips it.
            if (sonuc == 0 && k.girisSekli == 1)
                MusteriYukle(dm->dbSirket(), kullanici, kod, 1);
            return TGirisSonucu{sonuc == 0, false};
        };
        return frm->FormShow();
    }
};
