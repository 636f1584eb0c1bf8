// From order to shipment on the embedded ERP, on a small demo company made in a temporary folder
// each run (the orders and their ERP lines are what is measured).
//
//   BM_Aktarim200       transfer of a 200-line order into the ERP (document, lines, order
//                       update in one transaction)                             (target < 300 ms)
//   BM_AcikSatirlar5000 a customer's open order lines in the waybill window, 5,000 open lines
//                                                                              (target < 100 ms)
//   BM_Irsaliye100      a 100-line waybill against the order lines             (target < 300 ms)
#include "BenchMain.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisIrsaliye.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Shared by all three benchmarks. The number counters only grow, so every order and ERP document
// written across benchmarks and iterations gets a fresh number.
struct Ortam
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser kullanici;
    // Order context built in hazirla from pointers to the connection, user, settings and ayar held
    // in this same struct.
    TSiparisOrtami ortam;
    // Its cevaplar list is cleared and primed with {true} before each timed call.
    std::unique_ptr<TKayitliEtkilesim> etkilesim;
    QStringList stoklar;
    QString cari, kalabalikCari;
    // Pre-incremented by siparisYaz, so the first written order is 900001.
    qint64 siparisNo = 900000;
    // Far above the demo company's own ERP documents, whose numbers start at 1 in every series.
    int erpNo = 900000;
};
Ortam *o = nullptr;

// Pre-increments erpNo and formats it under the given series letter. BM_Irsaliye100 relies on
// erpNo then holding the last number issued.
QString yeniErpNo(char seri) { return TGomuluErp::belgeNumarasi(QString(QChar::fromLatin1(seri)), ++o->erpNo); }

// A waiting order of n lines.
qint64 siparisYaz(int n)
{
    const qint64 no = ++o->siparisNo;
    // The header and its n lines are written in one transaction. Each line has quantity 2, price
    // 100 and isk1 10, with the stock cycling through stoklar.
    TTransaction tx(*o->db);
    executeSql(*o->db, "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis) VALUES (:n, :c, :c, "
                       "'2026-12-13 10:00:00', 'H')",
               {{"n", no}, {"c", o->cari}});
    for (int i = 0; i < n; ++i)
        executeSql(*o->db, "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, kdv_orani) "
                           "VALUES (:n, :s, :c, :k, 2, 100, 10, 20)",
                   {{"n", no}, {"s", i + 1}, {"c", o->cari}, {"k", o->stoklar[i % o->stoklar.size()]}});
    tx.commit();
    return no;
}

// Open ERP order lines written directly: `siparis` orders of `kalem` lines for a customer.
void acikSatirlarYaz(const QString &cari, int siparis, int kalem)
{
    // Each order takes a new B-series number. Its kalem lines each have quantity 5 and
    // STRA_SIPKONT equal to the line index plus one.
    TTransaction tx(*o->db);
    for (int s = 0; s < siparis; ++s) {
        const QString no = yeniErpNo('B');
        executeSql(*o->db, "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, ACIKLAMA) VALUES ('6', :n, :c, '')",
                   {{"n", no}, {"c", cari}});
        for (int k = 0; k < kalem; ++k)
            executeSql(*o->db, "INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_GCMIK, "
                               "STRA_SIPKONT, STHAR_TARIH, STHAR_BF, STHAR_NF) VALUES (:n, :k, :c, :c, 5, :s, "
                               "'2026-12-01 00:00:00', 100, 90)",
                       {{"n", no}, {"k", o->stoklar[k % o->stoklar.size()]}, {"c", cari}, {"s", k + 1}});
    }
    tx.commit();
}

void hazirla()
{
    o = new Ortam;
    o->db = CompanyDb::openEmbedded(o->dir.filePath("sevk.db"));
    CompanyDb::seed(*o->db, 2000);
    o->ayarlar = std::make_unique<TProperties>(o->dir.filePath("Ayarlar.ini"));
    // The company name later used to open the ERP session in BM_Aktarim200.
    o->ayarlar->AktarimSirketi = openQuery(*o->db, "SELECT vtsunucu_dbase FROM TB_AYARLAR").cell(0, 0).toString();
    o->kullanici.KullaniciKodu = o->kullanici.TicarisetUser = "OFIS";
    o->kullanici.TicarisetPassword = "1234";
    o->ortam = TSiparisOrtami{o->db.get(), &o->kullanici, o->ayarlar.get(), &o->ayar};
    o->etkilesim = std::make_unique<TKayitliEtkilesim>();
    // At most 500 priced stocks, in ID order, for the order and ERP lines.
    const TRecordSet s = openQuery(*o->db, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY ID");
    for (int i = 0; i < s.recordCount() && i < 500; ++i)
        o->stoklar << s.cell(i, 0).toString();
    executeSql(*o->db, "UPDATE TB_STOKSABIT SET STOK_BAKIYE = 1000000");
    // Needs at least two customers. The first receives new orders and waybills, and the second
    // gets 50 orders of 100 lines, the 5,000 open lines BM_AcikSatirlar5000 reads.
    const TRecordSet c = openQuery(*o->db, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD");
    o->cari = c.cell(0, 0).toString();
    o->kalabalikCari = c.cell(1, 0).toString();
    acikSatirlarYaz(o->kalabalikCari, 50, 100);
    TErpOturumu::setUretici([] { return std::make_unique<TGomuluErp>(*o->db); });
    // Installs an opener that does nothing, so a transfer does not open a waybill window.
    setAktarimIrsaliyeAcici([](const TSiparisOrtami &, const QString &, QWidget *) {});
}

void BM_Aktarim200(benchmark::State &state)
{
    // One ERP session is opened before the loop and shared by every iteration through d.erp.
    TErpOturumu erp;
    erp.ac(TErpGiris{o->ayarlar->AktarimSirketi, "OFIS", "1234", 0});
    for (auto _ : state) {
        // Writing the order and building its state are left out of the timing. Only siparisiAktar
        // is measured.
        state.PauseTiming();
        const qint64 no = siparisYaz(200);
        TSiparisDetayDurumu d;
        d.baslik = {{"SIPARIS_NO", no}, {"CARI_KODU", o->cari}, {"KAYIT_CARIKODU", o->cari}, {"CARICARPAN", 1.0}};
        const TRecordSet k = openQuery(*o->db, "SELECT stok_kodu, miktar, brutfiyat, isk1, kdv_orani, inckeyno FROM "
                                               "tb_siparisdetay WHERE siparis_no = :n ORDER BY SIRA",
                                       {{"n", no}});
        // Lines are copied from the table in SIRA order, each with its inckeyno.
        for (int r = 0; r < k.recordCount(); ++r)
            d.kalemler << QVariantHash{{"STOK_KODU", k.cell(r, 0)}, {"MIKTAR", k.cell(r, 1)}, {"BRUTFIYAT", k.cell(r, 2)},
                                       {"ISK1", k.cell(r, 3)}, {"KDV_ORANI", k.cell(r, 4)}, {"INCKEYNO", k.cell(r, 5)}};
        d.kalemlerAcik = true;
        d.erp = &erp;
        d.belgeNo = yeniErpNo('W');
        d.tarih = QDate(2026, 12, 13);
        // The recorded answers are reset and one yes is queued before every timed call.
        o->etkilesim->cevaplar.clear();
        o->etkilesim->cevapla({true});
        state.ResumeTiming();
        benchmark::DoNotOptimize(siparisiAktar(o->ortam, d, nullptr));
    }
}
// A fixed ten iterations, because each one adds a 200-line order and an ERP document to the file.
BENCHMARK(BM_Aktarim200)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AcikSatirlar5000(benchmark::State &state)
{
    // The form is started once and the customer code set once. Each iteration only fetches the
    // open lines again.
    TfrmSiparisBirlestirme f(o->ortam);
    f.baslat();
    f.edtCariKodu->setText(o->kalabalikCari);
    for (auto _ : state) {
        f.stokGetir();
        benchmark::DoNotOptimize(f.liste().recordCount());
    }
    state.counters["satir"] = f.liste().recordCount();
}
BENCHMARK(BM_AcikSatirlar5000)->Unit(benchmark::kMillisecond);

void BM_Irsaliye100(benchmark::State &state)
{
    TfrmSiparisBirlestirme f(o->ortam);
    f.baslat();
    const QString cari = o->cari;
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration adds a fresh 100-line ERP order. The next line rebuilds its number from
        // erpNo without incrementing it.
        acikSatirlarYaz(cari, 1, 100);
        const QString siparis = TGomuluErp::belgeNumarasi("B", o->erpNo);
        f.edtCariKodu->setText(cari);
        f.edtBelgeNo->setText(siparis);
        f.stokGetir();
        // Selects every listed row, 0 to recordCount - 1, for the waybill.
        QList<int> hepsi;
        for (int i = 0; i < f.liste().recordCount(); ++i)
            hepsi << i;
        f.satirlariSec(hepsi);
        f.edtIrsaliyeNo->setText(yeniErpNo('I'));
        o->etkilesim->cevaplar.clear();
        o->etkilesim->cevapla({true});
        state.ResumeTiming();
        f.irsaliyeOlustur();
    }
}
// Ten iterations, because each adds an ERP order and a waybill.
BENCHMARK(BM_Irsaliye100)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) { return benchMain(argc, argv, hazirla); }
