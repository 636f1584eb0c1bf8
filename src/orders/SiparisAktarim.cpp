#include "SiparisAktarim.h"

#include "common/Etkilesim.h"
#include "SiparisIrsaliye.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/Query.h"
#include "server/RecordSet.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

namespace {

const QString kMuhasebeOnayi = QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz....");
const QString kKalemYok = QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı");
const QString kBaslikYok = QStringLiteral("Sipariş Üst Bilgileri Bulunamadı");
const QString kSoru = QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz");
const QString kAktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
const QString kTamam = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
const QString kIrsaliyeSorusu = QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?");

QString b(const TSiparisDetayDurumu &d, const char *alan) { return d.baslik.value(QString::fromLatin1(alan)).toString(); }
bool bBool(const TSiparisDetayDurumu &d, const char *alan) { return Deger::toBool(d.baslik.value(QString::fromLatin1(alan))); }
QString k(const QVariantHash &kalem, const QString &alan) { return kalem.value(alan.toUpper()).toString(); }
double kSayi(const QVariantHash &kalem, const QString &alan) { return kalem.value(alan.toUpper()).toDouble(); }

// An ERP refusal raised inside the transfer; the text is what the ERP (or the database) said.
struct TAktarimHatasi
{
    QString mesaj;
};

bool siparisBekliyor(TConnection &conn, const QString &siparisNo)
{
    return !openQuery(conn, QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no"),
                      {{"siparis_no", siparisNo.toLongLong()}})
                .isEmpty();
}

// The ERP order that already carries this order's reference, or empty. The statement always
// answers one row, so a failing read is a failure and never taken for "none".
QString erpBelgesiVar(TErpOturumu &erp, const QString &siparisNo)
{
    const int s = erp.sorguAc(QStringLiteral("SELECT COUNT(*) AS ADET, MAX(FATIRS_NO) AS FATIRS_NO FROM TBLSIPAMAS"
                                             " WHERE FTIRSIP = '6' AND ACIKLAMA = :ACIKLAMA"),
                              {{QStringLiteral("ACIKLAMA"), siparisNo}});
    if (erp.sorguAlani(s, QStringLiteral("ADET")).toInt() == 0)
        return QString();
    const QString no = erp.sorguAlani(s, QStringLiteral("FATIRS_NO")).trimmed();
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
    const QString plasiyer = ayarlar.IsPlasiyerChange && !d.secilenPlasiyerKodu.isEmpty() ? d.secilenPlasiyerKodu
                                                                                           : b(d, "KART_PLASIYER_KODU");
    erp.baslikYaz(belge, QStringLiteral("PLA_KODU"), plasiyer);
    erp.baslikYaz(belge, QStringLiteral("ACIKLAMA"), b(d, "SIPARIS_NO"));
    erp.baslikYaz(belge, QStringLiteral("ACIK3"), b(d, "SEVKTIPI"));
    erp.baslikYaz(belge, QStringLiteral("ACIK4"), b(d, "SEVKFIRMA"));
    const QString not_ = b(d, "SIPARIS_NOT");
    erp.baslikYaz(belge, QStringLiteral("ACIK8"), not_.mid(0, 100));
    erp.baslikYaz(belge, QStringLiteral("ACIK9"), not_.mid(100, 100));
    erp.baslikYaz(belge, QStringLiteral("ACIK10"), not_.mid(200, 100));
    const bool temsilci = b(d, "PLASIYERMI") == QLatin1String("E");
    erp.baslikYaz(belge, QStringLiteral("ACIK11"), temsilci ? b(d, "PLASIYER_KODU") : b(d, "KAYIT_CARIKODU"));
    if (bBool(d, "ISNAKLIYE"))
        erp.baslikYaz(belge, QStringLiteral("ACIK14"), QStringLiteral("NAKLİYE YAZILACAK"));
    if (ayarlar.CompanyBr == QLatin1String("velkaro"))
        erp.baslikYaz(belge, QStringLiteral("EFATURA"), QStringLiteral("E"));
    if (ayarlar.ProjeAktif)
        erp.baslikYaz(belge, QStringLiteral("PROJE_KODU"), ayarlar.ProjeKodu);
}

// The item code the ERP knows: codes of the "_K" variants end before it.
QString erpStokKodu(const QString &kod)
{
    const qsizetype i = kod.indexOf(QLatin1String("_K"));
    return i < 0 ? kod : kod.left(i);
}

void kalemleriYaz(TErpOturumu &erp, int belge, const TSiparisOrtami &o, const TSiparisDetayDurumu &d, bool kosullu)
{
    const TProperties &ayarlar = *o.ayarlar;
    const double carpan = d.baslik.value(QStringLiteral("CARICARPAN"), 1.0).toDouble();
    for (int i = 0; i < d.kalemler.size(); ++i) {
        const QVariantHash &s = d.kalemler.at(i);
        const int kalem = erp.yeniKalem(belge, erpStokKodu(k(s, "STOK_KODU")));
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_GCMIK"), kSayi(s, "MIKTAR"));
        erp.kalemYaz(belge, kalem, QStringLiteral("DEPO_KODU"), ayarlar.DepoKodu);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_KDV"), kSayi(s, "KDV_ORANI"));
        for (int r = 1; r <= 6; ++r)
            erp.kalemYaz(belge, kalem, QStringLiteral("ISK%1").arg(r), kSayi(s, QStringLiteral("ISK%1").arg(r)));
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_BF"), kSayi(s, "BRUTFIYAT"));
        erp.kalemYaz(belge, kalem, QStringLiteral("ACIKLAMA"), k(s, "SP_NOT"));
        if (ayarlar.ProjeAktif)
            erp.kalemYaz(belge, kalem, QStringLiteral("PROJE_KODU"), ayarlar.ProjeKodu);
        // The computed line is read once the line's own prices and rates are in, so the net
        // price the ERP answers is that of this line and not of the bare stock card.
        const TErpAlanlar h = erp.hesaplanmisKalem(belge, i, kosullu);
        const QVariant net = h.value(QStringLiteral("STHAR_NF"));
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_NF"), net);
        erp.kalemYaz(belge, kalem, QStringLiteral("STHAR_DOVFIAT"), net);
        erp.kalemYaz(belge, kalem, QStringLiteral("LISTE_FIAT"), h.value(QStringLiteral("LISTE_FIAT")).toDouble() * carpan);
        if (kosullu) {
            erp.kalemYaz(belge, kalem, QStringLiteral("KOSULKODU"), h.value(QStringLiteral("KOSULKODU")));
            erp.kalemYaz(belge, kalem, QStringLiteral("KOSUL_ISK"), h.value(QStringLiteral("KOSUL_ISK")));
        }
    }
}

QString dbMesaji(const TDbError &e) { return e.driverText().isEmpty() ? e.message() : e.driverText(); }

std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> &irsaliyeAcici()
{
    static std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> f = siparisIrsaliyesiAc;
    return f;
}

} // namespace

void setAktarimIrsaliyeAcici(std::function<void(const TSiparisOrtami &, const QString &, QWidget *)> acici)
{
    irsaliyeAcici() = acici ? std::move(acici) : siparisIrsaliyesiAc;
}

TAktarimSonu siparisiAktar(const TSiparisOrtami &o, TSiparisDetayDurumu &d, QWidget *ebeveyn)
{
    TEtkilesim &e = TEtkilesim::aktif();
    if (o.ayar && o.ayar->MuhasebeOnay && b(d, "MUHASEBE_ONAY") == QLatin1String("H")) {
        e.mesaj(kMuhasebeOnayi, 1);
        return TAktarimSonu::PencereAcikKalsin;
    }
    if (d.kalemlerAcik && d.kalemler.isEmpty()) {
        e.mesaj(kKalemYok, 1);
        return TAktarimSonu::PencereAcikKalsin;
    }
    if (d.belgeNo.isEmpty()) {
        if (d.belgeNoOdakla)
            d.belgeNoOdakla();
        return TAktarimSonu::PencereAcikKalsin;
    }
    if (b(d, "CARI_KODU").isEmpty()) {
        e.mesaj(kBaslikYok, 1);
        return TAktarimSonu::PencereAcikKalsin;
    }
    if (!e.sorgu(kSoru))
        return TAktarimSonu::PencereKapansin;
    const QString siparisNo = b(d, "SIPARIS_NO");
    if (!siparisBekliyor(*o.conn, siparisNo)) {
        e.mesaj(kAktarilmis, 1);
        return TAktarimSonu::PencereKapansin;
    }

    if (!d.erp || !d.erp->acik()) {
        e.mesaj(QString::fromUtf8(ErpMetin::AyarYok), 2);
        return TAktarimSonu::PencereAcikKalsin;
    }
    TErpOturumu &erp = *d.erp;
    const bool kosullu = d.KosuluygulamasiVarMi && bBool(d, "ISKOSUL");
    QString entegreNo;
    bool baskasiAktardi = false;
    try {
        TTransaction tx(*o.conn);
        // Claim the order first: the row stays locked until the commit, so a second user who
        // transfers the same order at the same time waits here and then finds it transferred.
        if (executeSql(*o.conn,
                       QStringLiteral("UPDATE tb_siparis SET onaylanmis = onaylanmis WHERE siparis_no = :siparis_no"
                                      " AND onaylanmis = 'H'"),
                       {{"siparis_no", siparisNo.toLongLong()}})
            == 0) {
            baskasiAktardi = true;
            throw TAktarimHatasi{kAktarilmis};
        }
        // An ERP document of an earlier attempt whose order update was lost: never a second one.
        const QString onceki = erpBelgesiVar(erp, siparisNo);
        if (!onceki.isEmpty())
            throw TAktarimHatasi{QStringLiteral("Bu sipariş Netsis'e %1 numarası ile aktarılmış; ikinci bir belge "
                                                "yazılmadı. Siparişin durumunu kontrol ediniz.")
                                     .arg(onceki)};

        const int belge = erp.yeniBelge(TErpBelgeTuru::Siparis);
        baslikYaz(erp, belge, o, d, kosullu);
        kalemleriYaz(erp, belge, o, d, kosullu);
        erp.kaydet(belge);
        entegreNo = erp.baslikOku(belge, QStringLiteral("FATIRS_NO")).toString();

        TQuery q(*o.conn);
        q.setSql(QStringLiteral("UPDATE \n  tb_siparis  \nSET \n  siparis_yanit = :siparis_yanit,\n"
                                "  onaylanmis = :onaylanmis,\n  onay_tarih = GETDATE(),\n  aktaran = :aktaran,\n"
                                "  entegre = :entegre,\n  entegre_no = :entegre_no\nWHERE \n  siparis_no = :siparis_no"));
        q.setParam("siparis_yanit", d.cevap);
        q.setParam("onaylanmis", QStringLiteral("E"));
        q.setParam("aktaran", o.user ? o.user->KullaniciKodu : QString());
        q.setParam("entegre", QStringLiteral("E"));
        q.setParam("entegre_no", entegreNo);
        q.setParam("siparis_no", siparisNo.toLongLong());
        q.execute();
        tx.commit();
    } catch (const TAktarimHatasi &h) {
        e.mesaj(baskasiAktardi ? h.mesaj : ErpMetin::metin(ErpMetin::UyariMesaji, h.mesaj), 2);
        return baskasiAktardi ? TAktarimSonu::PencereKapansin : TAktarimSonu::PencereAcikKalsin;
    } catch (const TErpHatasi &h) {
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, h.mesaj()), 2);
        return TAktarimSonu::PencereAcikKalsin;
    } catch (const TDbError &h) {
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, dbMesaji(h)), 2);
        return TAktarimSonu::PencereAcikKalsin;
    }
    e.mesaj(kTamam, 0);

    if (d.basim) {
        try {
            erp.yazdir(TErpBelgeTuru::Siparis, d.belgeNo, b(d, "KAYIT_CARIKODU"));
        } catch (const TErpHatasi &h) {
            e.mesaj(ErpMetin::metin(ErpMetin::SiparisBasilamadi, h.mesaj()), 2);
            return TAktarimSonu::PencereAcikKalsin;
        }
    }
    if (o.ayarlar && o.ayarlar->IsIrsaliye && e.sorgu(kIrsaliyeSorusu))
        irsaliyeAcici()(o, b(d, "KAYIT_CARIKODU"), ebeveyn);
    return TAktarimSonu::PencereKapansin;
}
