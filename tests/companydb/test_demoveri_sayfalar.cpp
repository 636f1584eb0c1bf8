// The demo company gives every page of the demo users something to show, with the parameters
// the pages send by default, and what it gives holds together.
#include "companydb/CompanyDb.h"
#include "companydb/DemoVeriSayfa.h"
#include "server/Query.h"
#include "server/Saat.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemoVeriSayfalar, EveryPageOfTheDemoUsersHasRows)
{
    // The clock is set because two of the pages below send today's date or the last month as their
    // range, and the seeded rows are dated from this clock. It is reset at the end of the test.
    Saat::ayarla(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    QTemporaryDir dir;
    auto conn = CompanyDb::openEmbedded(dir.filePath("demo.db"));
    CompanyDb::seed(*conn, CompanyDb::TestStockItems);
    const QDate bugun = Saat::bugun();
    const QString bayi = QString::fromLatin1(CompanyDb::DemoBayi);

    const TRecordSet ayar = openQuery(*conn, QStringLiteral("SELECT POS_IMAGE FROM TB_AYARLAR"));
    QImage duyuru;
    // POS_IMAGE must hold a PNG that QImage can decode. The label only names the failing check.
    ASSERT_TRUE(duyuru.loadFromData(ayar.cell(0, 0).toByteArray(), "PNG")) << "Sanal Pos Duyuru";
    // Whole on the smallest screen's finance tab.
    EXPECT_LE(duyuru.width(), 1000);
    EXPECT_LE(duyuru.height(), 420);

    // Each page has a label for failure messages, the statement it sends, and its named parameters
    // with their default values.
    const struct
    {
        const char *sayfa;
        const char *sql;
        QList<std::pair<QString, QVariant>> parametreler;
    } sayfalar[] = {
        {"Pos Makbuzları", "EXEC ap_BankaMakbuz :KOD", {{"KOD", bayi}}},
        {"Sipariş Bakiyeleri (last month to today)", "EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH",
         {{"CARKODS", bayi}, {"ILKTARIH", bugun.addMonths(-1)}, {"SONTARIH", bugun}}},
        {"Müşteri Sipariş Bakiyeleri", "EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU",
         {{"PLASIYERKODU", QStringLiteral("P01")}, {"SUBEKODU", 0}}},
        {"Sipariş Bakiye İşlemleri", "EXEC ap_SiparisBakiyeIslemleri", {}},
        {"Sanal POS Raporu (today)", "EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS",
         {{"PLASIYERKODU", QStringLiteral("P01")}, {"BASLAMA", bugun}, {"BITIS", bugun}}},
    };
    // A fresh TQuery per page binds each parameter by name and requires at least one row from
    // open().
    for (const auto &s : sayfalar) {
        TQuery q(*conn);
        q.setSql(QString::fromLatin1(s.sql));
        for (const auto &[ad, deger] : s.parametreler)
            q.setParam(ad, deger);
        EXPECT_GE(q.open().recordCount(), 1) << s.sayfa;
    }

    // Each open request names an open line of its customer's order with the quantity still open.
    const TRecordSet istekler = openQuery(*conn, QStringLiteral("EXEC ap_SiparisBakiyeIslemleri"));
    ASSERT_GE(istekler.recordCount(), 3);
    // For each open request, the test lists every open order line of the request's customer. The
    // range from 1900 to 2050 covers every order date. It then looks for a line with the same
    // order number, item code and remaining quantity. The quantities are compared with exact
    // double equality.
    for (int i = 0; i < istekler.recordCount(); ++i) {
        const QString cari = istekler.cell(i, istekler.fieldIndex(QStringLiteral("cari_kod"))).toString();
        const TRecordSet acik = openQuery(*conn, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"),
                                          {{QStringLiteral("CARKODS"), cari},
                                           {QStringLiteral("ILKTARIH"), QDate(1900, 1, 1)},
                                           {QStringLiteral("SONTARIH"), QDate(2050, 12, 31)}});
        bool bulundu = false;
        // The loop stops at the first matching line.
        for (int r = 0; r < acik.recordCount() && !bulundu; ++r)
            bulundu = acik.cell(r, acik.fieldIndex(QStringLiteral("FISNO"))).toString() ==
                          istekler.cell(i, istekler.fieldIndex(QStringLiteral("siparis_no"))).toString() &&
                      acik.cell(r, acik.fieldIndex(QStringLiteral("STOK_KODU"))).toString() ==
                          istekler.cell(i, istekler.fieldIndex(QStringLiteral("stok_kodu"))).toString() &&
                      acik.cell(r, acik.fieldIndex(QStringLiteral("KALANMIK"))).toDouble() ==
                          istekler.cell(i, istekler.fieldIndex(QStringLiteral("kalan_miktar"))).toDouble();
        EXPECT_TRUE(bulundu) << "request " << i << " of " << cari.toStdString();
    }
    Saat::ayarla(QDateTime());
}
