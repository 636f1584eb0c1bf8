/*
 * Builds a reorder plan from the lines of an earlier order, shows it for review when needed, and
 * then writes it into the basket. planla merges the lines by a collation-like key and fills them
 * in from VW_SATIS in chunks of ParcaBoyu codes. It then marks the items that already have a
 * tb_sepet row and rounds each quantity up by the minimum rule. tekrarSiparis opens
 * TfrmTekrarSiparis only when some line's dikkat() is true. uygula then writes the ticked,
 * orderable lines in one transaction through sepetSatiriEkle, and sonucMetni turns the counts into
 * the user's message. Inside planla, the `sira` map links server rows back to plan lines, so every
 * lookup must go through anahtar.
 */
#include "basket/TekrarSiparis.h"
#include "basket/TfrmTekrarSiparis.h"

#include "catalogue/TAramaKurallari.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Connection.h"
#include "server/Query.h"
#include "server/Tutar.h"
#include "session/TProgramUser.h"

#include <QHash>

#include <algorithm>

namespace TekrarSiparis {

namespace {

// Codes compare as the server's collation does: ASCII case and trailing spaces ignored.
QString anahtar(const QString &kod)
{
    // Trailing spaces go first, then only ASCII a–z are shifted by 32: "ab1 " becomes "AB1", while
    // a letter such as 'ç' stays as it is. An all-space code gives an empty key, which planla
    // drops.
    QString k = kod;
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    for (QChar &c : k)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return k;
}

QString sayi(double v) { return Bicim::formatFloat(QString(), v); }

// The IN list stays far below the server's 2,100 parameters.
constexpr int ParcaBoyu = 500;

} // namespace

// Only orderable lines can report this, so a missing or priceless line shows its own reason
// instead.
bool TPlanSatiri::stokYok() const
{
    // The states the watch list does not offer again: nothing to deliver now.
    return eklenebilir() && (stokDurum == QLatin1String("5YOK") || stokDurum == QLatin1String("3YOL") ||
                             stokDurum == QLatin1String("3SU"));
}

QStringList TPlanSatiri::nedenler() const
{
    QStringList n;
    // A missing or priceless line returns its single reason at once. Otherwise the reasons pile up
    // in a fixed order: stock, raised quantity, basket row.
    if (bulunamadi)
        return {metin::Bulunamadi};
    if (fiyatsiz)
        return {metin::Fiyatsiz};
    if (stokYok()) {
        const QString durum = AramaKurallari::stokDurumIpucu(stokDurum);
        // Falls back to the raw state code when the search rules have no hint for it.
        n << QStringLiteral("Şu an stokta yok: ") + (durum.isEmpty() ? stokDurum : durum);
    }
    if (miktarArtti())
        n << QStringLiteral("Miktar %1 adetten %2 adede yükseltildi (minimum %3 ve katları)")
                 .arg(sayi(eskiMiktar), sayi(miktar), QString::number(minSiparis));
    if (sepetteVar)
        n << QStringLiteral("Sepette %1 adet var (%2)").arg(sayi(sepette), sepetteKayitId);
    return n;
}

QVector<TPlanSatiri> planla(TConnection &conn, const TProgramUser &user, const QVector<TKaynakSatir> &satirlar)
{
    // One plan line per item, in the order's order.
    QVector<TPlanSatiri> plan;
    QHash<QString, int> sira;
    for (const TKaynakSatir &k : satirlar) {
        const QString a = anahtar(k.stokKodu);
        if (a.isEmpty() || k.miktar <= 0)
            continue;
        auto it = sira.constFind(a);
        if (it != sira.constEnd()) {
            // A repeated item adds to the first line: "abc" 5 and "ABC " 3 give one plan line with
            // eskiMiktar 8. The first line's code and old net price are kept.
            plan[*it].eskiMiktar += k.miktar;
            continue;
        }
        TPlanSatiri p;
        p.stokKodu = k.stokKodu;
        p.eskiMiktar = k.miktar;
        p.eskiNetFiyat = k.netFiyat;
        // Starts as not found; only a matching VW_SATIS row for this customer clears it.
        p.bulunamadi = true;
        // The value is the line's index in plan, taken before the append.
        sira.insert(a, int(plan.size()));
        plan.append(p);
    }
    if (plan.isEmpty())
        return plan;

    // Today's card and price for this customer, as the add-to-basket road reads them.
    for (int bas = 0; bas < plan.size(); bas += ParcaBoyu) {
        // Each chunk has its own statement, and the placeholders restart at K0: 1,203 lines give
        // statements for 0–499, 500–999 and 1000–1202.
        const int son = std::min(int(plan.size()), bas + ParcaBoyu);
        QStringList yerler;
        for (int i = bas; i < son; ++i)
            yerler << QStringLiteral(":K%1").arg(i - bas);
        TQuery q(conn);
        // The customer's list price and rates; the net price by the one money rule, as the basket
        // prices the new row (no extra discount).
        q.setSql(QStringLiteral(
                     "SELECT STOK_KODU,STOK_ADI,LISTE_FIAT,STOK_DURUM,BR1_PAYDA,ORAN1,ORAN2,ORAN3,ORAN4,ORAN5,ORAN6,ORAN7\n"
                     "FROM VW_SATIS WHERE CARI_KOD=:CARIKOD AND STOK_KODU IN (") +
                 yerler.join(QLatin1Char(',')) + QStringLiteral(")"));
        q.setParam(QStringLiteral("CARIKOD"), user.CariKodu);
        for (int i = bas; i < son; ++i)
            q.setParam(QStringLiteral("K%1").arg(i - bas), plan[i].stokKodu);
        TRecordSet r = q.open();
        for (r.first(); !r.eof(); r.next()) {
            // Rows are matched by key, not by position, because the server may return them in any
            // order and in another case or spacing.
            const auto it = sira.constFind(anahtar(r.asString(QStringLiteral("STOK_KODU"))));
            if (it == sira.constEnd())
                continue;
            TPlanSatiri &p = plan[*it];
            p.bulunamadi = false;
            // From here on the line carries the card's own spelling of the code.
            p.stokKodu = r.asString(QStringLiteral("STOK_KODU"));
            p.stokAdi = r.asString(QStringLiteral("STOK_ADI"));
            p.stokDurum = r.asString(QStringLiteral("STOK_DURUM"));
            p.minSiparis = int(r.asInteger(QStringLiteral("BR1_PAYDA")));
            Tutar::TOranlar oranlar{};
            for (int o = 0; o < 7; ++o)
                oranlar[std::size_t(o)] = r.asFloat(QStringLiteral("ORAN%1").arg(o + 1));
            p.netFiyat = Tutar::netFiyat(r.asFloat(QStringLiteral("LISTE_FIAT")), oranlar, 0);
            // Judged on the list price alone, so a line with a nonzero list price counts as priced
            // whatever its rates.
            p.fiyatsiz = r.asFloat(QStringLiteral("LISTE_FIAT")) == 0;
        }
    }

    // The customer's basket as it stands.
    TRecordSet s = openQuery(conn, QStringLiteral("SELECT stok_kodu,miktar,kayit_id FROM tb_sepet WHERE cari_kodu=:CARIKOD"),
                             {{QStringLiteral("CARIKOD"), user.CariKodu}});
    // One statement whatever the number of lines. If the basket held two rows of one item, the
    // last row read wins.
    for (s.first(); !s.eof(); s.next()) {
        const auto it = sira.constFind(anahtar(s.asString(QStringLiteral("stok_kodu"))));
        if (it == sira.constEnd())
            continue;
        TPlanSatiri &p = plan[*it];
        p.sepetteVar = true;
        p.sepette = s.asFloat(QStringLiteral("miktar"));
        p.sepetteKayitId = s.asString(QStringLiteral("kayit_id"));
    }

    for (TPlanSatiri &p : plan) {
        // Only orderable lines are raised to the minimum rule; the others keep the order's
        // quantity for display.
        p.miktar = p.eklenebilir() ? MiktarKurallari::minimumaTamamla(p.eskiMiktar, p.minSiparis) : p.eskiMiktar;
        // An unorderable line starts unticked, so a plan that skips review writes only orderable
        // lines.
        p.ekle = p.eklenebilir();
    }
    return plan;
}

TSonuc uygula(TConnection &conn, const TProgramUser &user, const QVector<TPlanSatiri> &plan)
{
    TSonuc s;
    // All or nothing: a failure leaves the basket as it was.
    TTransaction t(conn);
    for (const TPlanSatiri &p : plan) {
        // eklenebilir is checked again because the review window hands back its own copy of the
        // plan.
        if (!p.ekle || !p.eklenebilir())
            continue;
        // A row that appeared after the review is kept: the user chose nothing for it.
        const TMevcutSatir secim = p.sepetteVar ? p.secim : TMevcutSatir::Koru;
        switch (sepetSatiriEkle(conn, sepetSatiri(user, p.stokKodu, p.miktar), secim)) {
        case TSepetSonucu::Eklendi:
            ++s.eklendi;
            break;
        case TSepetSonucu::Toplandi:
            ++s.toplandi;
            break;
        case TSepetSonucu::Degistirildi:
            ++s.degistirildi;
            break;
        case TSepetSonucu::Korundu:
            ++s.korundu;
            // Kept on a line that had no basket row at planning time, which means another row
            // appeared in the meantime; it is listed by code.
            if (!p.sepetteVar)
                s.arayaGiren << p.stokKodu;
            break;
        }
    }
    // Reached only after every line; if sepetSatiriEkle throws, the commit never runs.
    t.commit();
    return s;
}

QString sonucMetni(const TSonuc &s)
{
    QStringList m;
    if (s.eklendi)
        m << QStringLiteral("%1 ürün sepete eklendi.").arg(s.eklendi);
    if (s.toplandi)
        m << QStringLiteral("%1 ürünün miktarı sepettekine eklendi.").arg(s.toplandi);
    if (s.degistirildi)
        m << QStringLiteral("%1 ürünün sepetteki satırı yeni miktarla değiştirildi.").arg(s.degistirildi);
    // The rows that pushed in are reported separately, so they are taken out of this count. With
    // korundu 3 and one such row, the message says "2 … bırakıldı" and then names the one row.
    const int korunan = s.korundu - int(s.arayaGiren.size());
    if (korunan > 0)
        m << QStringLiteral("%1 ürünün sepetteki satırı olduğu gibi bırakıldı.").arg(korunan);
    if (!s.arayaGiren.isEmpty())
        m << QStringLiteral("Bu arada başka bir ekranda sepete eklenmiş, değiştirilmedi: %1")
                 .arg(s.arayaGiren.join(QStringLiteral(", ")));
    // Used when every count is zero, for example when all ticked lines were unorderable.
    if (m.isEmpty())
        m << QStringLiteral("Sepet değiştirilmedi.");
    return m.join(QLatin1Char('\n'));
}

bool tekrarSiparis(TConnection &conn, const TProgramUser &user, const QVector<TKaynakSatir> &satirlar,
                   const QString &baslik, QWidget *parent)
{
    QVector<TPlanSatiri> plan = planla(conn, user, satirlar);
    // Either no line was given, or every line had an empty code or a quantity of zero or less.
    if (plan.isEmpty()) {
        MesajGoster(metin::SatirYok, 1);
        return false;
    }
    // When no line needs attention, every line is orderable, ticked and new to the basket, so the
    // plan is written without the window.
    const bool gozden = std::any_of(plan.cbegin(), plan.cend(), [](const TPlanSatiri &p) { return p.dikkat(); });
    if (gozden) {
        TfrmTekrarSiparis frm(plan, baslik, parent);
        if (frm.exec() != QDialog::Accepted)
            return false;
        // The window's copy carries the user's ticks and choices for lines that are already in the
        // basket.
        plan = frm.plan();
        if (std::none_of(plan.cbegin(), plan.cend(), [](const TPlanSatiri &p) { return p.ekle && p.eklenebilir(); })) {
            MesajGoster(metin::SecimYok, 1);
            return false;
        }
    }
    // A failing statement rolls the whole reorder back and goes on to the application's handler.
    const TSonuc s = uygula(conn, user, plan);
    MesajGoster(sonucMetni(s), 0);
    // toplam leaves out kept rows, so a run that only kept rows shows its message but answers
    // false.
    return s.toplam() > 0;
}

} // namespace TekrarSiparis
