/*
 * Transfers a pending order into the ERP as an order document. siparisiAktar first checks the
 * window's state and asks for confirmation. It then claims the order row in one database
 * transaction, compares the stored lines with the shown ones and refuses if an ERP order already
 * carries this order number. After that it writes the header and lines, saves, and marks the order
 * transferred with the ERP number before committing. Refusals travel as TAktarimHatasi, and ERP
 * and database failures as their own exceptions; each becomes a message plus a TAktarimSonu that
 * tells the window to stay open, refresh or close.
 */
#include "SiparisAktarim.h"

#include "common/Etkilesim.h"
#include "SiparisIrsaliye.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/Query.h"
#include "server/MetinSiniri.h"
#include "server/RecordSet.h"
#include "server/Tutar.h"
#include "orders/SiparisDetay.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

namespace {

const QString kMuhasebeOnayi = QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz....");
const QString kKalemYok = QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı");
const QString kBaslikYok = QStringLiteral("Sipariş Üst Bilgileri Bulunamadı");
const QString kSoru = QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz");
const QString kTamam = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
const QString kIrsaliyeSorusu = QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?");

// Every header value in this file is read through these: b as text, bBool as a flag through
// Deger::toBool.
QString b(const TSiparisDetayDurumu &d, const char *alan) { return d.baslik.value(QString::fromLatin1(alan)).toString(); }
bool bBool(const TSiparisDetayDurumu &d, const char *alan) { return Deger::toBool(d.baslik.value(QString::fromLatin1(alan))); }

// A refusal raised inside the transfer: the text the user sees (the ERP's or the database's
// wrapped in the warning text, or a reason of our own) and what the window does next.
struct TAktarimHatasi
{
    QString mesaj;
    TAktarimSonu sonu = TAktarimSonu::PencereAcikKalsin;
};

// The order's lines as they stand now, in the window's order.
TRecordSet guncelKalemler(TConnection &conn, const QString &siparisNo)
{
    // The order number is bound as an integer; a number that is not numeric converts to 0 and
    // matches no order.
    return openQuery(conn,
                     QStringLiteral("SELECT inckeyno, SIRA, stok_kodu, miktar, kdv_orani, brutfiyat, netfiyat, isk1, isk2, "
                                    "isk3, isk4, isk5, isk6, isk7, cep_isk, sp_not FROM tb_siparisdetay "
                                    "WHERE siparis_no = :siparis_no ORDER BY SIRA, inckeyno"),
                     {{"siparis_no", siparisNo.toLongLong()}});
}

// Whether the lines the window shows are the order's lines now: the same rows, items and
// quantities.
bool ayniKalemler(const QList<QVariantHash> &pencere, const TRecordSet &simdi)
{
    // Only membership by INCKEYNO, item code and quantity are compared, not row order. The window
    // uses upper-case keys while the table has lower-case columns. Quantities must be exactly
    // equal.
    if (pencere.size() != simdi.recordCount())
        return false;
    QHash<qint64, const QVariantHash *> gosterilen;
    for (const QVariantHash &k : pencere)
        gosterilen.insert(k.value(QStringLiteral("INCKEYNO")).toLongLong(), &k);
    const int iKey = simdi.fieldIndex(QStringLiteral("inckeyno")), iStok = simdi.fieldIndex(QStringLiteral("stok_kodu")),
              iMiktar = simdi.fieldIndex(QStringLiteral("miktar"));
    for (int r = 0; r < simdi.recordCount(); ++r) {
        const QVariantHash *k = gosterilen.value(simdi.cell(r, iKey).toLongLong());
        if (!k || k->value(QStringLiteral("STOK_KODU")).toString() != simdi.cell(r, iStok).toString() ||
            k->value(QStringLiteral("MIKTAR")).toDouble() != Deger::toFloat(simdi.cell(r, iMiktar)))
            return false;
    }
    return true;
}

// The ERP order that already carries this order's reference, or empty. The statement always
// answers one row, so a failing read is a failure and never taken for "none".
QString erpBelgesiVar(TErpOturumu &erp, const QString &siparisNo)
{
    // COUNT and MAX in one statement always give exactly one row. FTIRSIP '6' with ACIKLAMA equal
    // to the order number finds documents written by baslikYaz, which puts the order number into
    // ACIKLAMA.
    const int s = erp.sorguAc(QStringLiteral("SELECT COUNT(*) AS ADET, MAX(FATIRS_NO) AS FATIRS_NO FROM TBLSIPAMAS"
                                             " WHERE FTIRSIP = '6' AND ACIKLAMA = :ACIKLAMA"),
                              {{QStringLiteral("ACIKLAMA"), siparisNo}});
    if (erp.sorguAlani(s, QStringLiteral("ADET")).toInt() == 0)
        return QString();
    const QString no = erp.sorguAlani(s, QStringLiteral("FATIRS_NO")).trimmed();
    // A match whose number is blank still returns "?", so the caller refuses instead of treating
    // it as none.
    return no.isEmpty() ? QStringLiteral("?") : no;
}

void baslikYaz(TErpOturumu &erp, int belge, const TSiparisOrtami &o, const TSiparisDetayDurumu &d, bool kosullu)
{
    const TProperties &ayarlar = *o.ayarlar;
    erp.baslikYaz(belge, QStringLiteral("FATIRS_NO"), d.belgeNo);
    erp.baslikYaz(belge, QStringLiteral("CARI_KODU"), b(d, "KAYIT_CARIKODU"));
    for (const char *alan : {"TARIH", "SIPARIS_TEST", "FIYATTARIHI", "TESLIMTARIHI", "KOSULTARIHI"})
        erp.baslikYaz(belge, QString::fromLatin1(alan), d.tarih);
    erp.fiyatKosullari(belge, kosullu);
    // The chosen representative is used only when the setting allows changing it and one was
    // chosen; otherwise the card's representative is used.
    const QString plasiyer = ayarlar.IsPlasiyerChange && !d.secilenPlasiyerKodu.isEmpty() ? d.secilenPlasiyerKodu
                                                                                           : b(d, "KART_PLASIYER_KODU");
    erp.baslikYaz(belge, QStringLiteral("PLA_KODU"), plasiyer);
    // This order-number reference is what erpBelgesiVar searches for to block a second document.
    erp.baslikYaz(belge, QStringLiteral("ACIKLAMA"), b(d, "SIPARIS_NO"));
    erp.baslikYaz(belge, QStringLiteral("ACIK3"), b(d, "SEVKTIPI"));
    erp.baslikYaz(belge, QStringLiteral("ACIK4"), b(d, "SEVKFIRMA"));
    // The note in three fields of 100, each cut on a character boundary.
    const QStringList not_ = sinirliParcalar(b(d, "SIPARIS_NOT"), 100, 3);
    // All three fields are always written; value(i) gives an empty string past the last part, so a
    // short note blanks ACIK9 and ACIK10.
    for (int i = 0; i < 3; ++i)
        erp.baslikYaz(belge, QStringLiteral("ACIK%1").arg(8 + i), not_.value(i));
    const bool temsilci = b(d, "PLASIYERMI") == QLatin1String("E");
    // ACIK11 holds the representative's code when PLASIYERMI is "E", and otherwise the customer
    // code that registered the order.
    erp.baslikYaz(belge, QStringLiteral("ACIK11"), temsilci ? b(d, "PLASIYER_KODU") : b(d, "KAYIT_CARIKODU"));
    if (bBool(d, "ISNAKLIYE"))
        erp.baslikYaz(belge, QStringLiteral("ACIK14"), QStringLiteral("NAKLİYE YAZILACAK"));
    // The e-invoice flag is set only for one specific CompanyBr value.
    if (ayarlar.CompanyBr == QLatin1String("velkaro"))
        erp.baslikYaz(belge, QStringLiteral("EFATURA"), QStringLiteral("E"));
    if (ayarlar.ProjeAktif)
        erp.baslikYaz(belge, QStringLiteral("PROJE_KODU"), ayarlar.ProjeKodu);
}

// The item code the ERP knows: codes of the "_K" variants end before it.
QString erpStokKodu(const QString &kod)
{
    // Example: "ABC_K2" becomes "ABC", and a code without "_K" is unchanged; the cut is at the
    // first "_K".
    const qsizetype i = kod.indexOf(QLatin1String("_K"));
    return i < 0 ? kod : kod.left(i);
}

// The lines as the order holds them. The ERP takes six rates: the sixth carries the product of
// the order's sixth and seventh rates and the extra discount, and the net price is the order's
// own, so the ERP's line nets are the order's to the cent.
void kalemleriYaz(TErpOturumu &erp, int belge, const TSiparisOrtami &o, const TRecordSet &kalemler, bool kosullu)
{
    const TProperties &ayarlar = *o.ayarlar;
    auto alan = [&kalemler](int r, const char *ad) { return kalemler.cell(r, kalemler.fieldIndex(QString::fromLatin1(ad))); };
    auto sayi = [&alan](int r, const char *ad) { return Deger::toFloat(alan(r, ad)); };
    for (int i = 0; i < kalemler.recordCount(); ++i) {
        Tutar::TOranlar oranlar{};
        // The seven stored rates isk1..isk7 are read in order and then folded with cep_isk into
        // the ERP's six.
        for (int r = 0; r < 7; ++r)
            oranlar[std::size_t(r)] = Deger::toFloat(kalemler.cell(i, kalemler.fieldIndex(QStringLiteral("isk%1").arg(r + 1))));
        const std::array<double, 6> alti = Tutar::altiOran(oranlar, sayi(i, "cep_isk"));
        const double brut = sayi(i, "brutfiyat");
        const double net = sayi(i, "netfiyat");

        // Each order line gets a new ERP line under the stripped item code, in the order the
        // statement returned them (SIRA, then inckeyno).
        const int kalem = erp.yeniKalem(belge, erpStokKodu(alan(i, "stok_kodu").toString()));
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_GCMIK"), sayi(i, "miktar"));
        erp.kalemYaz(belge, kalem, QStringLiteral("DEPO_KODU"), ayarlar.DepoKodu);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_KDV"), sayi(i, "kdv_orani"));
        for (int r = 0; r < 6; ++r)
            erp.kalemYaz(belge, kalem, QStringLiteral("ISK%1").arg(r + 1), alti[std::size_t(r)]);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_BF"), brut);
        erp.kalemYaz(belge, kalem, QStringLiteral("ACIKLAMA"), alan(i, "sp_not").toString());
        if (ayarlar.ProjeAktif)
            erp.kalemYaz(belge, kalem, QStringLiteral("PROJE_KODU"), ayarlar.ProjeKodu);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_NF"), net);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_DOVFIAT"), net);
        // The gross price is the customer's list price: the multiplier is in it once already.
        erp.kalemYaz(belge, kalem, QStringLiteral("LISTE_FIAT"), brut);
        // For conditional pricing, the ERP's computed line is asked for by the line position i.
        // Its condition code and discount are then copied onto the written line.
        if (kosullu) {
            const TErpAlanlar h = erp.hesaplanmisKalem(belge, i, kosullu);
            erp.kalemYaz(belge, kalem, QStringLiteral("KOSULKODU"), h.value(QStringLiteral("KOSULKODU")));
            erp.kalemYaz(belge, kalem, QStringLiteral("KOSUL_ISK"), h.value(QStringLiteral("KOSUL_ISK")));
        }
    }
}

// The driver's text is preferred when present, because it carries the server's own wording.
QString dbMesaji(const TDbError &e) { return e.driverText().isEmpty() ? e.message() : e.driverText(); }

// A static function holds the delivery-note opener, which defaults to siparisIrsaliyesiAc.
std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> &irsaliyeAcici()
{
    static std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> f = siparisIrsaliyesiAc;
    return f;
}

} // namespace

void setAktarimIrsaliyeAcici(std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> acici)
{
    // Passing an empty function restores the default opener.
    irsaliyeAcici() = acici ? std::move(acici) : siparisIrsaliyesiAc;
}

TAktarimSonu siparisiAktar(const TSiparisOrtami &o, TSiparisDetayDurumu &d, QWidget *ebeveyn)
{
    TEtkilesim &e = TEtkilesim::aktif();
    // Accounting approval is enforced only when o.ayar exists with MuhasebeOnay set and the order
    // is marked "H".
    if (o.ayar && o.ayar->MuhasebeOnay && b(d, "MUHASEBE_ONAY") == QLatin1String("H")) {
        e.mesaj(kMuhasebeOnayi, 1);
        return TAktarimSonu::PencereAcikKalsin;
    }
    // An empty list is refused here only when the window has its lines loaded. Otherwise the
    // stored lines are checked inside the transaction.
    if (d.kalemlerAcik && d.kalemler.isEmpty()) {
        e.mesaj(kKalemYok, 1);
        return TAktarimSonu::PencereAcikKalsin;
    }
    // A missing document number shows no message and only moves focus to the field, when a
    // callback is set.
    if (d.belgeNo.isEmpty()) {
        if (d.belgeNoOdakla)
            d.belgeNoOdakla();
        return TAktarimSonu::PencereAcikKalsin;
    }
    if (b(d, "CARI_KODU").isEmpty()) {
        e.mesaj(kBaslikYok, 1);
        return TAktarimSonu::PencereAcikKalsin;
    }
    // Answering no closes the window without transferring.
    if (!e.sorgu(kSoru))
        return TAktarimSonu::PencereKapansin;
    const QString siparisNo = b(d, "SIPARIS_NO");

    if (!d.erp || !d.erp->acik()) {
        e.mesaj(QString::fromUtf8(ErpMetin::AyarYok), 2);
        return TAktarimSonu::PencereAcikKalsin;
    }
    TErpOturumu &erp = *d.erp;
    // Conditional pricing applies only when the feature exists and the order's ISKOSUL flag is
    // set.
    const bool kosullu = d.KosuluygulamasiVarMi && bBool(d, "ISKOSUL");
    QString entegreNo;
    try {
        // Everything up to tx.commit() runs in this transaction, and any throw below skips the
        // commit.
        TTransaction tx(*o.conn);
        // Claim the order first: its row stays held until the commit, so a second user who
        // transfers it, changes or deletes its lines or locks it waits here, and this transfer
        // sees the order as it is.
        const SiparisDetay::TSiparisHali hal = SiparisDetay::siparisiTut(*o.conn, siparisNo.toLongLong());
        // Any state other than Bekliyor refuses with that state's own message and closes the
        // window.
        if (hal != SiparisDetay::TSiparisHali::Bekliyor)
            throw TAktarimHatasi{SiparisDetay::haliMesaji(hal), TAktarimSonu::PencereKapansin};
        const TRecordSet kalemler = guncelKalemler(*o.conn, siparisNo);
        // Lines changed since the window loaded them: the window is told to refresh, and nothing
        // is written.
        if (d.kalemlerAcik && !ayniKalemler(d.kalemler, kalemler))
            throw TAktarimHatasi{SiparisDetay::DegistiMesaji, TAktarimSonu::PencereYenilensin};
        if (kalemler.isEmpty())
            throw TAktarimHatasi{kKalemYok, TAktarimSonu::PencereYenilensin};
        // An ERP document of an earlier attempt whose order update was lost: never a second one.
        const QString onceki = erpBelgesiVar(erp, siparisNo);
        if (!onceki.isEmpty())
            throw TAktarimHatasi{ErpMetin::metin(ErpMetin::UyariMesaji,
                                                 QStringLiteral("Bu sipariş Netsis'e %1 numarası ile aktarılmış; ikinci bir "
                                                                "belge yazılmadı. Siparişin durumunu kontrol ediniz.")
                                                     .arg(onceki))};

        // The ERP document is created only after every check has passed. Should the order update
        // below fail after kaydet, a retry finds this document through erpBelgesiVar.
        const int belge = erp.yeniBelge(TErpBelgeTuru::Siparis);
        baslikYaz(erp, belge, o, d, kosullu);
        kalemleriYaz(erp, belge, o, kalemler, kosullu);
        erp.kaydet(belge);
        // The number is read back from the saved document and stored as entegre_no.
        entegreNo = erp.baslikOku(belge, QStringLiteral("FATIRS_NO")).toString();

        TQuery q(*o.conn);
        q.setSql(QStringLiteral("UPDATE \n  tb_siparis  \nSET \n  siparis_yanit = :siparis_yanit,\n"
                                "  onaylanmis = :onaylanmis,\n  onay_tarih = GETDATE(),\n  aktaran = :aktaran,\n"
                                "  entegre = :entegre,\n  entegre_no = :entegre_no\nWHERE \n  siparis_no = :siparis_no"));
        q.setParam("siparis_yanit", d.cevap);
        q.setParam("onaylanmis", QStringLiteral("E"));
        // aktaran is left empty when no user is set.
        q.setParam("aktaran", o.user ? o.user->KullaniciKodu : QString());
        q.setParam("entegre", QStringLiteral("E"));
        q.setParam("entegre_no", entegreNo);
        q.setParam("siparis_no", siparisNo.toLongLong());
        q.execute();
        tx.commit();
    } catch (const TAktarimHatasi &h) {
        // Own refusals use level 2 when the window stays open and 1 when it closes or refreshes.
        e.mesaj(h.mesaj, h.sonu == TAktarimSonu::PencereAcikKalsin ? 2 : 1);
        return h.sonu;
    } catch (const TErpHatasi &h) {
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, h.mesaj()), 2);
        return TAktarimSonu::PencereAcikKalsin;
    } catch (const TDbError &h) {
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, dbMesaji(h)), 2);
        return TAktarimSonu::PencereAcikKalsin;
    }
    // Success is reported only after the commit.
    e.mesaj(kTamam, 0);

    // A print failure keeps the window open even though the order is already transferred and
    // committed.
    if (d.basim) {
        try {
            erp.yazdir(TErpBelgeTuru::Siparis, d.belgeNo, b(d, "KAYIT_CARIKODU"));
        } catch (const TErpHatasi &h) {
            e.mesaj(ErpMetin::metin(ErpMetin::SiparisBasilamadi, h.mesaj()), 2);
            return TAktarimSonu::PencereAcikKalsin;
        }
    }
    // The delivery-note opener runs only when o.ayarlar exists, IsIrsaliye is on and the user
    // agrees.
    if (o.ayarlar && o.ayarlar->IsIrsaliye && e.sorgu(kIrsaliyeSorusu))
        irsaliyeAcici()(o, b(d, "KAYIT_CARIKODU"), ebeveyn);
    return TAktarimSonu::PencereKapansin;
}
