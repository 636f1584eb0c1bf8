// The order desk as the server would receive it (SunucuProvasi.h): approval, lock, transfer,
// ship and cancel requests, the waybill and the line closing they open, the requests closed.
// The embedded ERP's own document writing is the ERP's work, not the client's; the statements
// the client hands the ERP's query object are the client's and are replayed.
#include "SiparisDurumuOrtami.h"
#include "SunucuProvasi.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisBakiyeleri.h"
#include "orders/SiparisDetay.h"
#include "orders/SiparisTakip.h"
#include "orders/TSiparisBakiyeIslemSayfasi.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "orders/TfrmSiparisKapatma.h"
#include "server/GridModel.h"
#include "server/KomutYardimci.h"
#include "server/Saat.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The embedded ERP with its inner statements marked as its own; its query object runs the
// client's texts and stays visible.
class TIzlenenErp : public TErpArayuzu
{
public:
    explicit TIzlenenErp(TConnection &conn) : m_erp(conn) {}
    TErpSonuc kernelOlustur() override { TIcIslem i; return m_erp.kernelOlustur(); }
    TErpSonuc sirketAc(const TErpGiris &g) override { TIcIslem i; return m_erp.sirketAc(g); }
    TErpSonuc yeniBelge(TErpBelgeTuru t, int &b) override { TIcIslem i; return m_erp.yeniBelge(t, b); }
    TErpSonuc belgeSecenegi(int b, int s, bool d) override { TIcIslem i; return m_erp.belgeSecenegi(b, s, d); }
    TErpSonuc sonrakiNumara(int b, const QString &s, QString &n) override { TIcIslem i; return m_erp.sonrakiNumara(b, s, n); }
    TErpSonuc baslikYaz(int b, const QString &a, const QVariant &d) override { TIcIslem i; return m_erp.baslikYaz(b, a, d); }
    TErpSonuc baslikOku(int b, const QString &a, QVariant &d) override { TIcIslem i; return m_erp.baslikOku(b, a, d); }
    TErpSonuc yeniKalem(int b, const QString &s, int &k) override { TIcIslem i; return m_erp.yeniKalem(b, s, k); }
    TErpSonuc kalemYaz(int b, int k, const QString &a, const QVariant &d) override { TIcIslem i; return m_erp.kalemYaz(b, k, a, d); }
    TErpSonuc hesaplanmisKalem(int b, int s, bool k, TErpAlanlar &d) override
    {
        TIcIslem i;
        return m_erp.hesaplanmisKalem(b, s, k, d);
    }
    TErpSonuc fiyatKosullari(int b, bool u) override { TIcIslem i; return m_erp.fiyatKosullari(b, u); }
    TErpSonuc kaydet(int b) override { TIcIslem i; return m_erp.kaydet(b); }
    TErpSonuc sorguAc(const QString &sql, const TErpAlanlar &p, int &s) override { return m_erp.sorguAc(sql, p, s); }
    TErpSonuc sorguAlani(int s, const QString &a, QString &d) override { return m_erp.sorguAlani(s, a, d); }
    TErpSonuc sorguSonraki(int s, bool &v) override { return m_erp.sorguSonraki(s, v); }
    TErpSonuc sorguCalistir(const QString &sql, const TErpAlanlar &p) override { return m_erp.sorguCalistir(sql, p); }
    TErpSonuc yazdir(TErpBelgeTuru t, const QString &n, const QString &c) override { TIcIslem i; return m_erp.yazdir(t, n, c); }
    TErpSonuc birak() override { TIcIslem i; return m_erp.birak(); }

private:
    TGomuluErp m_erp;
};

TEST(SunucuProvasiSiparis, OrderDeskRunsOnStrictTables)
{
    TOfisMasasi m;
    auto &db = m.db;
    const TSiparisOrtami &ortam = m.ortam;
    Prova::TSunucuProvasi prova(sablonSirket(), m.dir.filePath("sunucu.db"));
    m.erpKur<TIzlenenErp>();
    TKayitliEtkilesim etkilesim;

    // The order window: header, lines, the accountant's approval, a lock taken and released.
    const qint64 no = 1001;
    EXPECT_FALSE(SiparisDetay::baslik(*db, no).isEmpty());
    EXPECT_FALSE(SiparisDetay::kalemler(*db, no).isEmpty());
    SiparisDetay::muhasebeOnayla(*db, no, "OFIS");
    SiparisTakip::kilitle(*db, no, "Gizli1", "Fiyat sorulacak", "OFIS");
    SiparisTakip::kilitAc(*db, no);

    // Transfer into the ERP.
    TSiparisDetayDurumu d;
    {
        TErpOturumu o;
        o.ac(demoErpGirisi(*db));
        siparisDurumuDoldur(*db, no, d);
        d.erp = &o;
        d.belgeNo = "W00000000000900";
        d.tarih = Saat::bugun();
        d.cevap = QStringLiteral("Aktarıldı");
        etkilesim.cevapla({true});
        ASSERT_EQ(siparisiAktar(ortam, d, nullptr), TAktarimSonu::PencereKapansin);
    }
    const QString cari = d.baslik.value("KAYIT_CARIKODU").toString();
    executeSql(*db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 100");

    // A representative files a ship request and a cancel request from the balance list.
    TProgramUser pls;
    pls.CariKodu = cari;
    pls.Plasiyermi = "E";
    const TSiparisOrtami plsOrtam{db.get(), &pls, m.ayarlar.get(), &m.ayar};
    {
        TSiparisBakiyeleriSayfasi sayfa;
        sayfa.kur(plsOrtam);
        sayfa.dtSipBas->setDate(Saat::bugun().addDays(-1));
        sayfa.dtSipBit->setDate(Saat::bugun());
        sayfa.getir();
        const TRecordSet liste = sayfa.grdSiparisBakiyeModel->recordSet();
        const int bizim = liste.findFirst("FISNO", "W00000000000900");
        ASSERT_GE(bizim, 0);
        TfrmSiparisBakiyeIslem f(plsOrtam, liste, false);
        f.islemSec(bizim, "SEVK");
        f.islemSec(bizim + 1, "IPTAL");
        etkilesim.cevapla({true});
        f.kaydet();
    }

    // The office opens both requests: the waybill for the one, the line closing for the other.
    TSiparisBakiyeIslemSayfasi istekler;
    istekler.kur(ortam);
    istekler.irsaliyeAc = [&](const TSiparisOrtami &o, const QString &c, QWidget *) {
        TfrmSiparisBirlestirme f(o);
        ASSERT_TRUE(f.baslat());
        f.edtBelgeNo->setText("W00000000000900");
        Q_EMIT f.edtBelgeNo->editingFinished();
        f.musteriYukle(c, true);
        ASSERT_GT(f.liste().recordCount(), 0);
        f.edtIrsaliyeNo->setText("I00000000000901");
        f.satirlariSec({0});
        etkilesim.cevapla({true});
        f.irsaliyeOlustur();
    };
    istekler.kapatmaAc = [&](const TSiparisOrtami &o, const QString &c, QWidget *) {
        TfrmSiparisKapatma f(o);
        ASSERT_TRUE(f.baslat());
        f.musteriYukle(c, true);
        ASSERT_GT(f.liste().recordCount(), 0);
        f.satirlariSec({0});
        etkilesim.cevapla({true});
        f.siparisleriKapat();
    };
    istekler.yenile();
    ASSERT_EQ(istekler.grdBakiyeIslemModel->rowCount(), 2);
    istekler.istegiAc(0);
    istekler.yenile();
    istekler.istegiAc(0);

    for (const char *p : {"muhasebe_onay", "kilitli", "siparis_yanit", "INSERT INTO tb_siparisbakiyeislem", "SIPATRA", "STHAR",
                          "FATIRS_NO LIKE", "ap_SiparisBakiyeIslemleri"})
        EXPECT_TRUE(prova.gonderildi(QString::fromLatin1(p))) << p;
    // The representative filter of the balance lists is NULL when the user has none.
    prova.nullYok({QStringLiteral("PLASIYERKODU"), QStringLiteral("PLASIYER_KODU")});
    EXPECT_GT(prova.calistir(), 20);
}

// A typed order number is matched as it stands: '%' or '_' finds no other order, so no other
// order's customer is copied into the window.
TEST(SunucuProvasiSiparis, TypedOrderNumberIsNoPattern)
{
    TOfisMasasi m;
    executeSql(*m.db, "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('6', 'A_B[1]%', :C)",
               {{"C", openQuery(*m.db, "SELECT MIN(CARI_KOD) FROM TB_CARISABIT").cell(0, 0)}});
    m.erpKur<TGomuluErp>();
    TKayitliEtkilesim etkilesim;
    TfrmSiparisBirlestirme f(m.ortam);
    ASSERT_TRUE(f.baslat());
    for (const char *yazilan : {"%", "_%", "A%", "A[_]B%"}) {
        f.edtCariKodu->clear();
        f.edtBelgeNo->setText(QString::fromLatin1(yazilan));
        Q_EMIT f.edtBelgeNo->editingFinished();
        EXPECT_TRUE(f.edtCariKodu->text().isEmpty()) << yazilan;
    }
    f.edtBelgeNo->setText("A_B[1]%");
    Q_EMIT f.edtBelgeNo->editingFinished();
    EXPECT_FALSE(f.edtCariKodu->text().isEmpty());
}

} // namespace
