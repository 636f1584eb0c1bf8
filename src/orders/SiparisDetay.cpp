/*
 * Holds the database reads, writes and money arithmetic behind the order detail window: the
 * header, lines, representatives, account balance and a margin grade for an order. Header totals
 * are recomputed from the lines in integer cents, with general discounts cascaded over the net,
 * and written back by toplamlariYenile. Deleting a line, changing a quantity and refreshing the
 * totals each open a transaction and call siparisiTut first, which holds the order row and reads
 * its state. Line edits then check that the line still matches the window's copy before they
 * write. They return an empty string on success, or otherwise the text to show the user.
 */
#include "orders/SiparisDetay.h"

#include "server/Connection.h"
#include "server/Query.h"
#include "server/Tutar.h"

#include <cmath>

namespace SiparisDetay {

namespace {

// The WHERE joins the two tables, so an order whose customer has no tb_carisabit row returns no
// header. ISKOSUL is 1 when the customer card has a condition code, satir_isk is the total
// discount less the three general ones, and aratoplam is the gross less all discounts.
const QString BaslikSql = QStringLiteral(
    "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
    "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis."
    "kosul_kodu,ISNAKLIYE,\n"
    "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,\n"
    "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as "
    "aratoplam,\n"
    "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
    "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
    "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod");

double sayi(const TRecordSet &rs, const char *alan)
{
    // Reads the current record; an empty set gives 0, so callers need no check of their own.
    return rs.isEmpty() ? 0.0 : Deger::toFloat(rs.value(QString::fromLatin1(alan)));
}

} // namespace

TRecordSet baslik(TConnection &conn, qint64 siparisNo)
{
    return openQuery(conn, BaslikSql, {{QStringLiteral("siparis_no"), siparisNo}});
}

TRecordSet kalemler(TConnection &conn, qint64 siparisNo)
{
    return openQuery(conn, QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "),
                     {{QStringLiteral("siparis_no"), siparisNo}});
}

TRecordSet plasiyerler(TConnection &conn) { return openQuery(conn, QStringLiteral("EXEC ap_GetPlasiyer")); }

TBakiye bakiye(TConnection &conn, const QString &kayitCariKodu)
{
    // The CASE turns a NULL or non-positive sum into 0 on each side.
    const TRecordSet rs = openQuery(conn,
                                    QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC \n"
                                                   ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK \n"
                                                   " from tblcahar where cari_kod=:cari_kod"),
                                    {{QStringLiteral("cari_kod"), kayitCariKodu}});
    TBakiye b;
    if (rs.isEmpty())
        return b;
    b.borc = Tutar::kurus(sayi(rs, "TBORC"));
    b.alacak = Tutar::kurus(sayi(rs, "TALACAK"));
    // Only the size of the difference is kept, not its direction. Example: a debit of 1200.00 and
    // a credit of 1500.25 give 300.25, the same result as the reverse.
    b.bakiye = Tutar::kurus(std::fabs(b.borc - b.alacak));
    return b;
}

// Each band includes its upper edge: 0 or below → H, 5 → G, 5.01 → F, 12 → E, 30 → B, and anything
// above 30 → A.
QString puanHarfi(double m)
{
    if (m <= 0)
        return QStringLiteral("H");
    if (m <= 5)
        return QStringLiteral("G");
    if (m <= 10)
        return QStringLiteral("F");
    if (m <= 15)
        return QStringLiteral("E");
    if (m <= 20)
        return QStringLiteral("D");
    if (m <= 25)
        return QStringLiteral("C");
    if (m <= 30)
        return QStringLiteral("B");
    return QStringLiteral("A");
}

std::optional<QString> puan(TConnection &conn, qint64 siparisNo)
{
    const TRecordSet rs = openQuery(
        conn,
        QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from "
                       "tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no \n"
                       "   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"),
        {{QStringLiteral("siparis_no"), siparisNo}});
    // When no line has a matching stock card the sum is NULL and the order gets no grade at all,
    // whereas a zero net gets H.
    if (rs.isEmpty() || rs.isNull(QStringLiteral("nettoplam")))
        return std::nullopt;
    const double net = sayi(rs, "nettoplam");
    const double alis = sayi(rs, "alistoplam");
    // This keeps the division below from dividing by zero cents.
    if (Tutar::sifir(net))
        return QStringLiteral("H");
    // The margin at the cent of its amounts, so 5 % of 1000 is 5 and not 4.999...
    const double marj = double(Tutar::kurusSayisi(net) - Tutar::kurusSayisi(alis)) * 100.0 /
                        double(Tutar::kurusSayisi(net));
    // Rounding to nine decimals drops floating-point noise, so a margin exactly on a band edge
    // lands in the lower band. Example: a net of 1000.00 and a cost of 950.00 give
    // (100000−95000)·100/100000 = 5 → G.
    return puanHarfi(std::round(marj * 1e9) / 1e9);
}

void genelIskontolar(double n, double o1, double o2, double o3, TToplamlar &t)
{
    // The discounts cascade: each rate applies to what the earlier ones left. Example: a net of
    // 1000 with rates 10 and 5 gives 100.00, then 5 % of 900 = 45.00.
    t.genelIsk1t = Tutar::kurus(o1 / 100.0 * n);
    t.genelIsk2t = Tutar::kurus(o2 / 100.0 * (n - t.genelIsk1t));
    t.genelIsk3t = Tutar::kurus(o3 / 100.0 * (n - t.genelIsk1t - t.genelIsk2t));
}

TToplamlar toplamlariHesapla(TConnection &conn, qint64 siparisNo, double o1, double o2, double o3)
{
    const TRecordSet rs = openQuery(conn,
                                    QStringLiteral("SELECT brutfiyat, miktar, netfiyat, kdv_orani FROM tb_siparisdetay "
                                                   "WHERE siparis_no = :siparis_no"),
                                    {{QStringLiteral("siparis_no"), siparisNo}});
    const int iBrut = rs.fieldIndex(QStringLiteral("brutfiyat")), iMiktar = rs.fieldIndex(QStringLiteral("miktar")),
              iNet = rs.fieldIndex(QStringLiteral("netfiyat")), iKdv = rs.fieldIndex(QStringLiteral("kdv_orani"));
    // g is the share of a line's net left after all three rates; it is exactly 1.0 only when every
    // rate is 0.
    const double g = (1 - o1 / 100.0) * (1 - o2 / 100.0) * (1 - o3 / 100.0);
    // The sums are kept in integer cents, so adding many lines causes no floating-point drift.
    qint64 brut = 0, net = 0, kdv = 0;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const double kdvOrani = Deger::toFloat(rs.cell(r, iKdv));
        const Tutar::TSatirTutari s = Tutar::satir(Deger::toFloat(rs.cell(r, iBrut)), Deger::toFloat(rs.cell(r, iNet)),
                                                   Deger::toFloat(rs.cell(r, iMiktar)), kdvOrani);
        brut += Tutar::kurusSayisi(s.tutar);
        net += Tutar::kurusSayisi(s.netToplam);
        // Without general rates this is the line's own VAT, as the order was saved; with them,
        // the VAT of the line's net after them, as the lines list shows it.
        kdv += Tutar::kurusSayisi(g == 1.0 ? s.kdvTutar : Tutar::kurus(s.netToplam * g) * kdvOrani / 100);
    }
    TToplamlar t;
    t.brut = double(brut) / 100;
    t.kdv = double(kdv) / 100;
    genelIskontolar(double(net) / 100, o1, o2, o3, t);
    // The discount is the line discounts (gross − net) plus the general ones. Example: gross 1000,
    // net 900, a 10 % rate and 20 % VAT give a general discount of 90, a discount of 190, VAT of
    // 162 on 810, and a total of 1000 − 190 + 162 = 972.
    t.iskonto = Tutar::kurus(double(brut - net) / 100 + t.genelIsk1t + t.genelIsk2t + t.genelIsk3t);
    t.genelToplam = Tutar::kurus(t.brut - t.iskonto + t.kdv);
    return t;
}

TToplamlar toplamlariYenile(TConnection &conn, qint64 siparisNo, double o1, double o2, double o3)
{
    const TToplamlar t = toplamlariHesapla(conn, siparisNo, o1, o2, o3);
    // Rewrites only the header totals, never the lines; it opens no transaction itself, so the
    // caller's transaction covers the write.
    executeSql(conn,
               QStringLiteral("UPDATE tb_siparis SET brut_toplam = :brut, iskonto = :iskonto, kdv = :kdv, "
                              "genel_toplam = :genel, genel_isk1t = :g1, genel_isk2t = :g2, genel_isk3t = :g3 "
                              "WHERE siparis_no = :siparis_no"),
               {{QStringLiteral("brut"), t.brut},
                {QStringLiteral("iskonto"), t.iskonto},
                {QStringLiteral("kdv"), t.kdv},
                {QStringLiteral("genel"), t.genelToplam},
                {QStringLiteral("g1"), t.genelIsk1t},
                {QStringLiteral("g2"), t.genelIsk2t},
                {QStringLiteral("g3"), t.genelIsk3t},
                {QStringLiteral("siparis_no"), siparisNo}});
    return t;
}

const QString DegistiMesaji = QStringLiteral("Sipariş başka bir kullanıcı tarafından değiştirildi");

// The hold lasts only if a transaction is already open; each caller here opens one before calling.
TSiparisHali siparisiTut(TConnection &conn, qint64 siparisNo)
{
    // A write on the row holds it until the transaction ends; the state is read after it.
    executeSql(conn, QStringLiteral("UPDATE tb_siparis SET onaylanmis = onaylanmis WHERE siparis_no = :siparis_no"),
               {{QStringLiteral("siparis_no"), siparisNo}});
    const TRecordSet rs = openQuery(conn,
                                    QStringLiteral("SELECT onaylanmis, kilitli FROM tb_siparis WHERE siparis_no = :siparis_no"),
                                    {{QStringLiteral("siparis_no"), siparisNo}});
    if (rs.isEmpty())
        return TSiparisHali::Yok;
    // The value is trimmed and upper-cased, so " h" counts as H; any value other than S, E, X or H
    // is treated like a missing order.
    const QString durum = rs.asString(QStringLiteral("onaylanmis")).trimmed().toUpper();
    if (durum == QLatin1String("S"))
        return TSiparisHali::Silindi;
    if (durum == QLatin1String("E"))
        return TSiparisHali::Aktarildi;
    if (durum == QLatin1String("X"))
        return TSiparisHali::Hatali;
    if (durum != QLatin1String("H"))
        return TSiparisHali::Yok;
    // The lock flag is checked only for a waiting order.
    if (rs.asString(QStringLiteral("kilitli")).trimmed().toUpper() == QLatin1String("E"))
        return TSiparisHali::Kilitli;
    return TSiparisHali::Bekliyor;
}

QString haliMesaji(TSiparisHali hal)
{
    // The text is empty only for Bekliyor, and callers treat an empty text as permission to go on.
    switch (hal) {
    case TSiparisHali::Bekliyor:
        return QString();
    case TSiparisHali::Yok:
        return QStringLiteral("Sipariş bulunamadı; işlem yapılmadı.");
    case TSiparisHali::Silindi:
        return QStringLiteral("Sipariş başka bir kullanıcı tarafından silinmiş; işlem yapılmadı.");
    case TSiparisHali::Aktarildi:
        return QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
    case TSiparisHali::Hatali:
        return QStringLiteral("Sipariş işlenirken hata almış; önce \"Hata  Göster\" ile tekrar deneyiniz.");
    case TSiparisHali::Kilitli:
        return QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...");
    }
    return QString();
}

bool muhasebeOnayla(TConnection &conn, qint64 siparisNo, const QString &kullanici)
{
    // Sets the approval whatever the order's state; returns true when at least one row changed.
    return executeSql(conn,
                      QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where "
                                     "siparis_no=:siparis_no"),
                      {{QStringLiteral("onaylayan"), kullanici}, {QStringLiteral("siparis_no"), siparisNo}}) > 0;
}

// Marks the order instead of deleting it: state S, with the approver and the server's time; false
// means no row matched.
bool siparisiSil(TConnection &conn, qint64 siparisNo, const QString &kullanici)
{
    // Only a waiting order: one another user transferred meanwhile keeps its state.
    return executeSql(conn,
                      QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() "
                                     "where siparis_no=:siparis_no and onaylanmis in ('H','X')"),
                      {{QStringLiteral("ONAYLAYAN"), kullanici}, {QStringLiteral("siparis_no"), siparisNo}}) > 0;
}

namespace {

// The line as the window showed it, still in the order: the reason it is not, or empty.
QString satirKontrol(TConnection &conn, const TSatirKopyasi &s)
{
    // Runs first so that the order row is held before the line is read; an order that is not
    // waiting returns its state message.
    const QString hal = haliMesaji(siparisiTut(conn, s.siparisNo));
    if (!hal.isEmpty())
        return hal;
    const TRecordSet rs = openQuery(conn,
                                    QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = :inckeyno "
                                                   "AND siparis_no = :siparis_no"),
                                    {{QStringLiteral("inckeyno"), s.inckeyno}, {QStringLiteral("siparis_no"), s.siparisNo}});
    // The quantity is compared exactly with the one the window showed; a line that is gone or has
    // any other quantity counts as changed by another user.
    if (rs.isEmpty() || Deger::toFloat(rs.value(QStringLiteral("miktar"))) != s.miktar)
        return DegistiMesaji;
    return QString();
}

} // namespace

QString satirSil(TConnection &conn, const TSatirKopyasi &s)
{
    // Each early return leaves the transaction uncommitted; only the full path reaches commit.
    TTransaction islem(conn);
    const QString neden = satirKontrol(conn, s);
    if (!neden.isEmpty())
        return neden;
    // Exactly one row must be deleted; any other count is reported as a change by another user.
    if (executeSql(conn, QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno and siparis_no=:siparis_no"),
                   {{QStringLiteral("inckeyno"), s.inckeyno}, {QStringLiteral("siparis_no"), s.siparisNo}})
        != 1)
        return DegistiMesaji;
    // The totals are recomputed with the general rates held in the window's copy of the line.
    toplamlariYenile(conn, s.siparisNo, s.genel1, s.genel2, s.genel3);
    islem.commit();
    return QString();
}

QString miktarGuncelle(TConnection &conn, const TSatirKopyasi &s, double miktar)
{
    // !(miktar > 0) also rejects NaN, and the check runs before any transaction is opened.
    if (!(miktar > 0))
        return QStringLiteral("Miktar sıfırdan büyük olmalıdır; satırı kaldırmak için \"Satir Sil\" kullanınız.");
    TTransaction islem(conn);
    const QString neden = satirKontrol(conn, s);
    if (!neden.isEmpty())
        return neden;
    executeSql(conn,
               QStringLiteral("update  tb_siparisdetay set\n     miktar=:miktar\nwhere \n    inckeyno =:inckeyno"
                              " and siparis_no = :siparis_no"),
               {{QStringLiteral("miktar"), miktar},
                {QStringLiteral("inckeyno"), s.inckeyno},
                {QStringLiteral("siparis_no"), s.siparisNo}});
    // The line's own amounts follow its quantity, by the rule the order was saved with.
    const TRecordSet r = openQuery(conn,
                                   QStringLiteral("SELECT brutfiyat, netfiyat, kdv_orani FROM tb_siparisdetay "
                                                  "WHERE inckeyno = :inckeyno"),
                                   {{QStringLiteral("inckeyno"), s.inckeyno}});
    // The prices are read back after the quantity update and combined with the new quantity, so
    // tutar, net and VAT are derived as for a saved line.
    const Tutar::TSatirTutari t = Tutar::satir(sayi(r, "brutfiyat"), sayi(r, "netfiyat"), miktar, sayi(r, "kdv_orani"));
    executeSql(conn,
               QStringLiteral("UPDATE tb_siparisdetay SET tutar = :tutar, nettoplam = :net, kdv_tutar = :kdv, "
                              "kdvli_nettoplam = :kdvli WHERE inckeyno = :inckeyno"),
               {{QStringLiteral("tutar"), t.tutar},
                {QStringLiteral("net"), t.netToplam},
                {QStringLiteral("kdv"), t.kdvTutar},
                {QStringLiteral("kdvli"), t.kdvliNetToplam},
                {QStringLiteral("inckeyno"), s.inckeyno}});
    toplamlariYenile(conn, s.siparisNo, s.genel1, s.genel2, s.genel3);
    islem.commit();
    return QString();
}

void toplamlariTazele(TConnection &conn, const TSatirKopyasi &s)
{
    TTransaction islem(conn);
    // Any state other than waiting leaves without writing or committing, and the caller is not
    // told.
    if (siparisiTut(conn, s.siparisNo) != TSiparisHali::Bekliyor)
        return;
    toplamlariYenile(conn, s.siparisNo, s.genel1, s.genel2, s.genel3);
    islem.commit();
}

QString subeParametresiSql(int subeKodu)
{
    // The branch number is appended as digits, not bound as a parameter; a NULL C_YEDEK16 reads as
    // 'H'.
    return QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =") +
           QString::number(subeKodu);
}

} // namespace SiparisDetay
