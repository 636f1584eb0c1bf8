// Transfer of an order into the ERP: the checks before it, the header and line mappings, the
// save with the order update, and every way it can fail without leaving two ERP documents or a
// half-written one behind.
#include "SiparisDurumuOrtami.h"
#include "common/KayitliEtkilesim.h"
#include "companydb/CompanyDb.h"
#include "orders/SiparisAktarim.h"
#include "orders/SiparisIrsaliye.h"
#include "server/DbError.h"
#include "server/KayitliErp.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

// Besides naming the order, this number becomes the ERP document's ACIKLAMA text, which is what
// erpBelgeSayisi and the reference check look up.
constexpr qint64 Bekleyen = 1001; // waiting, three lines, not cleared by accounting

// Each test works on its own copy of the demo company in a temporary directory, as office user
// "OFIS" with warehouse 3. The waybill opener is replaced by a recorder, so no window opens during
// a transfer.
class SiparisAktarim : public ::testing::Test
{
protected:
    // A failed demo copy is a fatal failure in SetUp, so gtest skips the test body instead of
    // running it against a missing database.
    void SetUp() override
    {
        ASSERT_TRUE(demoSirketKopyala(dir.filePath("s.db")));
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        // Warehouse 3 is the DEPO_KODU the line mapping expects on every ERP line.
        ayarlar->DepoKodu = 3;
        // This code is what the order row's "aktaran" field must hold after a successful transfer.
        kullanici.KullaniciKodu = "OFIS";
        ortam = TSiparisOrtami{db.get(), &kullanici, ayarlar.get(), &ayar};
        // The recorder appends the customer code it is given, so the waybill test can tell whether
        // the opener was reached and for whom. TearDown puts back the empty handler.
        setAktarimIrsaliyeAcici([this](const TSiparisOrtami &, const QString &cari, QWidget *) { irsaliyeler << cari; });
    }
    void TearDown() override { setAktarimIrsaliyeAcici({}); }

    // The state of an order with a recording ERP whose reference check finds nothing.
    std::shared_ptr<TKayitliErp::Durum> kayitliDurum(qint64 no = Bekleyen)
    {
        // The state is shared between the recording ERP and the test, so calls and documents stay
        // readable after the session takes ownership of the ERP.
        auto kayit = std::make_shared<TKayitliErp::Durum>();
        auto erp = std::make_unique<TKayitliErp>(kayit);
        // This is a non-owning pointer into the session about to be built; it is valid only until
        // the next kayitliDurum or gomuluDurum call replaces oturum.
        kayitliErp = erp.get();
        oturum = std::make_unique<TErpOturumu>(std::move(erp));
        oturum->ac(demoErpGirisi(*db));
        // A count of zero and an empty number are the reply the transfer's reference query
        // receives, so it sees no earlier document for the order.
        kayit->sorguSatirlari = {{{"ADET", "0"}, {"FATIRS_NO", ""}}};
        // The state is prepared after the session exists, so durum.erp points at this new session
        // and not at a destroyed one.
        durumHazirla(no);
        return kayit;
    }
    void gomuluDurum(qint64 no = Bekleyen)
    {
        // The embedded ERP is built on the same company connection, so its documents land in
        // TBLSIPAMAS and TBLSIPATRA, where the tests count them.
        oturum = std::make_unique<TErpOturumu>(std::make_unique<TGomuluErp>(*db));
        oturum->ac(demoErpGirisi(*db));
        durumHazirla(no);
    }
    void durumHazirla(qint64 no)
    {
        // The state is reset first so that cleared lines, an emptied customer or a focus callback
        // from an earlier case do not carry over.
        durum = TSiparisDetayDurumu{};
        // Refilling from the database picks up the onaylanmis and muhasebe_onay values a case
        // wrote just before.
        siparisDurumuDoldur(*db, no, durum);
        durum.erp = oturum.get();
        // These three values reappear in the expectations: FATIRS_NO and entegre_no take the
        // number, all five header dates take the date, and siparis_yanit takes the reply.
        durum.belgeNo = "W00000000000099";
        durum.tarih = QDate(2026, 12, 13);
        durum.cevap = "Yarın sevk";
    }
    // There is no parent widget, so the waybill opener receives a null pointer.
    TAktarimSonu aktar() { return siparisiAktar(ortam, durum, nullptr); }
    // Only the first cell of the first row is read, as text, which suits COUNT(*) queries and
    // single-field reads alike.
    QString alan(const QString &sql) { return openQuery(*db, sql).cell(0, 0).toString(); }
    QString onay(qint64 no = Bekleyen)
    {
        return alan(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = %1").arg(no));
    }
    int erpBelgeSayisi(qint64 no = Bekleyen)
    {
        // This relies on the header mapping writing the order number into ACIKLAMA, so it counts
        // every ERP document made for this order.
        return alan(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = '%1'").arg(no)).toInt();
    }

    // The directory is declared first so it is destroyed last, after the connection to the file
    // inside it has closed.
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser kullanici;
    TSiparisOrtami ortam;
    // The concurrency test installs its own interaction and puts this one back after its threads
    // finish.
    TKayitliEtkilesim etkilesim;
    // The session is declared after db, so it is destroyed first; an embedded ERP inside it holds
    // a reference to *db.
    std::unique_ptr<TErpOturumu> oturum;
    TKayitliErp *kayitliErp = nullptr;
    TSiparisDetayDurumu durum;
    QStringList irsaliyeler;
};

TEST_F(SiparisAktarim, ChecksComeInOrderAndStopTheTransfer)
{
    struct Durum
    {
        const char *ad;
        bool muhasebeOnayAyari;
        const char *muhasebeOnay;
        bool kalemsiz, belgeNoBos, cariBos, cevapEvet, aktarilmis;
        QString beklenenMesaj;
        TAktarimSonu sonuc;
        bool aktarildi;
    };
    // For example, "accounting first" pairs the setting with muhasebe_onay "H" and is refused with
    // a message. With the setting off, the same "H" goes through to a successful transfer.
    const Durum durumlar[] = {
        {"accounting first", true, "H", false, false, false, true, false,
         "Muhasebe Onayından sonra netsise çevirebilirsiniz....", TAktarimSonu::PencereAcikKalsin, false},
        {"accounting setting off", false, "H", false, false, false, true, false, "", TAktarimSonu::PencereKapansin, true},
        {"accounting cleared", true, "E", false, false, false, true, false, "", TAktarimSonu::PencereKapansin, true},
        {"no lines", false, "H", true, false, false, true, false, "Siparişte Kalem Bilgileri Bulunamadı",
         TAktarimSonu::PencereAcikKalsin, false},
        {"no number: focus only", false, "H", false, true, false, true, false, "", TAktarimSonu::PencereAcikKalsin, false},
        {"no customer", false, "H", false, false, true, true, false, "Sipariş Üst Bilgileri Bulunamadı",
         TAktarimSonu::PencereAcikKalsin, false},
        {"answered no", false, "H", false, false, false, false, false, "", TAktarimSonu::PencereKapansin, false},
        {"no longer waiting", false, "H", false, false, false, true, true,
         "Sipariş sisteme aktarılmış tekrar aktaramazsınız..", TAktarimSonu::PencereKapansin, false},
    };
    for (const Durum &c : durumlar) {
        SCOPED_TRACE(c.ad);
        // The row is updated before kayitliDurum, because that call rereads the header and the
        // checks read these values from it.
        executeSql(*db, "UPDATE tb_siparis SET onaylanmis = :O, muhasebe_onay = :M WHERE siparis_no = :N",
                   {{"O", c.aktarilmis ? "E" : "H"}, {"M", c.muhasebeOnay}, {"N", Bekleyen}});
        auto kayit = kayitliDurum();
        ayar.MuhasebeOnay = c.muhasebeOnayAyari;
        if (c.kalemsiz)
            durum.kalemler.clear();
        if (c.belgeNoBos)
            durum.belgeNo.clear();
        // An empty string, not a removed key, is what must produce "Sipariş Üst Bilgileri
        // Bulunamadı".
        if (c.cariBos)
            durum.baslik["CARI_KODU"] = QString();
        int odak = 0;
        // Only the missing-number case is expected to call this, once, and it shows no message.
        durum.belgeNoOdakla = [&odak] { ++odak; };
        etkilesim.kayitlar.clear();
        etkilesim.cevaplar.clear();
        // A single reply is queued; it answers the confirmation question. "answered no" expects
        // the window to close with nothing written.
        etkilesim.cevapla({c.cevapEvet});
        // Calls made while opening the session are dropped, so the YeniBelge check sees only what
        // this transfer did.
        kayit->cagrilar.clear();

        EXPECT_EQ(aktar(), c.sonuc);
        const QStringList m = etkilesim.mesajlar();
        if (c.aktarildi) {
            EXPECT_EQ(m, QStringList{"Sipariş hatasız bir şekilde Netsis'e aktarıldı..."});
            EXPECT_EQ(onay(), "E");
        } else {
            EXPECT_EQ(m, c.beklenenMesaj.isEmpty() ? QStringList() : QStringList{c.beklenenMesaj});
            EXPECT_TRUE(kayit->cagrilari(TErpIslem::YeniBelge).isEmpty());
            // A refused transfer must leave the waiting flag as the case set it.
            EXPECT_EQ(onay(), c.aktarilmis ? "E" : "H");
        }
        EXPECT_EQ(odak, c.belgeNoBos ? 1 : 0);
    }
}

// The header as written, by case: the note's three parts, the sender, freight, edition flag,
// project code and the chosen representative.
TEST_F(SiparisAktarim, HeaderMapping)
{
    // The 280 characters split into 100, 100 and 80, matching ACIK8, ACIK9 and ACIK10 in the first
    // case.
    const QString not280 = QString(100, 'a') + QString(100, 'b') + QString(80, 'c');
    // This is one character that takes two UTF-16 units. After 99 'a' it would straddle units 100
    // and 101, so the expected ACIK8 holds only the 99 letters.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Durum
    {
        const char *ad;
        QString not_;
        const char *plasiyermi;
        bool nakliye, velkaro, proje, plasiyerDegisir;
        QString acik8, acik9, acik10, acik11, acik14, efatura, proje_, plaKodu;
    };
    // For example, "50 character note, representative" has plasiyermi "E", so ACIK11 takes
    // PLASIYER_KODU "P07" instead of KAYIT_CARIKODU "CARI". Freight adds ACIK14, the velkaro brand
    // sets EFATURA "E", and the project setting adds PROJE_KODU. With IsPlasiyerChange on,
    // PLA_KODU becomes "SECILEN" instead of the card's "KART".
    const Durum durumlar[] = {
        {"280 character note, dealer", not280, "H", false, false, false, false, QString(100, 'a'), QString(100, 'b'),
         QString(80, 'c'), "CARI", "", "", "", "KART"},
        {"50 character note, representative", QString(50, 'x'), "E", true, true, true, false, QString(50, 'x'), "", "",
         "P07", "NAKLİYE YAZILACAK", "E", "PRJ1", "KART"},
        {"chosen representative", "", "H", false, false, false, true, "", "", "", "CARI", "", "", "", "SECILEN"},
        // A character of two units at the cut goes whole into the next field.
        {"emoji at unit 100", QString(99, 'a') + emoji + "b", "H", false, false, false, false, QString(99, 'a'),
         emoji + "b", "", "CARI", "", "", "", "KART"},
    };
    for (const Durum &c : durumlar) {
        SCOPED_TRACE(c.ad);
        // The previous case's transfer marked the order as transferred, so it is set back to
        // waiting before the next attempt.
        executeSql(*db, "UPDATE tb_siparis SET onaylanmis = 'H' WHERE siparis_no = :N", {{"N", Bekleyen}});
        auto kayit = kayitliDurum();
        // These header values are written over the refilled state, so the mapping is checked
        // against known inputs and not against the demo row.
        durum.baslik["SIPARIS_NOT"] = c.not_;
        durum.baslik["PLASIYERMI"] = QString::fromLatin1(c.plasiyermi);
        durum.baslik["PLASIYER_KODU"] = "P07";
        durum.baslik["KAYIT_CARIKODU"] = "CARI";
        durum.baslik["KART_PLASIYER_KODU"] = "KART";
        durum.baslik["ISNAKLIYE"] = c.nakliye ? 1 : 0;
        durum.baslik["SEVKTIPI"] = "KARGO";
        durum.baslik["SEVKFIRMA"] = "Hızlı Kargo";
        durum.secilenPlasiyerKodu = "SECILEN";
        ayarlar->IsPlasiyerChange = c.plasiyerDegisir;
        ayarlar->CompanyBr = c.velkaro ? "velkaro" : "Pirendo";
        ayarlar->ProjeAktif = c.proje;
        ayarlar->ProjeKodu = "PRJ1";
        etkilesim.cevapla({true});
        ASSERT_EQ(aktar(), TAktarimSonu::PencereKapansin);

        ASSERT_EQ(kayit->belgeler.size(), 1);
        const TKayitliErp::Belge &b = kayit->belgeler[0];
        EXPECT_EQ(b.tur, TErpBelgeTuru::Siparis);
        EXPECT_TRUE(b.kaydedildi);
        const TErpAlanlar &h = b.baslik;
        EXPECT_EQ(h.value("FATIRS_NO").toString(), "W00000000000099");
        EXPECT_EQ(h.value("CARI_KODU").toString(), "CARI");
        // All five date fields come from durum.tarih alone.
        for (const char *t : {"TARIH", "SIPARIS_TEST", "FIYATTARIHI", "TESLIMTARIHI", "KOSULTARIHI"})
            EXPECT_EQ(h.value(t).toDate(), QDate(2026, 12, 13)) << t;
        EXPECT_EQ(h.value("ACIKLAMA").toString(), QString::number(Bekleyen));
        EXPECT_EQ(h.value("ACIK3").toString(), "KARGO");
        EXPECT_EQ(h.value("ACIK4").toString(), "Hızlı Kargo");
        EXPECT_EQ(h.value("ACIK8").toString(), c.acik8);
        EXPECT_EQ(h.value("ACIK9").toString(), c.acik9);
        EXPECT_EQ(h.value("ACIK10").toString(), c.acik10);
        EXPECT_EQ(h.value("ACIK11").toString(), c.acik11);
        EXPECT_EQ(h.value("ACIK14").toString(), c.acik14);
        EXPECT_EQ(h.contains("ACIK14"), c.nakliye);
        EXPECT_EQ(h.value("EFATURA").toString(), c.efatura);
        EXPECT_EQ(h.contains("PROJE_KODU"), c.proje);
        EXPECT_EQ(h.value("PROJE_KODU").toString(), c.proje_);
        EXPECT_EQ(h.value("PLA_KODU").toString(), c.plaKodu);
        // The option set, the reply and the number read back into the order.
        EXPECT_EQ(kayit->cagrilari(TErpIslem::BelgeSecenegi).value(0).degerler.mid(1), (QVariantList{0, false}));
        // After the transfer the order row must hold, joined by '|': transferred, integrated, the
        // document number, the user code and the reply.
        EXPECT_EQ(alan("SELECT CONCAT(onaylanmis, '|', entegre, '|', entegre_no, '|', aktaran, '|', siparis_yanit) "
                       "FROM tb_siparis WHERE siparis_no = 1001"),
                  "E|E|W00000000000099|OFIS|Yarın sevk");
    }
}

// Lines: the "_K" cut, quantities, rates and prices from the order as it stands (the sixth rate
// carrying the rest of the chain), the condition fields from the ERP's condition-aware line.
TEST_F(SiparisAktarim, LineMappingWithAndWithoutConditions)
{
    // Conditions are applied only when both the parameter (KosuluygulamasiVarMi) and the
    // customer's card (ISKOSUL) allow them, as the three cases show.
    struct Durum
    {
        const char *ad;
        bool parametre, kartKosullu, kosullu;
    };
    const Durum durumlar[] = {
        {"both", true, true, true},
        {"branch without conditions", false, true, false},
        {"customer without condition", true, false, false},
    };
    // The lines as the order holds them: a "_K" code, a note, a third, seventh and extra discount.
    executeSql(*db, "UPDATE tb_siparisdetay SET stok_kodu = 'ABC_K12' WHERE siparis_no = :N AND SIRA = 1", {{"N", Bekleyen}});
    // The second line gets a note and discounts. isk3 is copied straight to ISK3, while isk6, isk7
    // and cep_isk fold into ISK6.
    executeSql(*db,
               "UPDATE tb_siparisdetay SET sp_not = 'Mavi olsun', isk3 = 2.5, isk6 = 1, isk7 = 3, cep_isk = 5 "
               "WHERE siparis_no = :N AND SIRA = 2",
               {{"N", Bekleyen}});
    // The expectations read from this snapshot, taken once after the line updates and before any
    // case runs.
    const TRecordSet satirlar = openQuery(*db, "SELECT * FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY SIRA", {{"N", Bekleyen}});
    for (const Durum &c : durumlar) {
        SCOPED_TRACE(c.ad);
        executeSql(*db, "UPDATE tb_siparis SET onaylanmis = 'H' WHERE siparis_no = :N", {{"N", Bekleyen}});
        auto kayit = kayitliDurum();
        durum.KosuluygulamasiVarMi = c.parametre;
        durum.baslik["ISKOSUL"] = c.kartKosullu;
        // A customer multiplier of 1.5 is set, yet LISTE_FIAT is expected to equal brutfiyat,
        // which shows the multiplier is not applied a second time.
        durum.baslik["CARICARPAN"] = 1.5;
        // Both computed-line tables carry different prices, yet STHAR_NF and LISTE_FIAT must still
        // come from the order. Only KOSULKODU and KOSUL_ISK (7) may come from the condition-aware
        // line, and nothing comes from the plain one.
        auto &betik = c.kosullu ? kayit->kosulluHesaplananlar : kayit->hesaplananlar;
        for (int i = 0; i < 3; ++i)
            betik[i] = TErpAlanlar{{"STHAR_NF", 10.0 + i}, {"LISTE_FIAT", 100.0 + i}, {"KOSULKODU", "K1"}, {"KOSUL_ISK", 7.0}};
        etkilesim.cevapla({true});
        ASSERT_EQ(aktar(), TAktarimSonu::PencereKapansin);

        ASSERT_EQ(kayit->belgeler.size(), 1);
        const TKayitliErp::Belge &b = kayit->belgeler[0];
        EXPECT_EQ(b.kosullarUygulandi, c.kosullu);
        // The ERP's computed line is asked for only for the condition it met.
        const auto hesap = kayit->cagrilari(TErpIslem::HesaplanmisKalem);
        ASSERT_EQ(hesap.size(), c.kosullu ? 3 : 0);
        ASSERT_EQ(b.kalemler.size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const TErpAlanlar &k = b.kalemler[i];
            // This reads column alan of row i of the snapshot as a number.
            auto sayi = [&](const char *alan) { return satirlar.cell(i, satirlar.fieldIndex(alan)).toDouble(); };
            if (c.kosullu)
                EXPECT_EQ(hesap[i].degerler, (QVariantList{0, i, true}));
            // The first line's code "ABC_K12" is cut at "_K" to "ABC". The other codes pass
            // through unchanged.
            EXPECT_EQ(k.value("STOK_KODU").toString(),
                      i == 0 ? QString("ABC") : satirlar.cell(i, satirlar.fieldIndex("stok_kodu")).toString());
            EXPECT_EQ(k.value("STHAR_GCMIK").toDouble(), sayi("miktar"));
            EXPECT_EQ(k.value("DEPO_KODU").toInt(), 3);
            // The order's own net price, and the list price without a second multiplier.
            EXPECT_EQ(k.value("STHAR_NF").toDouble(), sayi("netfiyat"));
            EXPECT_EQ(k.value("STHAR_DOVFIAT").toDouble(), sayi("netfiyat"));
            EXPECT_EQ(k.value("LISTE_FIAT").toDouble(), sayi("brutfiyat"));
            EXPECT_EQ(k.value("STHAR_KDV").toDouble(), sayi("kdv_orani"));
            for (int r = 1; r <= 5; ++r)
                EXPECT_EQ(k.value(QStringLiteral("ISK%1").arg(r)).toDouble(), sayi(QStringLiteral("isk%1").arg(r).toLatin1()));
            // The sixth rate carries the sixth, the seventh and the extra discount.
            const double kalan = (1 - sayi("isk6") / 100) * (1 - sayi("isk7") / 100) * (1 - sayi("cep_isk") / 100);
            EXPECT_NEAR(k.value("ISK6").toDouble(), (1 - kalan) * 100, 1e-9);
            EXPECT_EQ(k.value("STHAR_BF").toDouble(), sayi("brutfiyat"));
            EXPECT_EQ(k.value("ACIKLAMA").toString(), satirlar.cell(i, satirlar.fieldIndex("sp_not")).toString());
            EXPECT_EQ(k.contains("KOSULKODU"), c.kosullu);
            EXPECT_EQ(k.value("KOSUL_ISK").toDouble(), c.kosullu ? 7.0 : 0.0);
            EXPECT_FALSE(k.contains("PROJE_KODU"));
        }
        // Second line: 3 % seventh and 5 % extra on top of a 1 % sixth.
        EXPECT_NEAR(b.kalemler[1].value("ISK6").toDouble(), 100 * (1 - 0.99 * 0.97 * 0.95), 1e-9);
    }
}

// A failing ERP operation anywhere in the transfer: the ERP's message, the order still waiting,
// no saved document, the window open.
TEST_F(SiparisAktarim, AFailingErpOperationLeavesTheOrderWaiting)
{
    // Each pair names an ERP operation and which of its calls fails, so later steps are reached as
    // well. For example, BaslikYaz 9 fails a header write after eight have succeeded, and
    // HesaplanmisKalem 3 fails the third line's computed line.
    const std::pair<TErpIslem, int> adimlar[] = {
        {TErpIslem::SorguAc, 1},    {TErpIslem::SorguAlani, 1},       {TErpIslem::YeniBelge, 1},
        {TErpIslem::BelgeSecenegi, 1}, {TErpIslem::BaslikYaz, 1},     {TErpIslem::BaslikYaz, 9},
        {TErpIslem::FiyatKosullari, 1}, {TErpIslem::YeniKalem, 2},    {TErpIslem::KalemYaz, 1},
        {TErpIslem::KalemYaz, 20},  {TErpIslem::HesaplanmisKalem, 3}, {TErpIslem::Kaydet, 1},
        {TErpIslem::BaslikOku, 1},
    };
    for (const auto &[islem, kacinci] : adimlar) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 #%2").arg(erpIslemAdi(islem)).arg(kacinci)));
        auto kayit = kayitliDurum();
        // With conditions, so the condition-aware line is asked for too.
        durum.KosuluygulamasiVarMi = true;
        durum.baslik["ISKOSUL"] = true;
        kayitliErp->hataVer(islem, "Cari kilitli", kacinci);
        etkilesim.kayitlar.clear();
        etkilesim.cevapla({true});
        EXPECT_EQ(aktar(), TAktarimSonu::PencereAcikKalsin);
        EXPECT_EQ(etkilesim.mesajlar(), QStringList{"Netsis Uyari Mesajı: Cari kilitli"});
        EXPECT_EQ(onay(), "H");
        EXPECT_EQ(alan("SELECT entegre_no FROM tb_siparis WHERE siparis_no = 1001"), "");
        // A failing header read-back is not checked for the saved flag, but even then the order
        // must stay waiting with no entegre_no.
        if (islem != TErpIslem::BaslikOku)
            for (const auto &b : kayit->belgeler)
                EXPECT_FALSE(b.kaydedildi);
    }
}

// The embedded ERP writes the document and the order update in one transaction: a database
// failure after the ERP save leaves neither, and the next attempt writes exactly one document.
TEST_F(SiparisAktarim, EmbeddedErpDocumentAndOrderUpdateCommitTogether)
{
    // The trigger aborts every update of entegre_no with the text "disk dolu", so the order update
    // fails after the ERP has saved its document.
    executeSql(*db, "CREATE TRIGGER TR_TEST_AKTARIM BEFORE UPDATE OF entegre_no ON tb_siparis "
                    "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    gomuluDurum();
    etkilesim.cevapla({true});
    EXPECT_EQ(aktar(), TAktarimSonu::PencereAcikKalsin);
    ASSERT_EQ(etkilesim.mesajlar().size(), 1);
    EXPECT_TRUE(etkilesim.mesajlar()[0].startsWith("Netsis Uyari Mesajı: disk dolu")) << etkilesim.mesajlar()[0].toStdString();
    EXPECT_EQ(onay(), "H");
    // Neither the ERP header nor any of its lines under the document number may remain, so the
    // whole write was rolled back together.
    EXPECT_EQ(erpBelgeSayisi(), 0);
    EXPECT_EQ(alan("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = 'W00000000000099'"), "0");

    // With the trigger gone, the same state is transferred again. One header must appear, with one
    // ERP line per order line.
    executeSql(*db, "DROP TRIGGER TR_TEST_AKTARIM");
    etkilesim.kayitlar.clear();
    etkilesim.cevapla({true});
    EXPECT_EQ(aktar(), TAktarimSonu::PencereKapansin);
    EXPECT_EQ(onay(), "E");
    EXPECT_EQ(erpBelgeSayisi(), 1);
    EXPECT_EQ(alan("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = 'W00000000000099'"),
              QString::number(durum.kalemler.size()));
    EXPECT_EQ(alan("SELECT entegre_no FROM tb_siparis WHERE siparis_no = 1001"), "W00000000000099");
}

// An ERP document that already carries the order's reference (its order update was lost) is
// never followed by a second one; the order stays waiting for someone to look at it.
TEST_F(SiparisAktarim, AnExistingErpDocumentForTheOrderIsNeverWrittenAgain)
{
    {
        SCOPED_TRACE("recording ERP");
        auto kayit = kayitliDurum();
        // The reference check now reports one document, number W00000000000042. The transfer must
        // be refused with a message naming that number, and no new document may start.
        kayit->sorguSatirlari = {{{"ADET", "1"}, {"FATIRS_NO", "W00000000000042"}}};
        etkilesim.cevapla({true});
        EXPECT_EQ(aktar(), TAktarimSonu::PencereAcikKalsin);
        const QStringList m = etkilesim.mesajlar();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith("Netsis Uyari Mesajı: Bu sipariş Netsis'e W00000000000042 numarası ile aktarılmış"))
            << m[0].toStdString();
        EXPECT_TRUE(kayit->cagrilari(TErpIslem::YeniBelge).isEmpty());
        // The first query's second argument is its parameter map. The check looks documents up by
        // the order number in ACIKLAMA.
        const QVariantMap p = kayit->cagrilari(TErpIslem::SorguAc).value(0).degerler.value(1).toMap();
        EXPECT_EQ(p.value("ACIKLAMA").toString(), "1001");
    }
    {
        SCOPED_TRACE("embedded ERP");
        // The inserted row stands for a document already written for order 1001 whose order update
        // never happened. The count must stay at this single row.
        executeSql(*db, "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, ACIKLAMA) "
                        "SELECT '6', 'W00000000000042', cari_kodu, '1001' FROM tb_siparis WHERE siparis_no = 1001");
        gomuluDurum();
        etkilesim.kayitlar.clear();
        etkilesim.cevapla({true});
        EXPECT_EQ(aktar(), TAktarimSonu::PencereAcikKalsin);
        EXPECT_EQ(erpBelgeSayisi(), 1);
        EXPECT_EQ(onay(), "H");
    }
}

// Print and the waybill question after a transfer.
TEST_F(SiparisAktarim, PrintAndWaybillQuestion)
{
    struct Durum
    {
        const char *ad;
        bool basim, baskiHatasi, irsaliyeAyari, irsaliyeCevabi;
        QStringList mesajlar;
        TAktarimSonu sonuc;
        bool irsaliyeAcildi;
    };
    // The success message is expected first even when printing then fails.
    const QString tamam = "Sipariş hatasız bir şekilde Netsis'e aktarıldı...";
    const Durum durumlar[] = {
        {"print, waybill yes", true, false, true, true, {tamam}, TAktarimSonu::PencereKapansin, true},
        {"no print, waybill no", false, false, true, false, {tamam}, TAktarimSonu::PencereKapansin, false},
        {"waybill setting off", false, false, false, true, {tamam}, TAktarimSonu::PencereKapansin, false},
        {"print fails", true, true, true, true, {tamam, "Sipariş Basılamadı. Hata mesaji: Yazıcı yok"},
         TAktarimSonu::PencereAcikKalsin, false},
    };
    for (const Durum &c : durumlar) {
        SCOPED_TRACE(c.ad);
        executeSql(*db, "UPDATE tb_siparis SET onaylanmis = 'H' WHERE siparis_no = :N", {{"N", Bekleyen}});
        auto kayit = kayitliDurum();
        durum.basim = c.basim;
        ayarlar->IsIrsaliye = c.irsaliyeAyari;
        if (c.baskiHatasi)
            kayitliErp->hataVer(TErpIslem::Yazdir, "Yazıcı yok");
        etkilesim.kayitlar.clear();
        irsaliyeler.clear();
        // The first reply confirms the transfer and the second answers the waybill question, if it
        // is asked.
        etkilesim.cevapla({true, c.irsaliyeCevabi});
        EXPECT_EQ(aktar(), c.sonuc);
        EXPECT_EQ(etkilesim.mesajlar(), c.mesajlar);
        // Every case expects the order marked as transferred, including a failed print, so
        // printing comes after the order is written.
        EXPECT_EQ(onay(), "E");
        const auto baski = kayit->cagrilari(TErpIslem::Yazdir);
        EXPECT_EQ(baski.size(), c.basim ? 1 : 0);
        if (c.basim)
            EXPECT_EQ(baski[0].degerler, (QVariantList{7, "W00000000000099", durum.baslik.value("KAYIT_CARIKODU")}));
        // The waybill question is asked only when its setting is on and the print did not fail.
        // Otherwise only the confirmation is asked.
        EXPECT_EQ(etkilesim.sorular().size(), c.irsaliyeAyari && !c.baskiHatasi ? 2 : 1);
        // The opener receives the header's KAYIT_CARIKODU, and only after a yes to the waybill
        // question.
        EXPECT_EQ(irsaliyeler, c.irsaliyeAcildi ? QStringList{durum.baslik.value("KAYIT_CARIKODU").toString()} : QStringList());
    }
}

// Two office users transfer the same order at the same moment, each on his own connection and
// ERP session: exactly one ERP document, the other user is refused.
class EsZamanliEtkilesim : public TEtkilesim
{
public:
    // Both transfer threads report through this one object, so the message list is guarded by a
    // mutex.
    QMutex kilit;
    QStringList mesajlar;
    void mesaj(const QString &t, int) override
    {
        QMutexLocker l(&kilit);
        mesajlar << t;
    }
    // Only questions beginning "Sipariş Netsis'e" get a yes, so the transfer confirmation is
    // accepted and any other question is declined.
    bool sorgu(const QString &t) override { return t.startsWith("Sipariş Netsis'e"); }
    void sistemHatasi(const QString &, const QString &) override {}
    bool programBaslat(const QString &, const QStringList &) override { return false; }
    QString dosyaKaydet(const QString &, const QString &, const QString &) override { return {}; }
    bool adresAc(const QString &) override { return false; }
    void raporOnizle(const TRapor &) override {}
    bool yaziciSec(QPrinter &, int) override { return false; }
};

TEST_F(SiparisAktarim, TwoUsersAtOnceWriteOneDocument)
{
    EsZamanliEtkilesim e;
    // The interaction is installed for the whole process, so both threads report into e until the
    // fixture's one is restored.
    TEtkilesim::kur(&e);
    const QString dosya = dir.filePath("s.db");
    // Each thread prepares its own state, then waits here until both are ready, so the two
    // transfers start together.
    std::latch basla(2);
    auto kullaniciIsi = [&](int i) {
        // Each thread has its own connection and embedded ERP session on the same database file,
        // as two office users would.
        auto c = CompanyDb::openEmbedded(dosya);
        TErpOturumu o(std::make_unique<TGomuluErp>(*c));
        o.ac(demoErpGirisi(*c));
        TSiparisDetayDurumu d;
        siparisDurumuDoldur(*c, Bekleyen, d);
        d.erp = &o;
        // The document numbers differ per thread (W00000000000100 and W00000000000101), so the
        // final check can tell that entegre_no matches the one document that was written.
        d.belgeNo = QStringLiteral("W0000000000010%1").arg(i);
        d.tarih = QDate(2026, 12, 13);
        TSiparisOrtami ort{c.get(), &kullanici, ayarlar.get(), &ayar};
        basla.arrive_and_wait();
        siparisiAktar(ort, d, nullptr);
    };
    std::thread a(kullaniciIsi, 0), b(kullaniciIsi, 1);
    a.join(), b.join();
    TEtkilesim::kur(&etkilesim);

    EXPECT_EQ(erpBelgeSayisi(), 1);
    EXPECT_EQ(onay(), "E");
    EXPECT_EQ(e.mesajlar.count("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), 1) << e.mesajlar.join('\n').toStdString();
    // Two messages in all means one success and one refusal, with no other reports from either
    // thread.
    EXPECT_EQ(e.mesajlar.size(), 2);
    EXPECT_EQ(alan("SELECT entegre_no FROM tb_siparis WHERE siparis_no = 1001"),
              alan("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE ACIKLAMA = '1001'"));
}

} // namespace
