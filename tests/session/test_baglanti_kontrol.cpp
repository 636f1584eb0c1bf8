// The data module's re-test of the embedded company: a company that vanished or was emptied while
// the program ran is a lost connection, never a new, empty company.
#include "session/TDataListeModul.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "server/Query.h"
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Counts the rows of sqlite_master in the file, opened read-only so that an absent file is not
// created by the check itself. It returns -1 when the file cannot be opened or the count cannot be
// read. It returns 0 for a file that opens but holds no schema, such as one truncated to zero
// bytes.
int tabloSayisi(const QString &dosya)
{
    sqlite3 *h = nullptr;
    int n = -1;
    if (sqlite3_open_v2(dosya.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        // sqlite3_finalize does nothing on a null statement, so it runs whether or not the prepare
        // succeeded.
        sqlite3_finalize(st);
    }
    // The handle is closed even when opening failed, because sqlite3_open_v2 can still hand one
    // back; closing a null handle does nothing.
    sqlite3_close(h);
    return n;
}

} // namespace

TEST(BaglantiKontrolu, AVanishedOrEmptiedCompanyIsALostConnection)
{
    enum class Ne { Silindi, Bosaltildi };
    for (const Ne ne : {Ne::Silindi, Ne::Bosaltildi}) {
        QTemporaryDir dir;
        const QString sirket = dir.filePath("sirket.db");
        // openEmbedded creates the company file. The returned object is dropped at once, so the
        // test keeps no handle on the file.
        CompanyDb::openEmbedded(sirket).reset();
        TKayitliEtkilesim kayit;
        TProperties ayarlar(dir.filePath("Ayarlar.ini"));
        TProgramUser kullanici;
        kullanici.KullaniciKodu = "120.01.001";
        kullanici.TerninalNo = 1;
        TDataListeModul dm(ayarlar, kullanici);
        dm.setGomuluSirket(sirket, &CompanyDb::prepareEmbedded);
        dm.KullaniciGirisTest("120.01.001", "1234", false, 1); // no such user: the connection stays
        // The failed login must leave the connection open, or the checks below would not test the
        // re-check at all.
        ASSERT_TRUE(dm.baglantiAcik());
        QSignalSpy bitir(&dm, &TDataListeModul::uygulamaBitmeli);
        // A baseline: on an intact company the check passes and shows no message.
        ASSERT_TRUE(dm.BaglantiKontrol());
        EXPECT_TRUE(kayit.mesajlar().isEmpty());

        // The -wal and -shm side files are removed too, so nothing of the old company is left
        // beside the main file.
        for (const char *ek : {"-wal", "-shm"})
            QFile::remove(sirket + QLatin1String(ek));
        if (ne == Ne::Silindi) {
            ASSERT_TRUE(QFile::remove(sirket));
        } else {
            QFile f(sirket);
            // A zero-length file is one SQLite would open as a new, empty database; the module
            // must still treat it as lost.
            ASSERT_TRUE(f.resize(0));
        }
        EXPECT_FALSE(dm.BaglantiKontrol());
        EXPECT_EQ(bitir.count(), 1);
        EXPECT_EQ(kayit.mesajlar(), QStringList{"Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"});
        // The failed check must not recreate the company. A deleted file stays absent, and a
        // truncated one opens with no tables (0, not -1).
        if (ne == Ne::Silindi)
            EXPECT_FALSE(QFile::exists(sirket));
        else
            EXPECT_EQ(tabloSayisi(sirket), 0);
    }
}
