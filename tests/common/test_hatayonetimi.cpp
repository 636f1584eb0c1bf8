/*
 * Checks that HataYonetimi::bildir shows an error as a message through the recording interaction,
 * and hands it to a handler instead once kur installs one.
 */
#include "common/HataYonetimi.h"
#include "common/KayitliEtkilesim.h"
#include "server/DbError.h"
#include <gtest/gtest.h>

TEST(HataYonetimi, RoutesErrorsToTheInstalledHandlerOrTheMessageRoutine)
{
    TKayitliEtkilesim kayit;
    HataYonetimi::bildir(TDbError("Sorgu açma", "SELECT X", "no such column: X"));
    ASSERT_EQ(kayit.mesajlar(), QStringList{"Sorgu açma: no such column: X"});
    EXPECT_EQ(kayit.son()->mesajTuru, 1);

    QString yakalanan;
    HataYonetimi::kur([&](const std::exception &e) { yakalanan = HataYonetimi::metin(e); });
    HataYonetimi::bildir(std::runtime_error("bozuk"));
    // Clearing the handler restores the routing for later tests.
    HataYonetimi::kur({});
    EXPECT_EQ(yakalanan, "bozuk");
    EXPECT_EQ(kayit.mesajlar().size(), 1);
}
