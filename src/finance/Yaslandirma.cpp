/*
 * Works out which debits make up a customer's open balance and how late each is, then turns that
 * into the aging report. yaslandirmaHesapla walks the movements from the newest back until the
 * balance is covered, lists the debits from there forward, and sums amount times days overdue.
 * yaslandirmaKayitlari flattens the rows into the report's data set, and yaslandirmaRaporu reads
 * the movements and customer card and binds them with the totals. The trade name is a process-wide
 * value that the report heads read.
 */
#include "finance/Yaslandirma.h"
#include "common/Rapor.h"
#include "server/Bicim.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QLocale>
#include <cmath>

namespace {

// A function-local static keeps the trade name for the whole process; it stays empty until
// setFirmaUnvan is called.
QString &unvan()
{
    static QString u;
    return u;
}

// The movement statement of the aging report; the document number shows as its first character
// in brackets and its last nine characters.
const QString HareketSorgusu = QStringLiteral(
    "SELECT CARI_KOD,'(' + LEFT(BELGE_NO, 1) + ')' + RIGHT(BELGE_NO, 9) as BELGE_NO,TARIH,ACIKLAMA,VADE_TARIHI,HAREKET_TURU,"
    "             BORC,ALACAK,INC_KEY_NUMBER FROM TBLCAHAR WHERE (CARI_KOD=:CARI_KOD) "
    "ORDER BY TARIH,INC_KEY_NUMBER");

} // namespace

void setFirmaUnvan(const QString &u) { unvan() = u; }
QString firmaUnvan() { return unvan(); }

// Up to 15 significant digits and no grouping: 1234.5 becomes "1234.5", or "1234,5" with a
// comma-decimal locale.
QString duzSayi(double v)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 15);
}

double gecikmeGunu(const QDateTime &vade, const QDate &bugun)
{
    // A row with no valid due date counts as 0 days, so it adds nothing to agirlikli.
    if (!vade.isValid())
        return 0;
    return double(Saat::gunFarki(vade, QDateTime(bugun, QTime(0, 0))));
}

TYaslandirmaSonucu yaslandirmaHesapla(const TRecordSet &h, double bakiye, const QDate &bugun)
{
    TYaslandirmaSonucu s;
    const int n = h.recordCount();
    const int fBorc = h.fieldIndex(QStringLiteral("BORC")), fTarih = h.fieldIndex(QStringLiteral("TARIH")),
              fBelge = h.fieldIndex(QStringLiteral("BELGE_NO")), fAcik = h.fieldIndex(QStringLiteral("ACIKLAMA")),
              fVade = h.fieldIndex(QStringLiteral("VADE_TARIHI"));
    auto borc = [&](int i) { return h.cell(i, fBorc).toDouble(); };

    // Walk back from the latest movement until a debit covers what remains; it stops at the
    // first movement in every case.
    int i = n - 1;
    double kalan = bakiye;
    while (i >= 0 && Tutar::kucuk(borc(i), kalan)) {
        if (borc(i) > 0)
            kalan -= Tutar::kurus(borc(i));
        --i;
    }
    int ilk = i;
    double ilkTutar = kalan;
    // Every debit together stayed below the balance. The list then starts at the first positive
    // debit with its whole amount, and ilk reaches n when there is none, so no row is added.
    if (i < 0) {
        s.kapsandi = false;
        ilk = 0;
        while (ilk < n && !(borc(ilk) > 0))
            ++ilk;
        ilkTutar = ilk < n ? borc(ilk) : 0;
    }

    double toplam = 0;
    // Each added row extends the running total, takes its days from gecikmeGunu, and adds gun ×
    // tutar to agirlikli; key numbers rows from 1.
    auto ekle = [&](int r, double tutar) {
        TYaslandirmaSatiri x;
        x.tarih = h.cell(r, fTarih).toDateTime();
        x.fisno = h.cell(r, fBelge).toString().left(15);
        x.aciklama = h.cell(r, fAcik).toString().left(50);
        x.vade = h.cell(r, fVade).toDateTime();
        x.tutar = tutar;
        toplam += tutar;
        x.toplamTutar = toplam;
        x.gun = gecikmeGunu(x.vade, bugun);
        x.adat = x.gun * tutar;
        x.key = int(s.satirlar.size()) + 1;
        s.agirlikli += x.adat;
        s.satirlar.append(x);
    };
    if (ilk < n) {
        ekle(ilk, ilkTutar);
        // After the first row, which may be a partial amount, only later positive debits are
        // listed, each in full.
        for (int r = ilk + 1; r < n; ++r)
            if (borc(r) > 0)
                ekle(r, borc(r));
    }
    // The sum is divided by the balance, not the listed total. Example: 150 at 20 days and 300 at
    // 5 days give 4500 / 450 = 10, so the payment date is today + 10. A zero balance gives 0.
    s.cariGun = bakiye != 0 ? int(std::nearbyint(s.agirlikli / bakiye)) : 0;
    s.odemeTarihi = bugun.addDays(s.cariGun);
    return s;
}

TRecordSet yaslandirmaKayitlari(const TYaslandirmaSonucu &s)
{
    const QStringList alanlar = {"tarih", "fisno", "aciklama", "vade", "TUTAR", "adat", "key", "gun", "TOPLAMTUTAR"};
    QVector<QVariant> h;
    h.reserve(s.satirlar.size() * alanlar.size());
    for (const TYaslandirmaSatiri &x : s.satirlar)
        h << x.tarih << x.fisno << x.aciklama << x.vade << x.tutar << x.adat << x.key << x.gun << x.toplamTutar;
    return TRecordSet(alanlar, h);
}

// The aging is computed as of today. The customer-card variables are bound only when VW_CARI
// returns the customer, while CariGun, BorcToplami and OdemeTarihi are always bound.
TRapor yaslandirmaRaporu(TConnection &conn, const QString &cariKodu, double borc)
{
    const TRecordSet h = openQuery(conn, HareketSorgusu, {{QStringLiteral("CARI_KOD"), cariKodu}});
    const TYaslandirmaSonucu s = yaslandirmaHesapla(h, borc, Saat::bugun());

    TRapor r(QStringLiteral("YaslandirmaReport"));
    r.veriBagla(QStringLiteral("frxCariHareket"), yaslandirmaKayitlari(s));
    const TRecordSet kart =
        openQuery(conn, QStringLiteral("select * from VW_CARI where cari_kod=:CARIKOD"), {{QStringLiteral("CARIKOD"), cariKodu}});
    if (!kart.isEmpty()) {
        r.degiskenAyarla(QStringLiteral("CariKod"), TRapor::tirnakla(cariKodu));
        r.degiskenAyarla(QStringLiteral("CariIsim"), TRapor::tirnakla(kart.asString(QStringLiteral("cari_isim"))));
        r.degiskenAyarla(QStringLiteral("CariAdres"), TRapor::tirnakla(kart.asString(QStringLiteral("adres1"))));
        r.degiskenAyarla(QStringLiteral("CariIL"), TRapor::tirnakla(kart.asString(QStringLiteral("il"))));
        r.degiskenAyarla(QStringLiteral("CariILCE"), TRapor::tirnakla(kart.asString(QStringLiteral("ilce"))));
        r.degiskenAyarla(QStringLiteral("CariTEL"), TRapor::tirnakla(kart.asString(QStringLiteral("tel1"))));
        r.degiskenAyarla(QStringLiteral("FirmaUnvan"), TRapor::tirnakla(firmaUnvan()));
    }
    r.degiskenAyarla(QStringLiteral("CariGun"), TRapor::tirnakla(QString::number(s.cariGun)));
    // BorcToplami is the balance passed in, not the sum of the listed rows; the two differ when
    // the debits do not cover the balance.
    r.degiskenAyarla(QStringLiteral("BorcToplami"), TRapor::tirnakla(duzSayi(borc)));
    r.degiskenAyarla(QStringLiteral("OdemeTarihi"), TRapor::tirnakla(Bicim::shortDate(s.odemeTarihi)));
    return r;
}

void yaslandirmaRaporuAc(QWidget *, TConnection &conn, const QString &cariKodu, double borc)
{
    yaslandirmaRaporu(conn, cariKodu, borc).onizle();
}
