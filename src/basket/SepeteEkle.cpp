/*
 * Implements the add-to-basket road. It builds a basket row from the session user, writes it to
 * tb_sepet, reads an existing row back and checks the ERP's open orders for an item. It also holds
 * the windowless quantity, case and discount rules used by the dialog. sepeteEkle is the entry
 * point: it loads the item into the shared TStok, may warn about an open order, rejects a zero
 * list price and only then opens TfrmSiparisEkle. The insert and the update share one value-column
 * list, which satirDegerleri binds, so both write the same fields.
 */
#include "basket/SepeteEkle.h"
#include "basket/TfrmSiparisEkle.h"

#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "catalogue/TStok.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/MetinSiniri.h"
#include "server/Query.h"
#include "server/SqlText.h"
#include "server/Tutar.h"

#include <cfenv>
#include <cmath>

namespace {

// Quantities as the user reads them: the plain number, decimal comma in Turkish.
QString sayi(double v) { return Bicim::formatFloat(QString(), v); }

} // namespace

QString ekleMetin::acikSiparisSorusu(double kalan)
{
    return QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + sayi(kalan) +
           QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...");
}

QString ekleMetin::mevcutSatirUyarisi(const QString &kayitId, double miktar)
{
    return QStringLiteral("Bu ürün ") + kayitId + QStringLiteral(" kullanıcı tarafından ") + sayi(miktar) +
           QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz..");
}

QString ekleMetin::iskontoSiniri(int iskontoKisit)
{
    return QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(iskontoKisit) + QStringLiteral(" dır.");
}

QString ekleMetin::koliSorusu(int koliAdedi, const QString &birim)
{
    return QStringLiteral("Ürünün Kolisi ") + QString::number(koliAdedi) + QLatin1Char(' ') + birim +
           QStringLiteral(" Koliye tamamlamak istermisiniz..");
}

TSepetSatiri sepetSatiri(const TProgramUser &user, const QString &stokKodu, double miktar, double cepIsk,
                         const QString &spNot)
{
    TSepetSatiri s;
    s.cariKodu = user.CariKodu;
    s.stokKodu = stokKodu;
    s.miktar = miktar;
    s.plasiyermi = user.Plasiyermi;
    s.plasiyerKodu = user.PlasiyerKodu;
    s.terminalNo = user.TerninalNo;
    s.cepIsk = cepIsk;
    // The row's writer is recorded as the representative code for a representative, and as the
    // customer's own code for a dealer.
    s.kayitId = user.temsilciMi() ? user.PlasiyerKodu : user.CariKodu;
    s.spNot = spNot;
    return s;
}

namespace {

// The values both basket statements bind; the key columns come from the caller.
void satirDegerleri(TQuery &q, const TSepetSatiri &s)
{
    q.setParam(QStringLiteral("miktar"), s.miktar);
    q.setParam(QStringLiteral("cep_isk"), s.cepIsk);
    q.setParam(QStringLiteral("plasiyermi"), s.plasiyermi);
    q.setParam(QStringLiteral("plasiyer_kodu"), s.plasiyerKodu);
    q.setParam(QStringLiteral("terminal_no"), s.terminalNo);
    q.setParam(QStringLiteral("kayit_id"), s.kayitId);
    // The note is cut to SatirNotUzunlugu characters before it is bound.
    q.setParam(QStringLiteral("sp_not"), sinirliMetin(s.spNot, SatirNotUzunlugu));
}

// This must name exactly the parameters that satirDegerleri binds, so a column added to one needs
// adding to the other.
const QString SatirDegerleriSql = QStringLiteral(
    "miktar=:miktar,cep_isk=:cep_isk,plasiyermi=:plasiyermi,plasiyer_kodu=:plasiyer_kodu,"
    "terminal_no=:terminal_no,kayit_id=:kayit_id,sp_not=:sp_not");

} // namespace

void sepetSatiriEkle(TConnection &conn, const TSepetSatiri &s)
{
    // The row of the item, if there is one, takes the values; otherwise a new row, guarded
    // again inside the statement. The unique index on (cari_kodu, stok_kodu) stops a second
    // terminal's insert that slipped in between: then its row is updated instead.
    const QString guncelle = QStringLiteral("update tb_sepet set\n") + SatirDegerleriSql +
                             QStringLiteral("\nwhere cari_kodu=:cari_kodu and stok_kodu=:stok_kodu");
    const QString ekle = QStringLiteral(
        "insert into tb_sepet\n"
        "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,sp_onay)\n"
        "select :cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,1\n"
        "where not exists (select 1 from tb_sepet where cari_kodu=:cari_kodu and stok_kodu=:stok_kodu)");
    auto calistir = [&](const QString &sql) {
        TQuery q(conn);
        q.setSql(sql);
        q.setParam(QStringLiteral("cari_kodu"), s.cariKodu);
        q.setParam(QStringLiteral("stok_kodu"), s.stokKodu);
        satirDegerleri(q, s);
        return q.execute();
    };
    auto dene = [&] {
        TTransaction t(conn);
        // The update runs first. The guarded insert runs only when the update touched no row, and
        // both happen inside one transaction.
        if (calistir(guncelle) == 0)
            calistir(ekle);
        t.commit();
    };
    try {
        dene();
    } catch (const TDbError &) {
        // If the connection is still inside a transaction, the error is passed on without a retry.
        // Otherwise dene runs once more, and a second failure propagates to the caller.
        if (conn.inTransaction())
            throw;
        // Another terminal's insert won the race for the key: ours becomes the update.
        dene();
    }
}

bool sepetSatiriGuncelle(TConnection &conn, int inckeyno, const TSepetSatiri &s)
{
    TQuery q(conn);
    q.setSql(QStringLiteral("update tb_sepet set\n") + SatirDegerleriSql + QStringLiteral("\nwhere inckeyno=:inckeyno"));
    satirDegerleri(q, s);
    q.setParam(QStringLiteral("inckeyno"), inckeyno);
    // This is false when no row with this inckeyno exists any more, so the caller can reload
    // instead of assuming the change was saved.
    return q.execute() > 0;
}

TSepetKaydi sepetKaydiBul(TConnection &conn, const QString &cariKodu, const QString &stokKodu)
{
    const TRecordSet r =
        openQuery(conn,
                  QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not from tb_sepet where stok_kodu=:stok_kodu\n"
                                 "and cari_kodu=:cari_kodu"),
                  {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("cari_kodu"), cariKodu}});
    TSepetKaydi k;
    if (r.isEmpty())
        return k;
    k.bulundu = true;
    k.inckeyno = int(r.asInteger(QStringLiteral("inckeyno")));
    k.miktar = r.asFloat(QStringLiteral("miktar"));
    k.cepIsk = r.asFloat(QStringLiteral("cep_isk"));
    k.kayitId = r.asString(QStringLiteral("kayit_id"));
    k.spNot = r.asString(QStringLiteral("sp_not"));
    return k;
}

QString acikSiparisSql(const QString &cariKodu)
{
    // The customer code is quoted into the text twice, while STOK_KODU stays a bound parameter.
    const QString c = SqlText::quote(cariKodu);
    return QStringLiteral("SELECT (STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK FROM TBLSIPAMAS,TBLSIPATRA WHERE "
                          "(TBLSIPATRA.SUBE_KODU = 0) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  "
                          "<> 'Y')  AND (TBLSIPAMAS.CARI_KODU IN (") +
           c +
           QStringLiteral(")) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = "
                          ":STOK_KODU)") +
           QStringLiteral(" AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
                          "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR") +
           QStringLiteral(" (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) "
                          "AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO)") +
           QStringLiteral(" AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = "
                          "TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')") +
           QStringLiteral(" AND (STHAR_CARIKOD IN (") + c + QStringLiteral("))");
}

double SiparisKontrol(TConnection &conn, const QString &stokKodu, const QString &sCariKod)
{
    const TRecordSet r = openQuery(conn, acikSiparisSql(sCariKod), {{QStringLiteral("STOK_KODU"), stokKodu}});
    return r.isEmpty() ? 0.0 : r.asFloat(QStringLiteral("KALANMIK"));
}

namespace MiktarKurallari {

bool minimumKati(double miktar, int minSiparis)
{
    if (minSiparis <= 0)
        return true;
    // The quantity is rounded up before the test. For example, with a minimum of 6, 24 passes, 25
    // fails, and 23.5 counts as 24 and passes.
    return std::fmod(std::ceil(miktar), double(minSiparis)) == 0;
}

bool koliSorusuGerekli(double miktar, int koliAdedi)
{
    if (koliAdedi < 2 || miktar == koliAdedi)
        return false;
    // Example with 12 per case: 8 asks, because 8 is not a multiple of 12 and 8/12 ≈ 0.67 ≥ 0.5. 5
    // does not ask, being under half a case, and 24 does not ask, being whole cases.
    return std::fmod(std::ceil(miktar), double(koliAdedi)) != 0 && miktar / koliAdedi >= 0.5;
}

double koliyeTamamla(double miktar, int koliAdedi)
{
    // A case size below 1 returns the quantity unchanged, which also prevents a division by zero
    // below. For example, 13 with 12 per case gives ceil(13/12) = 2, which is 24.
    if (koliAdedi < 1)
        return miktar;
    return double(qint64(std::ceil(miktar / koliAdedi)) * koliAdedi);
}

double yuvarla2(double deger)
{
    // Cut to 15 significant digits first, so 9.7375 stays a tie and is not 973.7499999... cents.
    const double kurus = QString::number(deger * 100, 'g', 15).toDouble();
    // The caller's rounding mode is saved and then restored, so forcing round-to-nearest here
    // leaves other arithmetic as it was. Under FE_TONEAREST, nearbyint sends a tie to the even
    // neighbour: 0.125 becomes 12.5 cents, then 12, giving 0.12.
    const int onceki = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(kurus);
    std::fesetround(onceki);
    return r / 100;
}

// Example: a discount of 10 on a net price of 50 gives 45, rounded by Tutar::kurus.
double iskontodanFiyat(double iskonto, double netFiyat)
{
    // A price: the money rule.
    return Tutar::kurus((100 - iskonto) * netFiyat / 100);
}

std::optional<int> miktarOku(const QString &metin)
{
    const QString t = metin.trimmed();
    // Blank or whitespace-only text reads as 0, not as an error.
    if (t.isEmpty())
        return 0;
    const QLocale yerel;
    const QString grup = yerel.groupSeparator();
    QString rakamlar;
    // Plain digits, or digits grouped by threes with the locale's separator.
    const QStringList parcalar = grup.isEmpty() ? QStringList{t} : t.split(grup);
    for (int i = 0; i < parcalar.size(); ++i) {
        const QString &p = parcalar[i];
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        if (parcalar.size() > 1) {
            if ((i == 0 && (p.isEmpty() || p.size() > 3)) || (i > 0 && p.size() != 3))
                return std::nullopt;
        }
        rakamlar += p;
    }
    // More than 8 digits is refused, which keeps the value within int range for toInt.
    if (rakamlar.isEmpty() || rakamlar.size() > 8)
        return std::nullopt;
    return rakamlar.toInt();
}

double fiyattanIskonto(double fiyat, double netFiyat, double mevcutIskonto)
{
    // A zero net price keeps the current discount rather than dividing by zero.
    if (netFiyat == 0)
        return mevcutIskonto;
    // Example: a price of 45 on a net price of 50 gives 100 − 90 = 10.
    return yuvarla2(100 - fiyat * 100 / netFiyat);
}

} // namespace MiktarKurallari

bool sepeteEkle(const TSepetBaglami &b, const QString &stokKodu, const QString &gonderimYeri, QWidget *parent)
{
    TStok &stok = *b.stok;
    stok.StokKodu = stokKodu;
    stok.GonderimYeri = gonderimYeri;
    // The item's code and destination are set and BilgiGetir is called before the price check
    // below reads ListeFiat.
    stok.BilgiGetir();

    // The ERP tables are read only when the company wants the warning.
    if (b.ayar && b.ayar->SiparisUyarisi) {
        // b.conn and b.user are dereferenced here without a check, as b.stok is above, so the
        // context must carry all three.
        const double kalan = SiparisKontrol(*b.conn, stokKodu, b.user->CariKodu);
        // A remaining open quantity makes the user confirm, and declining returns false with
        // nothing written.
        if (kalan > 0 && !Onayla(ekleMetin::acikSiparisSorusu(kalan)))
            return false;
    }

    if (stok.ListeFiat == 0) {
        MesajGoster(ekleMetin::FiyatSifir, 1);
        return false;
    }

    TfrmSiparisEkle frm(b, parent);
    frm.hazirla();
    frm.exec();
    // The result is the dialog's own report of whether it wrote a row, not the value exec returns.
    return frm.yazildi();
}
