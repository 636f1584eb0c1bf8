// Choosing the working customer: the lookups asked for, restrictions, lock warnings.
#include "app/TMusteriSecimi.h"
#include "app/metinler.h"
#include "session/MusteriYukle.h"
#include "session/TBildirim.h"
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "catalogue/TRehber.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One lookup the code under test asked for: its list type and the restriction clauses it passed.
struct Istek
{
    TRehberListType tur;
    QStringList kisit;
};

// Seeds a company in which 120.01.002 has status 'B' and 120.01.003 has status 'C' with group key
// F'1. Every lookup is replaced by a recorder that returns cevap, so an empty cevap stands for a
// cancelled lookup.
class MusteriSecimi : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString sirket = dir.filePath("sirket.db");
    std::unique_ptr<TProperties> ayarlar;
    TProgramUser kullanici;
    std::unique_ptr<TDataListeModul> dm;
    TKayitliEtkilesim kayit;
    QList<Istek> istekler;
    QString cevap; // what the lookup answers

    void SetUp() override
    {
        {
            auto c = CompanyDb::openEmbedded(sirket);
            CompanyDb::seed(*c, 200);
            executeSql(*c, "UPDATE TB_CARISABIT SET CARI_DURUMU='B' WHERE CARI_KOD='120.01.002'");
            // The doubled quote stores F'1. The dealer restriction later writes it doubled again
            // inside its own literal.
            executeSql(*c, "UPDATE TB_CARISABIT SET CARI_DURUMU='C', AYNICARI='F''1' WHERE CARI_KOD='120.01.003'");
        }
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        dm = std::make_unique<TDataListeModul>(*ayarlar, kullanici);
        dm->setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
        // The selector is a static hook, so TearDown removes it again and later tests are not
        // answered by this fixture's lambda.
        TRehber::setSecici([this](TRehberListType tur, const QStringList &kisit) {
            istekler.append({tur, kisit});
            return cevap;
        });
    }
    void TearDown() override { TRehber::setSecici({}); }

    void girisYap(const QString &kod, int tip)
    {
        kullanici.KullaniciKodu = kod;
        ASSERT_EQ(dm->KullaniciGirisTest(kod, "1234", false, tip), 0);
    }
};

} // namespace

TEST_F(MusteriSecimi, RepresentativeChoosesWithItsRestrictionAndIsWarnedOfLocks)
{
    girisYap("P01", 0);
    QSignalSpy temizle(&TBildirim::ornek(), &TBildirim::cariHareketTemizlensin);
    QSignalSpy vade(&TBildirim::ornek(), &TBildirim::vadeKontroluIstendi);
    TMusteriSecimi secim(*dm, kullanici);

    cevap = "120.01.002";
    // The first choice makes exactly one customer lookup, with the representative's own
    // restriction, and takes the answer as the working customer.
    ASSERT_TRUE(secim.ilkSecim());
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_EQ(istekler[0].tur, TRehberListType::rbCari);
    EXPECT_EQ(istekler[0].kisit, kullanici.PlasiyerCariKisit);
    EXPECT_EQ(kullanici.CariKodu, "120.01.002");

    secim.ackCariSecim();
    // Status 'B' brings the invoice lock warning, and status 'C' brings the lock-everything
    // warning. Each of the three calls also sends one clear notice and one due-date notice.
    EXPECT_EQ(kayit.mesajlar(), QStringList{metin::FaturaKilitli});
    EXPECT_EQ(kayit.son()->mesajTuru, 2);
    // A cancelled lookup keeps the customer and warns again.
    cevap.clear();
    secim.ackCariSecim();
    EXPECT_EQ(kayit.mesajlar().size(), 2);
    EXPECT_EQ(kullanici.CariKodu, "120.01.002");
    cevap = "120.01.003";
    secim.ackCariSecim();
    EXPECT_EQ(kayit.mesajlar().last(), metin::TumuKilitli);
    EXPECT_EQ(temizle.count(), 3);
    EXPECT_EQ(vade.count(), 3);

    cevap.clear();
    // An empty answer to the first choice returns false, which the comment treats as closing the
    // program.
    EXPECT_FALSE(secim.ilkSecim()); // nothing chosen: the program closes

    istekler.clear();
    secim.ackSepetSecim();
    secim.ackMusteriSepetSecim();
    // Only two requests are made, because kind 1 gets no request for every open basket. The
    // representative's basket list is restricted with an N'' literal.
    secim.ackTumSepetSecim(); // type 1 may not list every basket
    ASSERT_EQ(istekler.size(), 2);
    EXPECT_EQ(istekler[0].tur, TRehberListType::rbPlsAcikSepet);
    EXPECT_EQ(istekler[0].kisit, QStringList{"and plasiyer_kodu=N'P01'"});
    EXPECT_EQ(istekler[1].tur, TRehberListType::rbMusteriAcikSepet);
}

TEST_F(MusteriSecimi, OfficeUserListsAllBasketsAndDealersSwitchOnlyWithinTheirFirm)
{
    girisYap("OFIS", 0);
    TMusteriSecimi ofis(*dm, kullanici);
    ofis.ackTumSepetSecim();
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_EQ(istekler[0].tur, TRehberListType::rbTumAcikSepet);
    EXPECT_TRUE(istekler[0].kisit.isEmpty());

    istekler.clear();
    TProgramUser bayi;
    TDataListeModul dm2(*ayarlar, bayi);
    dm2.setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
    bayi.KullaniciKodu = "120.01.003";
    TMusteriSecimi secim(dm2, bayi);
    // Without CokluCari the call makes no request at all, even before any login.
    secim.ackCariSecim(); // without CokluCari a dealer cannot switch
    EXPECT_TRUE(istekler.isEmpty());
    secim.CokluCari = true;
    ASSERT_EQ(dm2.KullaniciGirisTest("120.01.003", "1234", false, 1), 0);
    // The login window loads the dealer's own account, which brings the firm's group key.
    MusteriYukle(dm2.dbSirket(), bayi, "120.01.003", 1);
    secim.ackCariSecim();
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_EQ(istekler[0].tur, TRehberListType::rbMusteri);
    EXPECT_EQ(istekler[0].kisit, QStringList{"AND AYNICARI <> '' AND AYNICARI =N'F''1'"});
    EXPECT_TRUE(kayit.mesajlar().isEmpty()); // dealers get no lock warning here
}
