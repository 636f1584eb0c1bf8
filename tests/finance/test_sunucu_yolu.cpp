// The collections road as the server receives it: every statement of the visit window and the
// list, with its bound values, run again through the ODBC road (SQLite ODBC driver) on a copy of
// the company taken before the road; procedure calls go into a table of their parameters.
#include "FinansOrtami.h"
#include "finance/TTahsilatListesiSayfasi.h"
#include "finance/TfrmTahsilat.h"
#include "server/DbError.h"
#include "server/SqlText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

class TahsilatSunucuYolu : public TFinansOrtami
{
};

TEST_F(TahsilatSunucuYolu, EveryStatementRunsThroughOdbc)
{
    const QString sunucuKopyasi = dir.filePath("sunucu.db");
    conn.reset(); // the copy is taken with the file closed
    ASSERT_TRUE(QFile::copy(dir.filePath("sirket.db"), sunucuKopyasi));
    conn = CompanyDb::openEmbedded(dir.filePath("sirket.db"));

    QList<TGonderilenKomut> giden;
    TQuery::setKomutIzleyici([&](const TGonderilenKomut &k) { giden << k; });
    TTahsilatListesiSayfasi sayfa;
    sayfa.kur(*conn, temsilci);
    sayfa.pencereCalistir = [&](TfrmTahsilat &f) {
        f.show();
        f.numTahsilatMiktari->setValue(1000);
        f.btnKaydet->click();
        f.cmbTahsilatSekli->setCurrentIndex(2);
        f.dtVade->setDate(bugun().addDays(30));
        f.numTahsilatMiktari->setValue(-250.5);
        f.btnKaydet->click();
        kayit.cevapla({true});
        f.actKayitSil->trigger();
        f.btnYaslandirma->click();
        f.btnTamam->click();
    };
    sayfa.btnTahsilatKayit->click();
    sayfa.pencereCalistir = [&](TfrmTahsilat &f) {
        f.show();
        f.mmNotlar->setPlainText(QStringLiteral("ikinci bakış"));
        f.btnTamam->click();
    };
    sayfa.btnTahsilatKayit->click();
    sayfa.btnTahsilatGetir->click();
    TQuery::setKomutIzleyici({});
    ASSERT_GE(giden.size(), 10);

    TConnectionSettings s;
    s.kind = TBaglantiTuru::Odbc;
    s.odbcConnectionString = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(sunucuKopyasi);
    TConnection sunucu(s);
    sunucu.open();
    for (const TGonderilenKomut &k : giden) {
        TQuery q(sunucu);
        try {
            if (!k.prosedur.isEmpty()) {
                QStringList kolon, isaret;
                for (const QString &a : k.adlar) {
                    kolon << a;
                    isaret << QLatin1Char(':') + a;
                }
                const QString tablo = QStringLiteral("PRM_") + k.prosedur;
                executeSql(sunucu, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(tablo, kolon.join(',')));
                q.setSql(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tablo, isaret.join(',')));
            } else {
                // The ODBC data source is SQLite: the server's dialect is the embedded one here.
                q.setSql(SqlText::toSqlite(k.sql));
            }
            for (int i = 0; i < k.adlar.size(); ++i) {
                q.setParam(k.adlar[i], k.degerler[i]);
                // Only the list's representative code may be NULL (none from the login).
                if (k.prosedur.isEmpty())
                    EXPECT_TRUE(k.degerler[i].isValid()) << k.sql.toStdString() << " " << k.adlar[i].toStdString();
            }
            if (k.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
                q.open();
            else
                q.execute();
        } catch (const TDbError &e) {
            ADD_FAILURE() << (k.prosedur.isEmpty() ? k.sql : k.prosedur).toStdString() << "\n  -> "
                          << e.driverText().toStdString();
        }
    }
    // The visit went in once and was edited, the collections and the delete reached it too.
    const TRecordSet z = openQuery(sunucu, QStringLiteral("SELECT COUNT(*) AS N FROM TB_ZIYARET WHERE notlar = :N"),
                                   {{QStringLiteral("N"), QStringLiteral("ikinci bakış")}});
    EXPECT_EQ(z.asInteger(QStringLiteral("N")), 1);
}
