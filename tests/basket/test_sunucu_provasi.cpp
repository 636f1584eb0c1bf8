// The dealer road (login, search, basket, watch list, order send, reorder) and the product windows as the
// server would receive them (SunucuProvasi.h: recorded, replayed over ODBC on strict tables).
#include "basket/TfrmMuadilSiparis.h"
#include "catalogue/TKatalogSayfasi.h"
#include "catalogue/TfrmGrupTanim.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/TfrmRobot.h"
#include "catalogue/TfrmStokHareket.h"
#include "catalogue/TfrmTamamlayici.h"
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include "SepetOrtami.h"
#include "basket/SepeteEkle.h"
#include "basket/TSepetSayfasi.h"
#include "basket/TakipListesi.h"
#include "basket/TekrarSiparis.h"
#include "basket/TfrmSiparisBilgi.h"
#include "catalogue/TAramaKurallari.h"
#include "common/KayitliEtkilesim.h"
#include "SunucuProvasi.h"
#include "server/SqlText.h"

#include <QComboBox>
#include <QSet>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class SunucuProvasi : public ::testing::Test
{
protected:
    SunucuProvasi() : prova(o.sirket, o.dir.filePath(QStringLiteral("sunucu.db"))) {}
    void sunucudaCalistir() { calisan = prova.calistir(); }
    void nullYok() { prova.nullYok(); }
    bool gonderildi(const QString &parca) const { return prova.gonderildi(parca); }

    TSepetOrtami o;
    TKayitliEtkilesim kayit;
    Prova::TSunucuProvasi prova;
    int calisan = 0;
};

} // namespace

TEST_F(SunucuProvasi, DealerRoadRunsOnStrictTables)
{
    ASSERT_TRUE(o.bayiGirisi());
    ASSERT_TRUE(o.kullanici.PlasiyerKodu.isEmpty()); // a dealer: no representative code
    executeSql(o.db(), "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});

    // Quick search: only the text is set; the log line has no labelled criterion.
    TAramaKriteri k;
    k.metin = QStringLiteral("FRN");
    TQuery arama(o.db());
    AramaKurallari::aramaHazirla(arama, QStringLiteral("ap_Liste"), k, QString(), o.kullanici);
    arama.open();
    TAramaKriteri bosKriter;
    bosKriter.durumIndex = 0;
    AramaKurallari::aramaKaydet(o.db(), o.kullanici, AramaKurallari::kisitMetni(bosKriter), 0, 0.5);

    // Add to basket, change the row, move a watch-list row into the basket.
    const QStringList stok = o.stokKodlari(3);
    sepetSatiriEkle(o.db(), sepetSatiri(o.kullanici, stok[0], 2), TMevcutSatir::Degistir);
    const TSepetKaydi kayitli = sepetKaydiBul(o.db(), o.kullanici.CariKodu, stok[0]);
    ASSERT_TRUE(kayitli.bulundu);
    sepetSatiriGuncelle(o.db(), kayitli.inckeyno, sepetSatiri(o.kullanici, stok[0], 3));
    TakipListesi::ekle(o.db(), o.kullanici.CariKodu, stok[1], 1);
    const TRecordSet gelen = TakipListesi::gelenler(o.db(), o.kullanici.CariKodu);
    TakipListesi::sepeteAktar(o.db(), o.kullanici, gelen, QVector<int>(gelen.recordCount(), 1));
    // An item already in the basket takes the moved row's values instead of a second row.
    QSet<QString> tekilStok{stok[0].toUpper()};
    for (int i = 0; i < gelen.recordCount(); ++i)
        tekilStok.insert(gelen.cell(i, gelen.fieldIndex(QStringLiteral("stok_kodu"))).toString().toUpper());

    // The basket page and the order send.
    TSepetSayfasi sayfa;
    sayfa.kur(o.db(), o.kullanici, *o.ayarlar);
    sayfa.musteriYenile = [] {};
    sayfa.sevkBilgisiSor = [](TfrmSiparisBilgi &d) {
        d.show();
        d.cmbSevkSekli->setCurrentIndex(1);
        d.btnTamam->click();
        return d.result() == QDialog::Accepted;
    };
    sayfa.actSepetOpen();
    ASSERT_GT(sayfa.genelToplam(), 0.0);
    const QString siparisSay = QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu=:c");
    const qint64 siparis = o.sayi(siparisSay, {{"c", o.kullanici.CariKodu}});
    sayfa.actHemenSiparis();
    ASSERT_EQ(o.sayi(siparisSay, {{"c", o.kullanici.CariKodu}}), siparis + 1);

    // Reorder: today's cards and prices of the lines and the basket, then the insert road.
    const TekrarSiparis::TSonuc tekrar = TekrarSiparis::uygula(
        o.db(), o.kullanici, TekrarSiparis::planla(o.db(), o.kullanici, {{stok[0], 3, 1.0}, {stok[2], 1, 1.0}}));
    EXPECT_EQ(tekrar.toplam(), 2);
    tekilStok.insert(stok[2].toUpper());

    for (const char *p : {"ap_LoginKontrol", "ap_Liste", "INSERT INTO TB_ARAMA", "insert into tb_sepet", "update tb_sepet",
                          "INSERT INTO tb_stoktakiplistesi", "ap_Sepet", "ap_SiparisKaydet", "FROM VW_SATIS WHERE CARI_KOD",
                          "SELECT stok_kodu,miktar,kayit_id FROM tb_sepet"})
        EXPECT_TRUE(gonderildi(QString::fromLatin1(p))) << p;
    nullYok();
    sunucudaCalistir();
    EXPECT_GT(calisan, 5);
    // On the server the basket's "= ''" filters find the dealer's rows.
    EXPECT_EQ(openQuery(*prova.sunucu, "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:c AND plasiyer_kodu='' AND sp_not=''",
                        {{"c", o.kullanici.CariKodu}})
                  .cell(0, 0)
                  .toLongLong(),
              tekilStok.size());
    EXPECT_EQ(openQuery(*prova.sunucu, "SELECT COUNT(*) FROM TB_ARAMA WHERE KISIT1=''").cell(0, 0).toLongLong(), 1);
}

// Product information: the equivalents window and its basket row, complements, group
// maintenance, word corrections, pictures, catalogues and the movements of both windows.
TEST_F(SunucuProvasi, ProductInformationRunsOnStrictTables)
{
    ASSERT_TRUE(o.bayiGirisi());
    TConnection &db = o.db();
    executeSql(db, "DELETE FROM tb_sepet WHERE cari_kodu=:c", {{"c", o.kullanici.CariKodu}});
    prova.giden.clear();
    const QString grup = openQuery(db, "SELECT MIN(muadil_id) FROM tb_muadil_urundetay").cell(0, 0).toString();
    {
        TfrmMuadilSiparis f(db, o.kullanici, o.ayarlar.get(), grup, TDurumSutunlari{}, false, false);
        ASSERT_GT(f.grdMuadil->rowCount(), 0);
        f.miktar(0)->setValue(qMax(1, f.miktar(0)->singleStep()));
        EXPECT_TRUE(f.ekle(0));
    }
    const QString kod = openQuery(db, "SELECT MIN(stok_kodu) FROM tb_tamamlayici_urundetay").cell(0, 0).toString();
    TfrmTamamlayici t(db, kod, {});
    t.grdTamamlayiciDblClick();
    {
        TfrmGrupTanim g(db, TGrupTanimi::Tamamlayici);
        g.setAttribute(Qt::WA_DeleteOnClose, false);
        g.grupEkle();
        g.edtGrup->setText(QStringLiteral("YENİ GRUP"));
        g.grupKaydet();
        g.uyeEkle();
        g.edtStokKodu->setText(kod);
        g.uyeKaydet();
    }
    {
        TfrmRobot r(db);
        r.setAttribute(Qt::WA_DeleteOnClose, false);
        r.edtDogru->setText(QStringLiteral("FİLTRE"));
        r.edtDogruExit();
        r.edtYanlis->setText(QStringLiteral("FLTRE"));
        r.kaydet();
    }
    TfrmResim resim(db, kod, QString());
    TfrmCariStokHareket cari(db, kod, QString(), o.kullanici.CariKodu, QString(), false);
    TfrmStokHareket tum(db, kod, QString(), 0);
    TKatalogSayfasi katalog;
    katalog.kur(db);
    katalog.listeYukle();

    for (const char *p : {"ap_MuadilStok", "insert into tb_sepet", "vw_tamamlayici_grupstok", "INSERT INTO tb_tamamlayici_urun",
                          "insert into tb_robot", "TBLEVRAK", "TB_STOKTABLO", "STHAR_CARIKOD LIKE", "ap_GetStokHareket",
                          "ap_KatalogListesi"})
        EXPECT_TRUE(gonderildi(QString::fromLatin1(p))) << p;
    nullYok();
    // The picture query's RIGHT() is T-SQL; the SQLite data source behind ODBC here has no such
    // function (the embedded connection registers it), so that one statement is not replayed.
    prova.giden.removeIf([](const TGonderilenKomut &k) { return k.sql.contains(QStringLiteral("RIGHT(DOSYAADI")); });
    sunucudaCalistir();
    EXPECT_GT(calisan, 8);
}

// The replay itself refuses what the server refuses: a NOT NULL column left to a default the
// server does not have, a text past its width, a wrong type, a typed null and a null date.
TEST_F(SunucuProvasi, ReplayRefusesWhatTheServerRefuses)
{
    struct Durum
    {
        const char *sql;
        QVariant deger;
        const char *hata;
    };
    const Durum durumlar[] = {
        {"INSERT INTO tb_stoktakiplistesi (CARI_KODU,STOK_KODU,MIKTAR) VALUES ('C','S',:V)", 1, "NOT NULL"},
        {"INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:V, 'Y')", QString(51, 'A'), "truncated"},
        {"INSERT INTO TB_ARAMA (KULLID,TERMINALNO,KISIT1,SONUC) VALUES ('K',:V,'',0)", QString("bir"), "data type int"},
        {"INSERT INTO TB_ARAMA (KULLID,TERMINALNO,KISIT1,SONUC) VALUES ('K',1,'',:V)", QVariant(QMetaType::fromType<int>()), "NOT NULL"},
        {"INSERT INTO tb_siparisbakiyeislem (cari_kod,stok_kodu,siparis_no,kalan_miktar,islem,durum,kapatan_kullanici,"
         "islem_tarih) VALUES ('C','S','N',1,'SEVK','A','',:V)",
         QDate(), ""},
    };
    for (const Durum &d : durumlar) {
        prova.giden = {TGonderilenKomut{QString::fromUtf8(d.sql), {}, {QStringLiteral("V")}, {d.deger}}};
        SCOPED_TRACE(d.sql);
        if (*d.hata)
            EXPECT_NONFATAL_FAILURE(prova.calistir(), d.hata);
        else
            EXPECT_EQ(prova.calistir(), 1); // a nullable date takes the NULL
    }
    // A typed null and a null date are NULLs the client sent.
    for (const QVariant &v : {QVariant(QMetaType::fromType<int>()), QVariant(QDate()), QVariant(QDateTime())}) {
        prova.giden = {TGonderilenKomut{QStringLiteral("SELECT :V"), {}, {QStringLiteral("V")}, {v}}};
        SCOPED_TRACE(v.typeName());
        EXPECT_NONFATAL_FAILURE(prova.nullYok(), "V=NULL");
    }
}
