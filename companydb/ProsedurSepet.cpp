// Basket, order saving, shipping methods and watch list of the embedded company database:
// ap_Sepet, ap_SepetDelete, ap_SiparisKaydet, ap_SevkTipleriNew, ap_TakipListesi,
// ap_TakipListesiTum.
//
// Prices are the search's: the customer's list price and discount chain come from VW_SATIS, the
// view that states the rule ap_Liste applies, and the net price multiplies the chain in the same
// order; the row's extra discount (cep_isk) comes last.
//
// Rounding: unit prices stay unrounded, as in the search grid. Line amounts are rounded to cents
// (halves away from zero) one by one: tutar = list price x quantity, NETTOPLAM = net price x
// quantity, kdv_tutar = NETTOPLAM x VAT rate, KDVLINETTOPLAM = NETTOPLAM + kdv_tutar. The totals
// are sums of these rounded amounts over the ticked rows, so BRUTTUTAR - TOPLAMISK + KDV equals
// the sum of KDVLINETTOPLAM of the ticked rows to the cent, and an order's header and lines carry
// the same figures.
#include "companydb/ProcedureHost.h"
#include "companydb/Prosedurler.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/MetinSiniri.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QHash>
#include "companydb/SqliteKomut.h"
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Reads a customer's basket straight through the SQLite handle, prices each row with the Tutar
// helpers and marks its equivalents. It then returns the grid with totals, deletes the rows in
// scope, or turns the ticked rows into an order. sepetiOku is the path all three share: one UNION
// query yields the priced rows and the rows whose card or customer is gone, TMuadiller answers per
// row, and totals are summed over ticked priced rows. siparisKaydet reads the basket, takes a
// number from siparisNumarasi and writes the header. It then inserts each detail line and deletes
// its basket row, and finally copies the header and lines into tb_siparis_temp. Islem is the error
// label of every statement here.
const QString Islem = QStringLiteral("Sepet");

// Fixes the operation label given to TSqliteKomut to Islem, so each statement in this file reports
// its errors under the basket's label.
class TKomut : public TSqliteKomut
{
public:
    TKomut(sqlite3 *db, const char *sql) : TSqliteKomut(db, sql, Islem) {}
};

// A null handle means the connection is not the embedded SQLite database; the code throws here
// instead of preparing statements on a null handle.
sqlite3 *tutamak(TConnection &c)
{
    sqlite3 *db = c.sqliteHandle();
    if (!db)
        throw TDbError(Islem, QString(), QStringLiteral("Yalnız gömülü şirket veritabanında çalışır."));
    return db;
}

// Cents, halves away from zero: the one money rule of the program.
double kurus(double v) { return Tutar::kurus(v); }

// Which basket rows a call covers: all rows of the customer, or only those this user wrote at
// this terminal.
struct TKapsam
{
    // Bound as ?1, ?2 and ?3 of SEPET_KAPSAMI.
    QString cari, plasiyermi, plasiyerKodu;
    qint64 terminal = 0;
    // True widens the scope to every row of the customer, whoever wrote it and at whichever
    // terminal.
    bool tumu = false;
};

// Text values are trimmed, so trailing spaces from the client do not make rows miss the scope.
TKapsam kapsam(const TProcArgs &a)
{
    return {a.text(QStringLiteral("CARIKOD")).trimmed(), a.text(QStringLiteral("PLASIYERMI")).trimmed(),
            a.text(QStringLiteral("PLASIYERKODU")).trimmed(), a.integer(QStringLiteral("TERMINALNO")),
            a.flag(QStringLiteral("TUMU"))};
}

// A macro so that it joins the adjacent string literals at compile time. The same numbered
// parameters serve both halves of the UNION in sepetiOku and the DELETE, and one kapsamBagla call
// binds them all. ?5 nonzero leaves only the customer filter.
#define SEPET_KAPSAMI                                                                                                  \
    "B.cari_kodu = ?1 AND (?5 <> 0 OR (B.plasiyermi = ?2 AND B.plasiyer_kodu = ?3 AND B.terminal_no = ?4))"

void kapsamBagla(TKomut &k, const TKapsam &s)
{
    // The bool is bound as 1 or 0, because ?5 is compared with the integer 0.
    k.bagla(1, s.cari).bagla(2, s.plasiyermi).bagla(3, s.plasiyerKodu).bagla(4, s.terminal).bagla(5, s.tumu ? 1 : 0);
}

// One basket row as read by sepetiOku, followed by the amounts computed from it.
struct TSepetSatiri
{
    // The tb_sepet key; an order deletes its basket row by this value.
    qint64 inckeyno = 0;
    // sp_onay nonzero; only ticked rows enter the totals and an order.
    bool onay = false;
    QString stokKodu, stokAdi, spNot, kayitId, ureticiKodu, marka, olcuBr1, muadilKod, plasiyermi, plasiyerKodu;
    std::array<QString, 3> durum;
    std::array<double, 3> bakiye{};
    QVariant kayitZamani;
    // cepIsk is the row's extra discount, applied after the seven-step chain.
    double miktar = 0, liste = 0, cepIsk = 0, kdvOrani = 0;
    // ORAN1 to ORAN7 from VW_SATIS, in the order they are applied.
    std::array<double, 7> oran{};
    // muadil takes the values 0, 1 or 2 of TMuadiller::isaret.
    int kampanya = 0, muadil = 0;
    qint64 terminal = 0;
    // The stock card (or the customer's price for it) no longer exists: shown, never priced
    // or ordered, so it can be seen and deleted with its log row.
    bool stokYok = false;
    // Computed.
    double net = 0, kdvliNet = 0, tutar = 0, netToplam = 0, cepIskTutar = 0, kdvTutar = 0, kdvliNetToplam = 0;
};

struct TSepet
{
    // Rows in inckeyno order, including unticked rows and rows whose card is gone.
    std::vector<TSepetSatiri> satirlar;
    // Over the ticked rows only.
    double brut = 0, toplamIsk = 0, satirIsk = 0, kdv = 0;
};

// Family key of the equivalents, as the search forms it: the item's own group, else its code
// without the maker letter.
QString aileAnahtari(const QString &muadilGrup, const QString &kod)
{
    // A group set on the card takes precedence over the code-derived key.
    if (!muadilGrup.isEmpty())
        return muadilGrup;
    // The key is cut at the last dash, e.g. "ABC-12-X" gives "ABC-12"; no dash (-1) or a leading
    // dash (0) keeps the whole code.
    const int p = kod.lastIndexOf(QLatin1Char('-'));
    return p <= 0 ? kod : kod.left(p);
}

// Equivalents marker of the search: 0 the item has no equivalent, 1 one is in stock, 2 none of
// them is. A member of an equivalents group has the group (its key) as family.
class TMuadiller
{
public:
    // Prepares four statements once and reuses them for every row. m_kod's range matches codes
    // that start with the key followed by '-', because '.' sorts right after '-'. Both m_grup and
    // m_kod exclude items that are in a detail group. m_uyeler keeps a member only under its
    // lowest muadil_id, so an item in several groups is counted once.
    explicit TMuadiller(sqlite3 *db)
        : m_grup(db, "SELECT STOK_KODU, MUADIL_GRUP, STOK_BAKIYE FROM TB_STOKSABIT "
                     "WHERE MUADIL_GRUP = ?1 AND MUADIL_GRUP <> '' "
                     "AND NOT EXISTS (SELECT 1 FROM tb_muadil_urundetay D WHERE D.stok_kodu = TB_STOKSABIT.STOK_KODU)"),
          m_kod(db, "SELECT STOK_KODU, MUADIL_GRUP, STOK_BAKIYE FROM TB_STOKSABIT "
                    "WHERE (STOK_KODU = ?1 OR (STOK_KODU >= ?1 || '-' AND STOK_KODU < ?1 || '.')) AND MUADIL_GRUP = '' "
                    "AND NOT EXISTS (SELECT 1 FROM tb_muadil_urundetay D WHERE D.stok_kodu = TB_STOKSABIT.STOK_KODU)"),
          m_uyelik(db, "SELECT MIN(muadil_id) FROM tb_muadil_urundetay WHERE stok_kodu = ?1"),
          m_uyeler(db, "SELECT D.stok_kodu, S.STOK_BAKIYE FROM tb_muadil_urundetay D "
                       "JOIN TB_STOKSABIT S ON S.STOK_KODU = D.stok_kodu WHERE D.muadil_id = ?1 "
                       "AND D.muadil_id = (SELECT MIN(E.muadil_id) FROM tb_muadil_urundetay E WHERE E.stok_kodu = D.stok_kodu)")
    {
    }

    // The item's family: its group's key, else the search's rule.
    QString aile(const QString &muadilGrup, const QString &kod, bool &grup)
    {
        // The statement is reused for each row, so it is reset before new values are bound.
        m_uyelik.sifirla();
        m_uyelik.bagla(1, kod);
        // MIN over no rows still returns one row holding NULL, so a missing membership is detected
        // by the null check, not by adim().
        grup = m_uyelik.adim() && !m_uyelik.bos(0);
        // In the detail-group case the family is the numeric muadil_id rendered as text.
        return grup ? QString::number(m_uyelik.tam(0)) : aileAnahtari(muadilGrup, kod);
    }

    // Counts the family's other members and how many of them have a positive balance.
    int isaret(const QString &aile, const QString &kod, bool grup)
    {
        int digerleri = 0, stokta = 0;
        if (grup) {
            m_uyeler.sifirla();
            // In the group case the family text is the muadil_id that aile() produced, turned back
            // into an integer.
            m_uyeler.bagla(1, aile.toLongLong());
            while (m_uyeler.adim()) {
                if (m_uyeler.metin(0).compare(kod, Qt::CaseInsensitive) == 0)
                    continue;
                ++digerleri;
                if (m_uyeler.sayi(1) > 0)
                    ++stokta;
            }
            // E.g. two other members with balances 0 and 3 give stokta 1 and the result 1; with no
            // other members the result is 0.
            return digerleri == 0 ? 0 : stokta > 0 ? 1 : 2;
        }
        // m_grup requires a non-empty MUADIL_GRUP and m_kod an empty one, so no item is counted by
        // both.
        for (TKomut *k : {&m_grup, &m_kod}) {
            k->sifirla();
            k->bagla(1, aile);
            while (k->adim()) {
                const QString uye = k->metin(0);
                // The prefix range can also catch deeper codes. For key "ABC", "ABC-1-X" matches,
                // but its own key is "ABC-1", so it is skipped.
                if (uye == kod || aileAnahtari(k->metin(1), uye) != aile)
                    continue;
                ++digerleri;
                if (k->sayi(2) > 0)
                    ++stokta;
            }
        }
        return digerleri == 0 ? 0 : stokta > 0 ? 1 : 2;
    }

private:
    TKomut m_grup, m_kod, m_uyelik, m_uyeler;
};

TSepet sepetiOku(sqlite3 *db, const TKapsam &s)
{
    // Column positions are read by index below, so the SELECT order and the reads must change
    // together. The second half fills the same 33 columns with placeholders and STOK_YOK 1. ORDER
    // BY 1 sorts both halves by inckeyno.
    TKomut k(db,
             "SELECT B.inckeyno, B.sp_onay, B.stok_kodu, S.STOK_ADI, B.sp_not, B.kayit_id, S.URETICI_KODU, "
             "B.kayit_zamani, S.MARKA, B.miktar, S.STOK_DURUM, S.STOK_DURUM1, S.STOK_DURUM2, S.STOK_BAKIYE, "
             "S.STOK_BAKIYE1, S.STOK_BAKIYE2, S.OLCU_BR1, V.LISTE_FIAT, V.ORAN1, V.ORAN2, V.ORAN3, V.ORAN4, V.ORAN5, "
             "V.ORAN6, V.ORAN7, B.cep_isk, S.KDV_ORANI, S.KAMPANYA, S.MUADIL_GRUP, B.plasiyermi, B.plasiyer_kodu, "
             "B.terminal_no, 0 AS STOK_YOK "
             "FROM tb_sepet B "
             "JOIN TB_STOKSABIT S ON S.STOK_KODU = B.stok_kodu "
             "JOIN VW_SATIS V ON V.STOK_KODU = B.stok_kodu AND V.CARI_KOD = B.cari_kodu "
             "WHERE " SEPET_KAPSAMI " "
             // Rows whose item has no price for the customer (VW_SATIS pairs every card with
             // every customer, so: the card or the customer is gone).
             "UNION ALL "
             "SELECT B.inckeyno, B.sp_onay, B.stok_kodu, '', B.sp_not, B.kayit_id, '', B.kayit_zamani, '', B.miktar, "
             "'5YOK', '', '', 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, B.cep_isk, 0, 0, '', B.plasiyermi, "
             "B.plasiyer_kodu, B.terminal_no, 1 "
             "FROM tb_sepet B "
             "WHERE " SEPET_KAPSAMI " AND (NOT EXISTS (SELECT 1 FROM TB_STOKSABIT S WHERE S.STOK_KODU = B.stok_kodu) "
             "OR NOT EXISTS (SELECT 1 FROM TB_CARISABIT C WHERE C.CARI_KOD = B.cari_kodu)) "
             "ORDER BY 1");
    // One binding covers the parameters of both UNION halves.
    kapsamBagla(k, s);
    // Prepared once per read and shared by all rows.
    TMuadiller muadiller(db);
    TSepet sepet;
    while (k.adim()) {
        TSepetSatiri r;
        r.inckeyno = k.tam(0);
        r.onay = k.tam(1) != 0;
        r.stokKodu = k.metin(2);
        r.stokAdi = k.metin(3);
        r.spNot = k.metin(4);
        r.kayitId = k.metin(5);
        r.ureticiKodu = k.metin(6);
        r.kayitZamani = k.zaman(7);
        r.marka = k.metin(8);
        r.miktar = k.sayi(9);
        for (int i = 0; i < 3; ++i) {
            r.durum[std::size_t(i)] = k.metin(10 + i);
            r.bakiye[std::size_t(i)] = k.sayi(13 + i);
        }
        r.olcuBr1 = k.metin(16);
        r.liste = k.sayi(17);
        for (int i = 0; i < 7; ++i)
            r.oran[std::size_t(i)] = k.sayi(18 + i);
        r.cepIsk = k.sayi(25);
        r.kdvOrani = k.sayi(26);
        r.kampanya = int(k.tam(27));
        bool grup = false;
        const QString aile = muadiller.aile(k.metin(28), r.stokKodu, grup);
        r.plasiyermi = k.metin(29);
        r.plasiyerKodu = k.metin(30);
        r.terminal = k.tam(31);
        r.stokYok = k.tam(32) != 0;
        // The second half returns an empty name, so a fixed text is shown in its place.
        if (r.stokYok)
            r.stokAdi = QStringLiteral("Stok kartı bulunamadı");

        r.muadil = r.stokYok ? 0 : muadiller.isaret(aile, r.stokKodu, grup);
        if (r.muadil)
            r.muadilKod = aile;

        // zincir applies the discount chain without cep_isk; it is needed only to separate the
        // row's extra discount below.
        const double zincir = Tutar::netFiyat(r.liste, r.oran, 0); // same order of factors as the search
        r.net = Tutar::netFiyat(r.liste, r.oran, r.cepIsk);
        r.kdvliNet = r.net * (1 + r.kdvOrani / 100);
        const Tutar::TSatirTutari t = Tutar::satir(r.liste, r.net, r.miktar, r.kdvOrani);
        r.tutar = t.tutar;
        r.netToplam = t.netToplam;
        // The chain-only line amount is rounded, then netToplam is taken off it. E.g. zincir 90
        // and quantity 3 give 270.00, and a netToplam of 243.00 leaves 27.00.
        r.cepIskTutar = kurus(kurus(zincir * r.miktar) - r.netToplam);
        r.kdvTutar = t.kdvTutar;
        r.kdvliNetToplam = t.kdvliNetToplam;

        // Unticked rows and rows without a card are still listed, but they add nothing to the
        // totals.
        if (r.onay && !r.stokYok) {
            sepet.brut += r.tutar;
            // toplamIsk holds the chain discount and cep_isk together, as list amount minus net
            // amount.
            sepet.toplamIsk += r.tutar - r.netToplam;
            sepet.satirIsk += r.cepIskTutar;
            sepet.kdv += r.kdvTutar;
        }
        sepet.satirlar.push_back(std::move(r));
    }
    // The terms are already rounded to cents; rounding the sums again removes drift from
    // floating-point addition.
    sepet.brut = kurus(sepet.brut);
    sepet.toplamIsk = kurus(sepet.toplamIsk);
    sepet.satirIsk = kurus(sepet.satirIsk);
    sepet.kdv = kurus(sepet.kdv);
    return sepet;
}

TProcedureResult sepetListesi(TConnection &c, const TProcArgs &a)
{
    const TSepet sepet = sepetiOku(tutamak(c), kapsam(a));
    static const QStringList alanlar = {
        "sp_onay",      "stok_kodu",    "STOK_ADI",     "sp_not",        "sepet_kayit",
        "uretici_kodu", "kayit_zamani", "marka",        "muadil",        "miktar",
        "stok_durum",   "stok_durum1",  "stok_durum2",  "STOK_BAKIYE",   "STOK_BAKIYE1",
        "STOK_BAKIYE2", "olcu_br1",     "Liste_fiat",   "ORAN1",         "ORAN2",
        "ORAN3",        "ORAN4",        "ORAN5",        "ORAN6",         "ORAN7",
        "cep_isk",      "NETMALIYET",   "KDVNETMALIYET", "NETTOPLAM",    "KDVLINETTOPLAM",
        "KAMPANYA",     "muadil_kod",   "INCKEYNO",     "tutar",         "iskonto_yapilmis_tutar",
        "kdv_tutar",    "KDV_ORANI",    "plasiyermi",   "plasiyer_kodu", "terminal_no",
        "STOK_YOK"};
    TRecordSet::Builder b(alanlar);
    // The builder is given the index of kayit_zamani, located by name so that reordering alanlar
    // keeps it right.
    b.setDateText(int(alanlar.indexOf(QStringLiteral("kayit_zamani"))));
    b.reserve(int(sepet.satirlar.size()));
    for (const TSepetSatiri &r : sepet.satirlar) {
        QVector<QVariant> v;
        v.reserve(alanlar.size());
        v << (r.onay ? 1 : 0) << r.stokKodu << r.stokAdi << r.spNot << r.kayitId << r.ureticiKodu << r.kayitZamani
          << r.marka << r.muadil << r.miktar << r.durum[0] << r.durum[1] << r.durum[2] << r.bakiye[0] << r.bakiye[1]
          << r.bakiye[2] << r.olcuBr1 << r.liste;
        for (double o : r.oran)
            v << o;
        v << r.cepIsk << r.net << r.kdvliNet << r.netToplam << r.kdvliNetToplam << r.kampanya << r.muadilKod
          << r.inckeyno << r.tutar << r.netToplam << r.kdvTutar << r.kdvOrani << r.plasiyermi << r.plasiyerKodu
          << r.terminal << (r.stokYok ? 1 : 0);
        b.addRow(std::move(v));
    }
    TProcedureResult sonuc;
    sonuc.hasRecords = true;
    sonuc.records = b.finish();
    // These names match the four output parameters added after the scope parameters when ap_Sepet
    // is registered.
    sonuc.outputs.insert(QStringLiteral("BRUTTUTAR"), sepet.brut);
    sonuc.outputs.insert(QStringLiteral("SATIRISK"), sepet.satirIsk);
    sonuc.outputs.insert(QStringLiteral("TOPLAMISK"), sepet.toplamIsk);
    sonuc.outputs.insert(QStringLiteral("KDV"), sepet.kdv);
    return sonuc;
}

TProcedureResult sepetiSil(TConnection &c, const TProcArgs &a)
{
    // The alias B is required because SEPET_KAPSAMI names every column as B.x.
    TKomut k(tutamak(c), "DELETE FROM tb_sepet AS B WHERE " SEPET_KAPSAMI);
    kapsamBagla(k, kapsam(a));
    TProcedureResult sonuc;
    // With TUMU off, only this user's rows at this terminal go; with it on, all of the customer's
    // rows are deleted.
    sonuc.rowsAffected = k.calistir();
    return sonuc;
}

QString zamanMetni(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Next order number. The counter only grows; the tables are looked at too, so that orders
// written by other means never get their number given again.
qint64 siparisNumarasi(sqlite3 *db)
{
    // Takes the largest of the counter, the orders and the pending copies, plus one. E.g. counter
    // 40, orders 42 and pending 0 give 43. With no counter row and empty tables the number is 1.
    TKomut k(db, "SELECT MAX(IFNULL((SELECT SON_NO FROM TB_SIPARIS_NUMARA WHERE ID = 1), 0), "
                 "IFNULL((SELECT MAX(siparis_no) FROM tb_siparis), 0), "
                 "IFNULL((SELECT MAX(siparis_no) FROM tb_siparis_temp), 0)) + 1");
    k.adim();
    const qint64 no = k.tam(0);
    // The read statement is reset before the write statement runs on the same handle.
    k.sifirla();
    // The upsert creates the counter row on first use; the stored value is a maximum plus one, so
    // it never goes down.
    TKomut yaz(db, "INSERT INTO TB_SIPARIS_NUMARA (ID, SON_NO) VALUES (1, ?1) "
                   "ON CONFLICT (ID) DO UPDATE SET SON_NO = excluded.SON_NO");
    yaz.bagla(1, no).calistir();
    return no;
}

// The header's columns, copied once per line into the pending copy.
#define SIPARIS_ALANLARI                                                                                               \
    "siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, terminal_no, kosul_kodu, siparis_not, " \
    "SEVKTIPI, SEVKFIRMA, ISNAKLIYE, brut_toplam, iskonto, kdv, genel_toplam, vade, genel_isk1o, genel_isk2o, "        \
    "genel_isk3o, genel_isk1t, genel_isk2t, genel_isk3t, onaylanmis, muhasebe_onay, onaylayan, onay_tarih, aktaran, "  \
    "entegre, entegre_no, siparis_yanit, HATAACK, kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici, GONDEREN_ID"

TProcedureResult siparisKaydet(TConnection &c, const TProcArgs &a)
{
    sqlite3 *db = tutamak(c);
    const TKapsam s = kapsam(a);
    // The host runs this inside one write transaction taken at the start, so the rows read here
    // are the rows deleted below: a second send of the same basket waits and then finds none.
    const TSepet sepet = sepetiOku(db, s);
    // Pointers into sepet.satirlar stay valid, because sepet is not changed after this point.
    std::vector<const TSepetSatiri *> satirlar;
    for (const TSepetSatiri &r : sepet.satirlar)
        if (r.onay && !r.stokYok)
            satirlar.push_back(&r);
    // The check runs before the counter or any table is written, so a basket with nothing ticked
    // leaves the database unchanged.
    if (satirlar.empty())
        throw TDbError(QStringLiteral("Sipariş kaydı"), QStringLiteral("ap_SiparisKaydet"),
                       QStringLiteral("Sepette siparişe işaretlenmiş ürün yok; sipariş kaydedilmedi."));

    QString kosul;
    qint64 vadeGunu = 0;
    {
        TKomut k(db, "SELECT KOSUL_KODU, VADE_GUNU FROM TB_CARISABIT WHERE CARI_KOD = ?1");
        k.bagla(1, s.cari);
        if (k.adim())
            kosul = k.metin(0), vadeGunu = k.tam(1);
    }
    const qint64 no = siparisNumarasi(db);
    const QDateTime simdi = Saat::simdi();
    const QString gonderen = a.text(QStringLiteral("GONDERENID")).trimmed();

    // ?2 fills both cari_kodu and kayit_carikodu. onaylanmis and muhasebe_onay always start as
    // 'H'.
    TKomut baslik(db, "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, "
                      "terminal_no, kosul_kodu, siparis_not, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, brut_toplam, iskonto, kdv, "
                      "genel_toplam, vade, onaylanmis, muhasebe_onay, GONDEREN_ID) "
                      "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, 'H', 'H', ?17)");
    // The note is cut to 280 characters. genel_toplam is brut minus discount plus VAT, rounded;
    // e.g. 500.00 - 50.00 + 81.00 = 531.00. vade is today's date plus VADE_GUNU days, at midnight.
    baslik.bagla(1, no)
        .bagla(2, s.cari)
        .bagla(3, zamanMetni(simdi))
        .bagla(4, s.plasiyermi)
        .bagla(5, s.plasiyerKodu)
        .bagla(6, s.terminal)
        .bagla(7, kosul)
        .bagla(8, sinirliMetin(a.text(QStringLiteral("SIPARISNOT")), 280))
        .bagla(9, a.text(QStringLiteral("SEVKTIPI")).trimmed())
        .bagla(10, a.text(QStringLiteral("SEVKFIRMA")).trimmed())
        .bagla(11, a.flag(QStringLiteral("NAKLIYE")) ? 1 : 0)
        .bagla(12, sepet.brut)
        .bagla(13, sepet.toplamIsk)
        .bagla(14, sepet.kdv)
        .bagla(15, kurus(sepet.brut - sepet.toplamIsk + sepet.kdv))
        .bagla(16, zamanMetni(QDateTime(simdi.date().addDays(vadeGunu), QTime(0, 0))))
        .bagla(17, gonderen);
    baslik.calistir();

    // Each line stores the basket row's figures as computed by sepetiOku, so the line sums match
    // the header totals.
    TKomut kalem(db, "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, olcu_br1, brutfiyat, "
                     "isk1, isk2, isk3, isk4, isk5, isk6, isk7, cep_isk, netfiyat, kdv_orani, kdvli_netfiyat, tutar, "
                     "nettoplam, kdv_tutar, kdvli_nettoplam, kampanya, sp_not, KAYIT_ID, GONDEREN_ID, sepet_inckeyno, "
                     "sepet_zamani) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, "
                     "?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28)");
    TKomut sil(db, "DELETE FROM tb_sepet WHERE inckeyno = ?1");
    int sira = 0;
    for (const TSepetSatiri *r : satirlar) {
        kalem.bagla(1, no).bagla(2, ++sira).bagla(3, s.cari).bagla(4, r->stokKodu).bagla(5, r->miktar);
        kalem.bagla(6, r->olcuBr1).bagla(7, r->liste);
        for (int i = 0; i < 7; ++i)
            kalem.bagla(8 + i, r->oran[std::size_t(i)]);
        kalem.bagla(15, r->cepIsk).bagla(16, r->net).bagla(17, r->kdvOrani).bagla(18, r->kdvliNet);
        kalem.bagla(19, r->tutar).bagla(20, r->netToplam).bagla(21, r->kdvTutar).bagla(22, r->kdvliNetToplam);
        kalem.bagla(23, r->kampanya).bagla(24, r->spNot).bagla(25, r->kayitId).bagla(26, gonderen);
        kalem.bagla(27, r->inckeyno);
        // A row without a stored time gets SQL NULL instead of an empty text.
        if (r->kayitZamani.isNull())
            kalem.baglaBos(28);
        else
            kalem.bagla(28, r->kayitZamani.toString());
        kalem.calistir();
        sil.bagla(1, r->inckeyno);
        // Each line must delete exactly its own basket row; if the row is already gone, this
        // throws instead of finishing the order.
        if (sil.calistir() != 1)
            throw TDbError(QStringLiteral("Sipariş kaydı"), QStringLiteral("ap_SiparisKaydet"),
                           QStringLiteral("Sepet satırı kaydedilirken değişti; sipariş kaydedilmedi."));
    }

    // Writes one row per detail line, carrying the full header with that line's item code and
    // quantity.
    TKomut kopya(db, "INSERT INTO tb_siparis_temp (" SIPARIS_ALANLARI ", stok_kodu, miktar) "
                     "SELECT H.siparis_no, H.cari_kodu, H.kayit_carikodu, H.tarih, H.plasiyermi, H.plasiyer_kodu, "
                     "H.terminal_no, H.kosul_kodu, H.siparis_not, H.SEVKTIPI, H.SEVKFIRMA, H.ISNAKLIYE, H.brut_toplam, "
                     "H.iskonto, H.kdv, H.genel_toplam, H.vade, H.genel_isk1o, H.genel_isk2o, H.genel_isk3o, "
                     "H.genel_isk1t, H.genel_isk2t, H.genel_isk3t, H.onaylanmis, H.muhasebe_onay, H.onaylayan, "
                     "H.onay_tarih, H.aktaran, H.entegre, H.entegre_no, H.siparis_yanit, H.HATAACK, H.kilitli, "
                     "H.kilit_sifre, H.kilit_aciklama, H.kilit_kullanici, H.GONDEREN_ID, D.stok_kodu, D.miktar "
                     "FROM tb_siparis H JOIN tb_siparisdetay D ON D.siparis_no = H.siparis_no "
                     "WHERE H.siparis_no = ?1 ORDER BY D.SIRA");
    kopya.bagla(1, no).calistir();

    // The caller receives a single row holding the new order number; rowsAffected is the number of
    // lines written.
    TRecordSet::Builder b({QStringLiteral("SIPARIS_NO")});
    b.addRow({no});
    TProcedureResult sonuc;
    sonuc.hasRecords = true;
    sonuc.records = b.finish();
    sonuc.rowsAffected = int(satirlar.size());
    return sonuc;
}

} // namespace

void sepetProsedurleriniKaydet(TEmbeddedProcedures &p)
{
    using K = TEmbeddedProcedures;
    // The five scope parameters that kapsam reads; every basket procedure starts with them.
    const QStringList sepetParametreleri = {"CARIKOD", "PLASIYERMI", "PLASIYERKODU", "TERMINALNO", "TUMU"};

    p.add(QStringLiteral("ap_Sepet"), sepetParametreleri + QStringList{"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"},
          K::Reads, sepetListesi);
    // The order and delete procedures are registered as Writes, the listing as Reads.
    p.add(QStringLiteral("ap_SepetDelete"), sepetParametreleri, K::Writes, sepetiSil);
    p.add(QStringLiteral("ap_SiparisKaydet"),
          sepetParametreleri + QStringList{"SIPARISNOT", "SEVKTIPI", "SEVKFIRMA", "GONDERENID", "NAKLIYE"}, K::Writes,
          siparisKaydet);

    // The first row of each kind stands for "no choice".
    p.add(QStringLiteral("ap_SevkTipleriNew"), {"TIP"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // Rows are filtered by the trimmed TIP and ordered by SIRA.
        return kayitlar(c, QStringLiteral("SELECT SEVKTIPI, ACIK FROM TB_SEVKTIPI WHERE TIP = :TIP ORDER BY SIRA"),
                        {{QStringLiteral("TIP"), a.text(QStringLiteral("TIP")).trimmed()}});
    });

    p.add(QStringLiteral("ap_TakipListesi"), {"CARIKOD"}, K::Reads, [](TConnection &c, const TProcArgs &a) {
        // The LEFT JOIN keeps watch rows whose card is gone; they show empty texts and the status
        // '5YOK'.
        return kayitlar(c,
                        QStringLiteral("SELECT T.STOK_KODU AS stok_kodu, IFNULL(S.STOK_ADI, '') AS stok_Adi, "
                                       "T.MIKTAR AS miktar, IFNULL(S.STOK_DURUM, '5YOK') AS stok_durum, "
                                       "IFNULL(S.MARKA, '') AS marka, IFNULL(S.URETICI_KODU, '') AS URETICI_KODU, "
                                       "T.onay, T.KAYIT_ZAMANI, T.INCKEYNO "
                                       "FROM tb_stoktakiplistesi T LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = T.STOK_KODU "
                                       "WHERE T.CARI_KODU = :CARIKOD ORDER BY T.INCKEYNO"),
                        {{QStringLiteral("CARIKOD"), a.text(QStringLiteral("CARIKOD")).trimmed()}});
    });

    // Every customer's list; the list price is the customer's own (VW_SATIS).
    p.add(QStringLiteral("ap_TakipListesiTum"), {}, K::Reads, [](TConnection &c, const TProcArgs &) {
        // The customer's list price comes from a correlated lookup in VW_SATIS; with no match, or
        // a missing customer or card, it is 0.
        return kayitlar(c, QStringLiteral(
                               "SELECT T.CARI_KODU AS cari_kod, IFNULL(C.CARI_ISIM, '') AS cari_isim, "
                               "T.STOK_KODU AS stok_kodu, IFNULL(S.STOK_ADI, '') AS stok_adi, T.KAYIT_ZAMANI, "
                               "IFNULL(S.MARKA, '') AS marka, IFNULL(S.STOK_BAKIYE, 0) AS STOK_BAKIYE, "
                               "IFNULL((SELECT V.LISTE_FIAT FROM VW_SATIS V WHERE V.STOK_KODU = T.STOK_KODU "
                               "AND V.CARI_KOD = T.CARI_KODU), 0) AS LISTE_FIAT, "
                               "T.MIKTAR AS miktar, T.INCKEYNO, IFNULL(S.STOK_DURUM, '5YOK') AS stok_durum "
                               "FROM tb_stoktakiplistesi T "
                               "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = T.CARI_KODU "
                               "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = T.STOK_KODU "
                               "ORDER BY T.CARI_KODU, T.KAYIT_ZAMANI DESC, T.INCKEYNO DESC"));
    });
}
