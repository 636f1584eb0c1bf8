/*
 * Writes a waybill into the ERP from the order lines chosen in the waybill window. irsaliyeSatiri
 * turns one list row into a TIrsaliyeSatiri. irsaliyeYaz opens one transaction and first re-reads
 * every order line the waybill touches through acikMiktarKontrol, so a stale list is refused
 * before any ERP call. It then fills the document header and one ERP line per waybill line,
 * deletes each line's pending copy from tb_siparis_temp, and can close the shipment requests. It
 * saves the document and commits last.
 */
#include "SiparisIrsaliye.h"

#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QDateTime>
#include <QMap>

namespace {

// Quantities are whole units stored as floats; a sum may carry binary noise.
constexpr double Pay = 1e-6;

// Twelve significant digits in 'g' form hide the noise of a float sum: 2.9999999999999996 prints
// as "3".
QString miktarMetni(double m) { return QString::number(m, 'g', 12); }

// Every order line the waybill touches, with what it would ship in all: open, not closed, and
// open for at least that much now. The reasons of all lines that fail, one per line.
QStringList acikMiktarKontrol(TConnection &conn, const TIrsaliye &irs)
{
    // One order line as the waybill sees it, with the quantities of all waybill lines that point
    // at it added together.
    struct Kalem
    {
        QString fisNo, stokKodu;
        int kalemNo = 0;
        double miktar = 0;
    };
    QMap<QString, Kalem> kalemler;
    // QMap iterates in key order, so this list keeps the order in which the lines first appear,
    // and the messages follow the waybill's order.
    QStringList sira;
    for (const TIrsaliyeSatiri &s : irs.satirlar) {
        // Order number, line number and stock code are joined with the 0x1F control character, so
        // "12"+"3" and "1"+"23" cannot give the same key.
        const QString anahtar = s.fisNo + QLatin1Char('\x1f') + QString::number(s.kalemNo) + QLatin1Char('\x1f') + s.stokKodu;
        if (!kalemler.contains(anahtar)) {
            kalemler.insert(anahtar, Kalem{s.fisNo, s.stokKodu, s.kalemNo, 0});
            sira << anahtar;
        }
        // Two waybill lines against the same order line are checked together: 2 and 3 against an
        // open 4 fail, though each alone would pass.
        kalemler[anahtar].miktar += s.miktar;
    }
    QStringList sorunlar;
    for (const QString &anahtar : sira) {
        const Kalem &k = kalemler.value(anahtar);
        // This read runs inside the caller's transaction, so it sees the line as it stands when
        // the waybill is written, not when the list was loaded.
        const TRecordSet rs = openQuery(conn,
                                        QStringLiteral("SELECT STHAR_GCMIK, FIRMA_DOVTUT, STHAR_HTUR FROM TBLSIPATRA "
                                                       "WHERE STHAR_FTIRSIP = '6' AND FISNO = :FISNO AND STRA_SIPKONT = :KN "
                                                       "AND STOK_KODU = :STOK"),
                                        {{"FISNO", k.fisNo}, {"KN", k.kalemNo}, {"STOK", k.stokKodu}});
        const QString ad = QStringLiteral("%1 / %2 %3").arg(k.fisNo).arg(k.kalemNo).arg(k.stokKodu);
        if (rs.isEmpty()) {
            sorunlar << QStringLiteral("%1: sipariş satırı bulunamadı").arg(ad);
            continue;
        }
        // Only a trimmed STHAR_HTUR of "H" counts as open; any other value is reported as closed.
        if (rs.asString(QStringLiteral("STHAR_HTUR")).trimmed() != QLatin1String("H")) {
            sorunlar << QStringLiteral("%1: satır kapatılmış").arg(ad);
            continue;
        }
        // The open quantity is STHAR_GCMIK less FIRMA_DOVTUT: 10 and 7 leave 3 to ship.
        const double acik = rs.asFloat(QStringLiteral("STHAR_GCMIK")) - rs.asFloat(QStringLiteral("FIRMA_DOVTUT"));
        // Pay absorbs float noise: 3.0000000001 against an open 3 passes, but 3.01 fails.
        if (k.miktar > acik + Pay)
            sorunlar << QStringLiteral("%1: açık miktar %2, kesilecek %3").arg(ad, miktarMetni(acik), miktarMetni(k.miktar));
    }
    return sorunlar;
}

} // namespace

// A column missing from the list gives a null QVariant, which converts to an empty string or 0. A
// list without INC_KEY_NO therefore gives istekNo 0.
TIrsaliyeSatiri irsaliyeSatiri(const TRecordSet &l, int r)
{
    const auto hucre = [&l, r](const char *alan) {
        const int i = l.fieldIndex(QString::fromLatin1(alan));
        return i < 0 ? QVariant() : l.cell(r, i);
    };
    // The first two rates come from STHAR_ columns and the other four from STRA_ columns, in the
    // order of ISK1..ISK6.
    static const char *const iskontolar[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                             "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};
    TIrsaliyeSatiri s;
    s.stokKodu = hucre("STOK_KODU").toString();
    s.fisNo = hucre("FISNO").toString();
    s.kalemNo = hucre("STRA_SIPKONT").toInt();
    s.aciklama = hucre("ACIKLAMA").toString();
    s.miktar = hucre("KESILECEKMIK").toDouble();
    s.brutFiyat = hucre("STHAR_BF").toDouble();
    s.netFiyat = hucre("STHAR_NF").toDouble();
    for (int i = 0; i < 6; ++i)
        s.oranlar[std::size_t(i)] = hucre(iskontolar[i]).toDouble();
    s.depoKodu = hucre("DEPO_KODU").toInt();
    s.istekNo = hucre("INC_KEY_NO").toLongLong();
    return s;
}

void irsaliyeYaz(const TSiparisOrtami &o, TErpOturumu &erp, const TIrsaliye &irs)
{
    const TProperties &ayarlar = *o.ayarlar;
    // The transaction is opened before the check, so the re-read and every write below share it.
    TTransaction tx(*o.conn);
    // The check runs before yeniBelge, so a refused waybill leaves nothing in the ERP.
    const QStringList sorunlar = acikMiktarKontrol(*o.conn, irs);
    if (!sorunlar.isEmpty())
        throw TIrsaliyeReddi{QStringLiteral("Sipariş satırları liste açıldıktan sonra değişti; irsaliye oluşturulmadı:\n") +
                             sorunlar.join(QLatin1Char('\n'))};

    const int belge = erp.yeniBelge(TErpBelgeTuru::Irsaliye);
    // One timestamp feeds all three fields below. The document date goes to TARIH, FIYATTARIHI and
    // ODEMETARIHI.
    const QDateTime simdi = Saat::simdi();
    erp.baslikYaz(belge, QStringLiteral("FATIRS_NO"), irs.belgeNo);
    erp.baslikYaz(belge, QStringLiteral("CARI_KODU"), irs.cariKodu);
    for (const char *alan : {"TARIH", "FIYATTARIHI", "ODEMETARIHI"})
        erp.baslikYaz(belge, QString::fromLatin1(alan), irs.tarih);
    for (const char *alan : {"SIPARIS_TEST", "TESLIMTARIHI", "KOSULTARIHI"})
        erp.baslikYaz(belge, QString::fromLatin1(alan), simdi);
    erp.baslikYaz(belge, QStringLiteral("KOD1"), 0);
    // At most 14 descriptions are written, as ACIK1..ACIK14; any beyond that are dropped.
    for (int i = 0; i < irs.ekAciklamalar.size() && i < 14; ++i)
        erp.baslikYaz(belge, QStringLiteral("ACIK%1").arg(i + 1), irs.ekAciklamalar.at(i));
    erp.fiyatKosullari(belge, irs.kosullu);
    // The representative is written only when pricing conditions do not apply.
    if (!irs.kosullu)
        erp.baslikYaz(belge, QStringLiteral("PLA_KODU"), irs.plasiyerKodu);
    if (ayarlar.ProjeAktif)
        erp.baslikYaz(belge, QStringLiteral("PROJE_KODU"), ayarlar.ProjeKodu);

    for (const TIrsaliyeSatiri &s : irs.satirlar) {
        // The negated test skips zero, negative and NaN quantities alike.
        if (!(s.miktar > 0))
            continue;
        const int kalem = erp.yeniKalem(belge, s.stokKodu);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_GCMIK"), s.miktar);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_BF"), s.brutFiyat);
        erp.kalemYaz(belge, kalem, QStringLiteral("SIPARIS_NO"), s.fisNo);
        erp.kalemYaz(belge, kalem, QStringLiteral("SIPARIS_KALEM"), s.kalemNo);
        // The order number comes from the header description parsed as a number; text that is not
        // a number gives 0. A database error here is swallowed, so the waybill goes on.
        try {
            // The client's pending copy of the order; what it holds is no longer pending.
            executeSql(*o.conn,
                       QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu"),
                       {{"siparis_no", s.aciklama.trimmed().toLongLong()}, {"stok_kodu", s.stokKodu}});
        } catch (const TDbError &) {
        }
        // The six rates go in before the net price.
        for (int i = 0; i < 6; ++i)
            erp.kalemYaz(belge, kalem, QStringLiteral("ISK%1").arg(i + 1), s.oranlar[std::size_t(i)]);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_NF"), s.netFiyat);
        erp.kalemYaz(belge, kalem, QStringLiteral("DEPO_KODU"), s.depoKodu);
        if (ayarlar.ProjeAktif)
            erp.kalemYaz(belge, kalem, QStringLiteral("PROJE_KODU"), ayarlar.ProjeKodu);
        // The request is closed under the user's representative code, or an empty value without a
        // user.
        if (irs.istekleriKapat)
            executeSql(*o.conn,
                       QStringLiteral("UPDATE tb_siparisbakiyeislem\n   SET durum ='K'\n      ,kapatan_kullanici = "
                                      ":kapatan_kullanici\n      ,kapatma_tarihi    = GETDATE()\n WHERE inc_key_no=:inc_key_no"),
                       {{"kapatan_kullanici", o.user ? o.user->PlasiyerKodu : QString()}, {"inc_key_no", s.istekNo}});
    }
    // A failing save throws before the commit is reached.
    erp.kaydet(belge);
    tx.commit();
}
