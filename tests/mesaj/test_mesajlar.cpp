// Server messages through the real main window: the login ask, the two polls and their display log.
#include "app/AnaPencereOrtami.h"
#include "app/SunucuIcerigi.h"
#include "app/TfrmBildirim.h"
#include "catalogue/TRehber.h"
#include "server/Query.h"
#include "session/TBildirim.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTimer>

namespace {

const TKullanici Bayi{"120.01.001", 1};
const TKullanici Temsilci{"P01", 0};

struct TGorulen
{
    QString tip, mesaj, yeri, islem;
    qint64 no = 0;
    QSize boy;
    bool kapandi = false;
};

class SunucuMesajlari : public TAnaPencereOrtami
{
protected:
    QList<TGorulen> gorulen;
    // Runs before the click of each window; a test breaks the acknowledgement here.
    std::function<void(TfrmBildirim &)> tiklamadan;

    void SetUp() override
    {
        TAnaPencereOrtami::SetUp();
        TRehber::setSecici([](TRehberListType, const QStringList &) { return QStringLiteral("120.01.001"); });
        kayit.bildirimIslemi = [this](QDialog &d) {
            auto &f = static_cast<TfrmBildirim &>(d);
            if (tiklamadan)
                tiklamadan(f);
            f.tikla();
            gorulen.append({f.fTip, f.fMesaj, f.fYeri, f.fIslem, f.finckeyno, f.size(), f.result() == QDialog::Accepted});
        };
    }
    void TearDown() override
    {
        TAnaPencereOrtami::TearDown();
        TRehber::setSecici({});
    }

    qint64 sayi(const QString &sql)
    {
        auto c = CompanyDb::openEmbedded(sirket);
        return openQuery(*c, sql).asInteger(QStringLiteral("N"));
    }
    void sql(const QString &komut)
    {
        auto c = CompanyDb::openEmbedded(sirket);
        executeSql(*c, komut);
    }
    qint64 gosterim(int no, const QString &musteri)
    {
        return sayi(QStringLiteral("SELECT COUNT(*) AS N FROM TB_REKLAMDETAY WHERE reklam_id = %1 AND terminal_no = 1 "
                                   "AND musteri_id = '%2'")
                        .arg(no)
                        .arg(musteri));
    }
};

// The dealer sees the login message, then each periodic message once; closing one logs it once,
// and the second poll brings a message back after its interval and only renews the display time.
TEST_F(SunucuMesajlari, DealerMessageAppearsAfterLoginAndIsReportedShownOnce)
{
    ASSERT_TRUE(baslat(Bayi));
    ASSERT_EQ(gorulen.size(), 1);
    EXPECT_EQ(gorulen[0].yeri, "A");
    EXPECT_EQ(gorulen[0].tip, "M");
    EXPECT_TRUE(gorulen[0].mesaj.startsWith("Sayın bayimiz, yeni fiyat listemiz"));
    EXPECT_TRUE(gorulen[0].kapandi);
    // A login message writes nothing.
    EXPECT_EQ(sayi("SELECT COUNT(*) AS N FROM TB_REKLAMDETAY"), 0);

    frm->tmrReklamTimer();
    ASSERT_EQ(gorulen.size(), 2);
    EXPECT_EQ(gorulen[1].tip, "R"); // the picture message to every dealer
    EXPECT_EQ(gorulen[1].yeri, "P");
    EXPECT_EQ(gorulen[1].islem, "INSERT");
    EXPECT_EQ(gorulen[1].boy, QSize(400, 250)); // the picture's own size
    EXPECT_EQ(gosterim(2, "120.01.001"), 1);
    EXPECT_TRUE(frm->tmrReklam->isActive());

    frm->tmrReklamTimer();
    ASSERT_EQ(gorulen.size(), 3);
    EXPECT_EQ(gorulen[2].no, 3);
    frm->tmrReklamTimer();
    frm->tmrReklam2Timer();
    EXPECT_EQ(gorulen.size(), 3); // nothing more to offer yet
    EXPECT_EQ(sayi("SELECT COUNT(*) AS N FROM TB_REKLAMDETAY"), 2);
    EXPECT_EQ(gosterim(3, "120.01.001"), 1);

    // A day later the picture message (24 hours' repeat) comes back through the second poll.
    sql("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = '2000-01-01 10:00:00'");
    frm->tmrReklam2Timer();
    ASSERT_EQ(gorulen.size(), 4);
    EXPECT_EQ(gorulen[3].no, 2);
    EXPECT_EQ(gorulen[3].islem, "UPDATE");
    EXPECT_EQ(gosterim(2, "120.01.001"), 1);
    EXPECT_EQ(sayi("SELECT COUNT(*) AS N FROM TB_REKLAMDETAY WHERE reklam_id = 2 AND GOSTERIM_ZAMANI > '2001-01-01'"), 1);
    EXPECT_EQ(sayi("SELECT COUNT(*) AS N FROM TB_REKLAMDETAY WHERE reklam_id = 3 AND GOSTERIM_ZAMANI > '2001-01-01'"), 0);
    EXPECT_TRUE(frm->tmrReklam2->isActive());
}

// A representative is addressed by the rep code: the representatives' messages, not the dealer's.
TEST_F(SunucuMesajlari, RepresentativeIsAddressedByRepCode)
{
    ASSERT_TRUE(baslat(Temsilci));
    ASSERT_EQ(gorulen.size(), 1);
    EXPECT_EQ(gorulen[0].no, 4);
    frm->tmrReklamTimer();
    frm->tmrReklamTimer();
    ASSERT_EQ(gorulen.size(), 2);
    EXPECT_EQ(gorulen[1].no, 5);
    EXPECT_EQ(gosterim(5, "P01"), 1);
    EXPECT_EQ(sayi("SELECT COUNT(*) AS N FROM TB_REKLAMDETAY"), 1);
}

// An acknowledgement that fails keeps the window open and reports the error; the next click
// writes it. A failing poll shows nothing and keeps its timer.
TEST_F(SunucuMesajlari, FailingAcknowledgementKeepsWindowOpen)
{
    ASSERT_TRUE(baslat(Bayi));
    int deneme = 0;
    tiklamadan = [&](TfrmBildirim &f) {
        sql("ALTER TABLE TB_REKLAMDETAY RENAME TO TB_REKLAMDETAY_YOK");
        f.tikla();
        ++deneme;
        EXPECT_NE(f.result(), QDialog::Accepted);
        sql("ALTER TABLE TB_REKLAMDETAY_YOK RENAME TO TB_REKLAMDETAY");
    };
    const int mesajlar = kayit.mesajlar().size();
    frm->tmrReklamTimer();
    EXPECT_EQ(deneme, 1);
    EXPECT_EQ(kayit.mesajlar().size(), mesajlar + 1);
    ASSERT_EQ(gorulen.size(), 2);
    EXPECT_TRUE(gorulen[1].kapandi);
    EXPECT_EQ(gosterim(2, "120.01.001"), 1);

    tiklamadan = {};
    sql("DROP TABLE TB_REKLAM");
    frm->tmrReklamTimer();
    frm->tmrReklam2Timer();
    EXPECT_EQ(gorulen.size(), 2);
    EXPECT_EQ(kayit.mesajlar().size(), mesajlar + 1);
    EXPECT_TRUE(frm->tmrReklam->isActive());
    EXPECT_TRUE(frm->tmrReklam2->isActive());
}

// The login ask reports its error once and the start-up goes on.
TEST_F(SunucuMesajlari, LoginAskErrorIsShownAndStartGoesOn)
{
    sql("DROP TABLE TB_REKLAM");
    ASSERT_TRUE(baslat(Bayi));
    EXPECT_TRUE(gorulen.isEmpty());
    ASSERT_FALSE(kayit.mesajlar().isEmpty());
    EXPECT_TRUE(kayit.mesajlar().first().startsWith("Hata : "));
}

QByteArray png(const QSize &boy)
{
    QImage img(boy, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// The window by kind: text on its background, a picture at its own size, a picture that does not
// decode, an unknown kind; every one closes on a click and a login message writes nothing.
TEST(Bildirim, WindowByKind)
{
    struct Durum
    {
        const char *tip;
        QByteArray resim;
        QSize boy;
        bool metin, resimGorunur;
    } durumlar[] = {
        {"M", {}, {400, 250}, true, false},
        {"R", png({320, 180}), {320, 180}, false, true},
        {"R", QByteArray("bozuk"), {408, 371}, false, true},
        {"X", {}, {400, 250}, false, false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.tip);
        TfrmBildirim f;
        f.fTip = QString::fromLatin1(d.tip);
        f.fMesaj = QStringLiteral("Deneme");
        f.fYeri = QStringLiteral("A");
        f.mesajBaslik = QStringLiteral("PIRENDO");
        f.resim.loadFromData(d.resim, "PNG");
        bool onaylandi = false;
        f.onayla = [&](const TfrmBildirim &) { onaylandi = true; };
        f.hazirla();
        EXPECT_EQ(f.size(), d.boy);
        EXPECT_EQ(!f.pnlMetin->isHidden(), d.metin);
        EXPECT_EQ(!f.imgResim->isHidden(), d.resimGorunur);
        if (d.metin)
            EXPECT_EQ(f.lblBaslik->text(), "PIRENDO");
        EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
        f.tikla();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_FALSE(onaylandi);
    }
}

} // namespace

namespace {

// What the server receives on the message road: the asks with the dealer's addressee (empty rep
// code, not NULL) and the two acknowledgements as written, with no value sent as NULL.
TEST_F(SunucuMesajlari, StatementsAsTheServerReceivesThem)
{
    QVector<TGonderilenKomut> giden;
    TQuery::setKomutIzleyici([&](const TGonderilenKomut &k) { giden.append(k); });
    ASSERT_TRUE(baslat(Bayi));
    frm->tmrReklamTimer();
    sql("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = '2000-01-01 10:00:00'");
    frm->tmrReklam2Timer();
    TQuery::setKomutIzleyici({});

    QStringList bizim;
    for (const TGonderilenKomut &k : giden) {
        const QString metin = k.prosedur.isEmpty() ? k.sql : k.prosedur;
        if (!metin.contains("reklam", Qt::CaseInsensitive) && !metin.contains("GetMessage", Qt::CaseInsensitive))
            continue;
        bizim << metin;
        for (int i = 0; i < k.degerler.size(); ++i) {
            const QVariant &v = k.degerler[i];
            EXPECT_TRUE(v.isValid() && !(v.typeId() == QMetaType::QString && v.toString().isNull()))
                << metin.toStdString() << " " << k.adlar.value(i).toStdString();
            if (k.adlar.value(i).compare("PLAKODU", Qt::CaseInsensitive) == 0)
                EXPECT_EQ(v.toString(), "");
            if (k.adlar.value(i).compare("CARIKOD", Qt::CaseInsensitive) == 0)
                EXPECT_EQ(v.toString(), "120.01.001");
        }
    }
    EXPECT_TRUE(bizim.contains("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id) "
                               "values(:reklam_id,:terminal_no,:musteri_id)"));
    EXPECT_TRUE(bizim.contains("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
                               "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"));
    EXPECT_GE(bizim.filter("GetMessage2", Qt::CaseInsensitive).size(), 1);
}

} // namespace
