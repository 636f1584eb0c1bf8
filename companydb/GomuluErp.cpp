// The embedded ERP. Its statements run on the company's own connection (the embedded database is
// SQLite, so they may use its forms); the client's transaction, when open, carries them.
//
// Computed line (what the ERP answers for a line at a position):
//   rates 1..6 are the line's; with the condition-aware accessor on a document that applies
//   the customer's conditions, rates 1..4 come from the customer's condition (TB_KOSULDETAY row
//   of the item's brand, else the row with an empty brand) when it has one.
//   net price = gross price x (1 - r1/100) x ... x (1 - r6/100), unrounded;
//   BRUT_TUTAR = gross x quantity and NET_TUTAR = net x quantity, each rounded to the cent;
//   ISKONTO_TUTAR = BRUT_TUTAR - NET_TUTAR; KDV_TUTAR = NET_TUTAR x VAT / 100 to the cent;
//   KDVLI_TUTAR = NET_TUTAR + KDV_TUTAR. Gross price and VAT come from the stock card when the
//   line has none.
#include "companydb/GomuluErp.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSet>

namespace {

// Header fields that baslikYaz and baslikOku accept, built once on first use. Names are matched
// upper-case, because both callers upper-case the requested name before looking it up.
const QStringList &baslikAlanlari()
{
    static const QStringList a = [] {
        QStringList l{"FATIRS_NO", "CARI_KODU", "TARIH", "SIPARIS_TEST", "FIYATTARIHI", "ODEMETARIHI",
                      "TESLIMTARIHI", "KOSULTARIHI", "PLA_KODU", "PROJE_KODU", "ACIKLAMA", "KOD1", "KOD2",
                      "EFATURA", "TIPI"};
        // ACIK1..ACIK14 are header extras that yaz writes to TBLFATUEK, not to the header table.
        for (int i = 1; i <= 14; ++i)
            l << QStringLiteral("ACIK%1").arg(i);
        return l;
    }();
    return a;
}

const QStringList &kalemAlanlari()
{
    // Line fields a caller may set with kalemYaz. STOK_KODU is absent, so only yeniKalem sets it.
    // Computed amounts such as BRUT_TUTAR are absent too, so callers cannot write them.
    static const QStringList a{"STHAR_GCMIK", "STHAR_BF",    "STHAR_NF",   "STHAR_KDV",     "ISK1",
                               "ISK2",        "ISK3",        "ISK4",       "ISK5",          "ISK6",
                               "DEPO_KODU",   "ACIKLAMA",    "PROJE_KODU", "SIPARIS_NO",    "SIPARIS_KALEM",
                               "LISTE_FIAT",  "STHAR_DOVFIAT", "KOSULKODU", "KOSUL_ISK"};
    return a;
}

// Dates go in as the embedded database keeps them.
QVariant tarihDegeri(const QVariant &v)
{
    // Absent or null values come back as an empty QVariant, which yaz tests with isNull to fall
    // back to the document date.
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Any other type, such as text already in the stored form, is passed on as its string.
    return v.toString();
}

// A field the map lacks gives an empty string, not an error.
QString metin(const TErpAlanlar &a, const char *alan) { return a.value(QString::fromLatin1(alan)).toString(); }

// The ERP's query object knows its tables also by their short names ("UPDATE SIPATRA ...").
// Whole names outside string literals and quoted names are replaced; STHAR_GCKOD and the like
// are other words and stay.
QString kisaAdlariCoz(const QString &sql)
{
    // Keys are upper case, and each word is upper-cased before lookup. So "sipatra" also becomes
    // TBLSIPATRA, while words not in the table keep their own case.
    static const QHash<QString, QString> adlar{
        {"SIPAMAS", "TBLSIPAMAS"}, {"SIPATRA", "TBLSIPATRA"}, {"FATUIRS", "TBLFATUIRS"}, {"STHAR", "TBLSTHAR"},
        {"FATUEK", "TBLFATUEK"},   {"CAHAR", "TBLCAHAR"},     {"SFATUPRM", "TBLSFATUPRM"}};
    QString r;
    r.reserve(sql.size() + 16);
    const auto kelime = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        // A quoted run is copied unchanged up to its closing mark. With an unclosed quote, j
        // reaches the end, the rest of the text is copied, and the loop ends. A doubled quote
        // closes one run and opens the next, so the text is still copied through. For example, in
        // "UPDATE sipatra SET A = 'STHAR'", the name is replaced but the literal stays.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar son = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < sql.size() && sql.at(j) != son)
                ++j;
            r += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (kelime(c)) {
            qsizetype j = i;
            while (j < sql.size() && kelime(sql.at(j)))
                ++j;
            const QString w = sql.mid(i, j - i);
            r += adlar.value(w.toUpper(), w);
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

// The driver's own text is preferred; the general message is used only when the driver gave none.
TErpSonuc dbHatasi(const TDbError &e) { return TErpSonuc::hata(e.driverText().isEmpty() ? e.message() : e.driverText()); }

} // namespace

// Only a reference is kept, so the connection must outlive this object.
TGomuluErp::TGomuluErp(TConnection &conn) : m_conn(conn) {}

QString TGomuluErp::sifreOzeti(const QString &sifre)
{
    // Lower-case hex SHA-256 of the UTF-8 bytes. sirketAc compares it with SIFRE_OZET as text, so
    // stored digests must be in the same form.
    return QString::fromLatin1(QCryptographicHash::hash(sifre.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString TGomuluErp::belgeNumarasi(const QString &seri, qint64 sira)
{
    // The series is followed by the number zero-padded to a total of 15 characters. For example,
    // series "A" and number 42 give "A" plus "00000000000042". A number with more digits than the
    // width is not cut, so the result then grows past 15, which siradakiNumara checks.
    return seri + QString::number(sira).rightJustified(15 - int(seri.size()), QLatin1Char('0'));
}

TGomuluErp::Belge *TGomuluErp::belge(int no)
{
    // A document's number is its index in m_belgeler. An out-of-range number gives null, which
    // every caller reports as "Belge yok."
    return no >= 0 && no < m_belgeler.size() ? &m_belgeler[no] : nullptr;
}

TErpSonuc TGomuluErp::kernelOlustur()
{
    try {
        // Checking sqlite_master first lets a database without the table return the readable error
        // below, instead of failing on a missing table.
        const TRecordSet t = openQuery(m_conn, QStringLiteral(
            "SELECT COUNT(*) AS N FROM sqlite_master WHERE type = 'table' AND name = 'TBLERPSIRKET'"));
        // The row count is queried only when the table exists, and at least one company row is
        // required.
        if (t.asInteger(QStringLiteral("N")) > 0
            && openQuery(m_conn, QStringLiteral("SELECT COUNT(*) AS N FROM TBLERPSIRKET")).asInteger(QStringLiteral("N")) > 0) {
            m_kernel = true;
            return TErpSonuc::tamam();
        }
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    // Reached when the table is missing or empty. m_kernel is not set here.
    return TErpSonuc::hata(QStringLiteral("Bu kurulumda ERP tanımlı değil: ERP şirketi kayıtlı değil."));
}

TErpSonuc TGomuluErp::sirketAc(const TErpGiris &g)
{
    // The order of calls is kernelOlustur, then sirketAc, then document and query work, since
    // those check m_sirketAcik.
    if (!m_kernel)
        return TErpSonuc::hata(QStringLiteral("ERP çekirdeği oluşturulmadı."));
    try {
        if (openQuery(m_conn, QStringLiteral("SELECT SIRKET FROM TBLERPSIRKET WHERE SIRKET = :S"), {{"S", g.sirket}})
                .isEmpty())
            return TErpSonuc::hata(QStringLiteral("Şirket bulunamadı: %1").arg(g.sirket));
        const TRecordSet k = openQuery(
            m_conn, QStringLiteral("SELECT SIFRE_OZET FROM TBLERPKULLANICI WHERE KULLANICI_ADI = :K"), {{"K", g.kullanici}});
        // An unknown user and a wrong password give the same message.
        if (k.isEmpty() || k.asString(QStringLiteral("SIFRE_OZET")) != sifreOzeti(g.sifre))
            return TErpSonuc::hata(QStringLiteral("ERP kullanıcı adı veya şifresi hatalı."));
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    // The branch code is stored only after both checks pass. yaz writes it to every header and
    // line row.
    m_subeKodu = g.subeKodu;
    m_sirketAcik = true;
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::yeniBelge(TErpBelgeTuru tur, int &no)
{
    if (!m_sirketAcik)
        return TErpSonuc::hata(QStringLiteral("Şirket açık değil."));
    if (tur != TErpBelgeTuru::Siparis && tur != TErpBelgeTuru::Irsaliye)
        return TErpSonuc::hata(QStringLiteral("Belge türü desteklenmiyor: %1").arg(int(tur)));
    Belge b;
    b.tur = tur;
    // The new document's number is its position. Numbers are not reused until birak clears the
    // list and counting starts again from 0.
    m_belgeler.append(b);
    no = int(m_belgeler.size()) - 1;
    return TErpSonuc::tamam();
}

// Both option arguments are ignored. The call only confirms the document exists.
TErpSonuc TGomuluErp::belgeSecenegi(int no, int, bool)
{
    // The options steer the ERP's own screens and checks; the embedded ERP has none of them.
    return belge(no) ? TErpSonuc::tamam() : TErpSonuc::hata(QStringLiteral("Belge yok."));
}

QString TGomuluErp::siradakiNumara(TConnection &conn, int belgeTuru, const QString &ftirsip, const QString &seri)
{
    // Errors are thrown as TDbError so that callers' existing catch blocks turn them into
    // TErpSonuc.
    const auto hata = [](const QString &m) { return TDbError(QStringLiteral("ERP numara"), QString(), m); };
    // At most 14 characters of series leaves room for at least one digit in the 15-character
    // number.
    if (seri.isEmpty() || seri.size() > 14)
        throw hata(QStringLiteral("Seri 1 ile 14 karakter arasında olmalı: %1").arg(seri));
    // The counter row is taken under the write lock, so two clients never get the same number.
    TTransaction tx(conn);
    // The first request for a document type and series creates its counter at 0. Later requests
    // leave the existing row as it is.
    executeSql(conn, QStringLiteral("INSERT OR IGNORE INTO TBLERPSERI (BELGE_TURU, SERI, SON_NO) VALUES (:T, :S, 0)"),
               {{"T", belgeTuru}, {"S", seri}});
    qint64 sira = openQuery(conn, QStringLiteral("SELECT SON_NO FROM TBLERPSERI WHERE BELGE_TURU = :T AND SERI = :S"),
                            {{"T", belgeTuru}, {"S", seri}})
                      .asInteger(QStringLiteral("SON_NO"));
    // FTIRSIP "6" numbers are checked among order headers, and all others among TBLFATUIRS
    // headers.
    const QString varMi = ftirsip == QLatin1String("6")
        ? QStringLiteral("SELECT 1 AS X FROM TBLSIPAMAS WHERE FTIRSIP = :F AND FATIRS_NO = :N")
        : QStringLiteral("SELECT 1 AS X FROM TBLFATUIRS WHERE FTIRSIP = :F AND FATIRS_NO = :N");
    // A number typed by hand may already be in use: skip past it.
    QString numara;
    // For example, with SON_NO at 41 and series "A", number 42 is tried first. If that number is
    // already in use, 43 is tried, found free, returned, and stored as SON_NO.
    do {
        ++sira;
        numara = belgeNumarasi(seri, sira);
    } while (!openQuery(conn, varMi, {{"F", ftirsip}, {"N", numara}}).isEmpty());
    // The check runs before the counter update and the commit, so an overflowing series never
    // moves SON_NO.
    if (numara.size() > 15)
        throw hata(QStringLiteral("Seri dolu: %1").arg(seri));
    executeSql(conn, QStringLiteral("UPDATE TBLERPSERI SET SON_NO = :N WHERE BELGE_TURU = :T AND SERI = :S"),
               {{"N", sira}, {"T", belgeTuru}, {"S", seri}});
    tx.commit();
    return numara;
}

TErpSonuc TGomuluErp::sonrakiNumara(int no, const QString &seri, QString &numara)
{
    Belge *b = belge(no);
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok."));
    const bool siparis = b->tur == TErpBelgeTuru::Siparis;
    try {
        // The document type's integer value is used as BELGE_TURU, so orders and waybills keep
        // separate counters even within the same series.
        numara = siradakiNumara(m_conn, int(b->tur), siparis ? QStringLiteral("6") : QStringLiteral("3"), seri);
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::baslikYaz(int no, const QString &alan, const QVariant &deger)
{
    Belge *b = belge(no);
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok."));
    // Field names are matched case-insensitively and stored upper-case, which is how yaz and
    // baslikOku look them up.
    const QString a = alan.toUpper();
    if (!baslikAlanlari().contains(a))
        return TErpSonuc::hata(QStringLiteral("Bilinmeyen başlık alanı: %1").arg(alan));
    // Headers are frozen after kaydet succeeds.
    if (b->kaydedildi)
        return TErpSonuc::hata(QStringLiteral("Belge kaydedildi, değiştirilemez."));
    b->baslik.insert(a, deger);
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::baslikOku(int no, const QString &alan, QVariant &deger)
{
    Belge *b = belge(no);
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok."));
    const QString a = alan.toUpper();
    if (!baslikAlanlari().contains(a))
        return TErpSonuc::hata(QStringLiteral("Bilinmeyen başlık alanı: %1").arg(alan));
    // A valid but unset field returns success with an empty QVariant.
    deger = b->baslik.value(a);
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::yeniKalem(int no, const QString &stokKodu, int &kalem)
{
    Belge *b = belge(no);
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok."));
    // Only a blank code is refused here. Whether the stock exists is checked later by hesapla.
    if (stokKodu.trimmed().isEmpty())
        return TErpSonuc::hata(QStringLiteral("Stok kodu boş."));
    // A new line holds only its stock code. Quantity, prices and rates default in hesapla when
    // they are not written.
    b->kalemler.append(TErpAlanlar{{QStringLiteral("STOK_KODU"), stokKodu}});
    kalem = int(b->kalemler.size()) - 1;
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::kalemYaz(int no, int kalem, const QString &alan, const QVariant &deger)
{
    Belge *b = belge(no);
    if (!b || kalem < 0 || kalem >= b->kalemler.size())
        return TErpSonuc::hata(QStringLiteral("Kalem yok: %1").arg(kalem));
    const QString a = alan.toUpper();
    if (!kalemAlanlari().contains(a))
        return TErpSonuc::hata(QStringLiteral("Bilinmeyen kalem alanı: %1").arg(alan));
    b->kalemler[kalem].insert(a, deger);
    return TErpSonuc::tamam();
}

// Builds the computed line described at the top of the file. It throws TDbError for an unknown
// stock code, and its callers catch that.
TErpAlanlar TGomuluErp::hesapla(const Belge &b, const TErpAlanlar &kalem, bool kosullu)
{
    const QString stokKodu = metin(kalem, "STOK_KODU");
    const TRecordSet stok = openQuery(
        m_conn, QStringLiteral("SELECT MARKA, SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT WHERE STOK_KODU = :K"), {{"K", stokKodu}});
    if (stok.isEmpty())
        throw TDbError(QStringLiteral("ERP kalem"), QString(), QStringLiteral("Stok kodu bulunamadı: %1").arg(stokKodu));

    // Starting from a copy lets the caller's other fields, such as DEPO_KODU or ACIKLAMA, pass
    // through to the result.
    TErpAlanlar d = kalem;
    // A missing quantity reads as 0, which makes every amount 0.
    const double miktar = kalem.value(QStringLiteral("STHAR_GCMIK")).toDouble();
    // Presence decides, not value: a line with STHAR_BF written as 0 keeps 0 rather than the stock
    // card price. The same holds for STHAR_KDV.
    const double brut = kalem.contains(QStringLiteral("STHAR_BF")) ? kalem.value(QStringLiteral("STHAR_BF")).toDouble()
                                                                   : stok.asFloat(QStringLiteral("SATIS_FIAT1"));
    const double kdv = kalem.contains(QStringLiteral("STHAR_KDV")) ? kalem.value(QStringLiteral("STHAR_KDV")).toDouble()
                                                                   : stok.asFloat(QStringLiteral("KDV_ORANI"));
    double oran[6];
    for (int i = 0; i < 6; ++i)
        oran[i] = kalem.value(QStringLiteral("ISK%1").arg(i + 1)).toDouble();

    QString kosulKodu;
    double kosulIsk = 0;
    // Conditions apply only when the call asks for them and the document has them switched on
    // through fiyatKosullari.
    if (kosullu && b.kosulUygula) {
        // Sorting puts the row for the item's own brand before the empty-brand row, so the first
        // row read is the most specific.
        const TRecordSet k = openQuery(
            m_conn,
            QStringLiteral("SELECT D.KOSUL_KODU, D.ISK1, D.ISK2, D.ISK3, D.ISK4 FROM TB_CARISABIT C"
                           " JOIN TB_KOSULDETAY D ON D.KOSUL_KODU = C.KOSUL_KODU"
                           " WHERE C.CARI_KOD = :C AND (D.MARKA = :M OR D.MARKA = '')"
                           " ORDER BY CASE WHEN D.MARKA = '' THEN 1 ELSE 0 END"),
            {{"C", metin(b.baslik, "CARI_KODU")}, {"M", stok.asString(QStringLiteral("MARKA"))}});
        if (!k.isEmpty()) {
            kosulKodu = k.asString(QStringLiteral("KOSUL_KODU"));
            // Condition rates replace the line's rates 1..4, including any the caller wrote. Rates
            // 5 and 6 stay the line's.
            for (int i = 0; i < 4; ++i)
                oran[i] = k.asFloat(QStringLiteral("ISK%1").arg(i + 1));
            // KOSUL_ISK records the condition's first rate. Both fields stay empty and 0 when no
            // condition row matched.
            kosulIsk = oran[0];
        }
    }

    // For example, gross 100 with rates 10 and 5 gives net 100 × 0.90 × 0.95 = 85.5. With quantity
    // 3 and VAT 20, BRUT_TUTAR is 300, NET_TUTAR 256.50, ISKONTO_TUTAR 43.50, KDV_TUTAR 51.30 and
    // KDVLI_TUTAR 307.80.
    double net = brut;
    for (double r : oran)
        net *= 1.0 - r / 100.0;
    const double brutTutar = Tutar::kurus(brut * miktar);
    const double netTutar = Tutar::kurus(net * miktar);
    const double kdvTutar = Tutar::kurus(netTutar * kdv / 100.0);

    d.insert(QStringLiteral("STOK_KODU"), stokKodu);
    d.insert(QStringLiteral("STHAR_GCMIK"), miktar);
    d.insert(QStringLiteral("STHAR_BF"), brut);
    // LISTE_FIAT is set to the gross price, replacing any value the line carried.
    d.insert(QStringLiteral("LISTE_FIAT"), brut);
    d.insert(QStringLiteral("STHAR_KDV"), kdv);
    for (int i = 0; i < 6; ++i)
        d.insert(QStringLiteral("ISK%1").arg(i + 1), oran[i]);
    d.insert(QStringLiteral("STHAR_NF"), net);
    d.insert(QStringLiteral("KOSULKODU"), kosulKodu);
    d.insert(QStringLiteral("KOSUL_ISK"), kosulIsk);
    d.insert(QStringLiteral("BRUT_TUTAR"), brutTutar);
    d.insert(QStringLiteral("NET_TUTAR"), netTutar);
    d.insert(QStringLiteral("ISKONTO_TUTAR"), Tutar::kurus(brutTutar - netTutar));
    d.insert(QStringLiteral("KDV_TUTAR"), kdvTutar);
    d.insert(QStringLiteral("KDVLI_TUTAR"), Tutar::kurus(netTutar + kdvTutar));
    return d;
}

// Works on the line as written so far and changes nothing stored. Callers may copy the result back
// with kalemYaz.
TErpSonuc TGomuluErp::hesaplanmisKalem(int no, int sira, bool kosullu, TErpAlanlar &degerler)
{
    Belge *b = belge(no);
    if (!b || sira < 0 || sira >= b->kalemler.size())
        return TErpSonuc::hata(QStringLiteral("Kalem yok: %1").arg(sira));
    try {
        degerler = hesapla(*b, b->kalemler.at(sira), kosullu);
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::fiyatKosullari(int no, bool uygula)
{
    Belge *b = belge(no);
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok."));
    // Only the flag changes. It takes effect in later hesaplanmisKalem calls and in yaz.
    b->kosulUygula = uygula;
    return TErpSonuc::tamam();
}

// Runs inside the transaction that kaydet opens. Any failed check throws, so the rows already
// inserted stay uncommitted.
void TGomuluErp::yaz(Belge &b)
{
    const bool siparis = b.tur == TErpBelgeTuru::Siparis;
    const QString ftirsip = siparis ? QStringLiteral("6") : QStringLiteral("3");
    const QString no = metin(b.baslik, "FATIRS_NO");
    const QString cari = metin(b.baslik, "CARI_KODU");
    const QString islem = QStringLiteral("ERP belge kaydı");
    auto hata = [&](const QString &m) { throw TDbError(islem, QString(), m); };

    // All checks run before the first insert.
    if (no.trimmed().isEmpty())
        hata(QStringLiteral("Belge numarası boş."));
    if (no.size() > 15)
        hata(QStringLiteral("Belge numarası 15 karakterden uzun: %1").arg(no));
    if (cari.trimmed().isEmpty())
        hata(QStringLiteral("Cari kodu boş."));
    if (b.kalemler.isEmpty())
        hata(QStringLiteral("Belgede kalem yok."));
    if (openQuery(m_conn, QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD = :C"), {{"C", cari}}).isEmpty())
        hata(QStringLiteral("Cari bulunamadı: %1").arg(cari));
    const QString tablo = siparis ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
    // A number counts as used only among documents of the same FTIRSIP in this document's header
    // table.
    if (!openQuery(m_conn, QStringLiteral("SELECT 1 AS X FROM %1 WHERE FTIRSIP = :F AND FATIRS_NO = :N").arg(tablo),
                   {{"F", ftirsip}, {"N", no}})
             .isEmpty())
        hata(QStringLiteral("Bu belge numarası kullanılmış: %1").arg(no));

    const QString kayitZamani = Saat::simdi().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QVariant tarih = tarihDegeri(b.baslik.value(QStringLiteral("TARIH")));

    // Header first with zero totals; the totals follow the lines.
    TQuery h(m_conn);
    h.setSql(QStringLiteral("INSERT INTO %1 (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TIPI, TARIH, SIPARIS_TEST,"
                            " FIYATTARIHI, ODEMETARIHI, TESLIMTARIHI, KOSULTARIHI, ACIKLAMA, KOD1, KOD2, PLA_KODU,"
                            " PROJE_KODU, EFATURA, KOSULLU, KAYITTARIHI) VALUES (:SUBE, :F, :N, :C, :TIPI, :TARIH, :T2,"
                            " :T3, :T4, :T5, :T6, :ACIKLAMA, :KOD1, :KOD2, :PLA, :PROJE, :EF, :KOSULLU, :KAYIT)")
                 .arg(tablo));
    h.setParam("SUBE", m_subeKodu);
    h.setParam("F", ftirsip);
    h.setParam("N", no);
    h.setParam("C", cari);
    // A header without TIPI gets 2.
    h.setParam("TIPI", b.baslik.contains(QStringLiteral("TIPI")) ? b.baslik.value(QStringLiteral("TIPI")).toInt() : 2);
    h.setParam("TARIH", tarih);
    h.setParam("T2", tarihDegeri(b.baslik.value(QStringLiteral("SIPARIS_TEST"))));
    h.setParam("T3", tarihDegeri(b.baslik.value(QStringLiteral("FIYATTARIHI"))));
    h.setParam("T4", tarihDegeri(b.baslik.value(QStringLiteral("ODEMETARIHI"))));
    h.setParam("T5", tarihDegeri(b.baslik.value(QStringLiteral("TESLIMTARIHI"))));
    h.setParam("T6", tarihDegeri(b.baslik.value(QStringLiteral("KOSULTARIHI"))));
    h.setParam("ACIKLAMA", metin(b.baslik, "ACIKLAMA"));
    h.setParam("KOD1", metin(b.baslik, "KOD1"));
    h.setParam("KOD2", metin(b.baslik, "KOD2"));
    h.setParam("PLA", metin(b.baslik, "PLA_KODU"));
    h.setParam("PROJE", metin(b.baslik, "PROJE_KODU"));
    h.setParam("EF", metin(b.baslik, "EFATURA"));
    h.setParam("KOSULLU", b.kosulUygula ? QStringLiteral("E") : QStringLiteral("H"));
    h.setParam("KAYIT", kayitZamani);
    h.execute();

    // Totals are summed in whole kuruş, so the header totals equal the sum of the per-line amounts
    // instead of drifting through repeated floating-point additions.
    qint64 brutK = 0, netK = 0, kdvK = 0;
    for (int i = 0; i < b.kalemler.size(); ++i) {
        const TErpAlanlar &yazilan = b.kalemler.at(i);
        const QString stokKodu = metin(yazilan, "STOK_KODU");
        // What the caller wrote wins over the ERP's own computation (the caller copies it from
        // the computed line, or sets a price of its own): rates the caller gave are kept even on
        // a document that applies conditions, which then only records the condition met.
        bool oranYazildi = false;
        // Writing any single rate counts, even one set to 0.
        for (int r = 1; r <= 6; ++r)
            oranYazildi = oranYazildi || yazilan.contains(QStringLiteral("ISK%1").arg(r));
        // The conditional computation always runs to supply the condition fields. When the caller
        // wrote rates, the amounts come from a second computation without conditions, so the
        // caller's rates stay.
        const TErpAlanlar kosullu = hesapla(b, yazilan, b.kosulUygula);
        TErpAlanlar k = oranYazildi ? hesapla(b, yazilan, false) : kosullu;
        // A condition code or rate the caller wrote is kept. Otherwise the values from the
        // conditional computation are recorded.
        for (const char *alan : {"KOSULKODU", "KOSUL_ISK"}) {
            const QString a = QString::fromLatin1(alan);
            k.insert(a, yazilan.contains(a) ? yazilan.value(a) : kosullu.value(a));
        }
        const double miktar = k.value(QStringLiteral("STHAR_GCMIK")).toDouble();
        // A caller's STHAR_NF overrides the computed net for the line's net, VAT and totals.
        // BRUT_TUTAR still comes from the gross price.
        const double net = yazilan.contains(QStringLiteral("STHAR_NF")) ? yazilan.value(QStringLiteral("STHAR_NF")).toDouble()
                                                                         : k.value(QStringLiteral("STHAR_NF")).toDouble();
        const double kdvOrani = k.value(QStringLiteral("STHAR_KDV")).toDouble();
        const double netTutar = Tutar::kurus(net * miktar);
        brutK += Tutar::kurusSayisi(k.value(QStringLiteral("BRUT_TUTAR")).toDouble());
        netK += Tutar::kurusSayisi(netTutar);
        kdvK += Tutar::kurusSayisi(netTutar * kdvOrani / 100.0);

        TQuery s(m_conn);
        if (siparis) {
            s.setSql(QStringLiteral(
                "INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD,"
                " STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STRA_SIPKONT, STHAR_TARIH, STHAR_TESTAR, STHAR_BF, STHAR_NF,"
                " STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6,"
                " STHAR_DOVFIAT, LISTE_FIAT, DEPO_KODU, PROJE_KODU, PLASIYER_KODU, KOSULKODU, KOSUL_ISK, EKALAN1)"
                " VALUES (:SUBE, :N, '6', :STOK, :C, :C, 'H', 'C', :MIK, :SIRA, :TARIH, :TESTAR, :BF, :NF, :KDV,"
                " :I1, :I2, :I3, :I4, :I5, :I6, :DOV, :LISTE, :DEPO, :PROJE, :PLA, :KOSUL, :KOSULISK, :ACK)"));
            // An order line without a delivery date uses the document date.
            s.setParam("TESTAR", tarihDegeri(b.baslik.value(QStringLiteral("TESLIMTARIHI"))).isNull()
                                     ? tarih
                                     : tarihDegeri(b.baslik.value(QStringLiteral("TESLIMTARIHI"))));
        } else {
            s.setSql(QStringLiteral(
                "INSERT INTO TBLSTHAR (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD,"
                " STHAR_HTUR, STHAR_GCKOD, STHAR_BGTIP, STHAR_GCMIK, SIRA, STHAR_TARIH, STHAR_BF, STHAR_NF, STHAR_KDV,"
                " STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_DOVFIAT,"
                " LISTE_FIAT, DEPO_KODU, PROJE_KODU, PLASIYER_KODU, KOSULKODU, KOSUL_ISK, EKALAN1, STHAR_SIPNUM,"
                " STRA_SIPKONT, IRSALIYE_NO, IRSALIYE_TARIH)"
                " VALUES (:SUBE, :N, '3', :STOK, :C, :C, 'H', 'C', 'I', :MIK, :SIRA, :TARIH, :BF, :NF, :KDV,"
                " :I1, :I2, :I3, :I4, :I5, :I6, :DOV, :LISTE, :DEPO, :PROJE, :PLA, :KOSUL, :KOSULISK, :ACK, :SIPNO,"
                " :SIPKALEM, :N, :TARIH)"));
            const QString sipNo = metin(yazilan, "SIPARIS_NO");
            const int sipKalem = yazilan.value(QStringLiteral("SIPARIS_KALEM")).toInt();
            s.setParam("SIPNO", sipNo);
            s.setParam("SIPKALEM", sipKalem);
            if (!sipNo.isEmpty()) {
                // The shipped quantity closes that much of the order line: only an open line, and
                // never past what was ordered, whatever the caller's list said.
                const int n = executeSql(m_conn,
                                         QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIK"
                                                        " WHERE STHAR_FTIRSIP = '6' AND FISNO = :SIPNO AND STRA_SIPKONT = :KALEM"
                                                        " AND STOK_KODU = :STOK AND STHAR_HTUR = 'H'"
                                                        " AND FIRMA_DOVTUT + :MIK2 <= STHAR_GCMIK + 0.000001"),
                                         {{"MIK", miktar}, {"MIK2", miktar}, {"SIPNO", sipNo}, {"KALEM", sipKalem}, {"STOK", stokKodu}});
                // Zero rows cover an unknown order or line, a different stock code, a line that is
                // not type 'H', or too little open quantity. Throwing aborts the whole save.
                if (n == 0)
                    hata(QStringLiteral("Sipariş kalemi bulunamadı, kapalı ya da açık miktarı %3 için yetmiyor: %1 / %2")
                             .arg(sipNo)
                             .arg(sipKalem)
                             .arg(miktar));
            }
            // Goods leave the warehouse: the item's balance, which the lists cap the quantity to
            // ship at, goes down by what the waybill carries.
            executeSql(m_conn, QStringLiteral("UPDATE TB_STOKSABIT SET STOK_BAKIYE = STOK_BAKIYE - :MIK WHERE STOK_KODU = :STOK"),
                       {{"MIK", miktar}, {"STOK", stokKodu}});
        }
        s.setParam("SUBE", m_subeKodu);
        s.setParam("N", no);
        s.setParam("STOK", stokKodu);
        s.setParam("C", cari);
        s.setParam("MIK", miktar);
        // The 1-based position goes to STRA_SIPKONT on order lines, and that is the value a
        // waybill line's SIPARIS_KALEM must match in the update above.
        s.setParam("SIRA", i + 1);
        s.setParam("TARIH", tarih);
        s.setParam("BF", k.value(QStringLiteral("STHAR_BF")).toDouble());
        s.setParam("NF", net);
        s.setParam("KDV", kdvOrani);
        s.setParam("I1", k.value(QStringLiteral("ISK1")).toDouble() / 100000.0);
        for (int r = 2; r <= 6; ++r)
            s.setParam(QStringLiteral("I%1").arg(r), k.value(QStringLiteral("ISK%1").arg(r)).toDouble());
        s.setParam("DOV", k.value(QStringLiteral("STHAR_DOVFIAT")).toDouble());
        s.setParam("LISTE", k.value(QStringLiteral("LISTE_FIAT")).toDouble());
        // A missing DEPO_KODU is written as 0.
        s.setParam("DEPO", k.value(QStringLiteral("DEPO_KODU")).toInt());
        s.setParam("PROJE", metin(k, "PROJE_KODU"));
        s.setParam("PLA", metin(b.baslik, "PLA_KODU"));
        s.setParam("KOSUL", metin(k, "KOSULKODU"));
        s.setParam("KOSULISK", k.value(QStringLiteral("KOSUL_ISK")).toDouble());
        s.setParam("ACK", metin(k, "ACIKLAMA"));
        s.execute();
    }

    // With the earlier example, the header would get 300, 43.50, 51.30 and 307.80.
    executeSql(m_conn,
               QStringLiteral("UPDATE %1 SET BRUTTUTAR = :B, SAT_ISKT = :I, KDV = :K, GENELTOPLAM = :G"
                              " WHERE FTIRSIP = :F AND FATIRS_NO = :N")
                   .arg(tablo),
               {{"B", double(brutK) / 100.0},
                {"I", double(brutK - netK) / 100.0},
                {"K", double(kdvK) / 100.0},
                {"G", double(netK + kdvK) / 100.0},
                {"F", ftirsip},
                {"N", no}});

    // The extras row is written only when at least one ACIK field is non-empty. All 14 are then
    // written, with empty strings for unset ones.
    bool ekVar = false;
    for (int i = 1; i <= 14; ++i)
        ekVar = ekVar || !b.baslik.value(QStringLiteral("ACIK%1").arg(i)).toString().isEmpty();
    if (ekVar) {
        TQuery e(m_conn);
        QStringList kolon, deger;
        for (int i = 1; i <= 14; ++i) {
            kolon << QStringLiteral("ACIK%1").arg(i);
            deger << QStringLiteral(":A%1").arg(i);
        }
        e.setSql(QStringLiteral("INSERT INTO TBLFATUEK (FKOD, FATIRSNO, CKOD, %1) VALUES (:F, :N, :C, %2)")
                     .arg(kolon.join(QStringLiteral(", ")), deger.join(QStringLiteral(", "))));
        e.setParam("F", ftirsip);
        e.setParam("N", no);
        e.setParam("C", cari);
        for (int i = 1; i <= 14; ++i)
            e.setParam(QStringLiteral("A%1").arg(i), metin(b.baslik, QStringLiteral("ACIK%1").arg(i).toLatin1().constData()));
        e.execute();
    }
}

// The save happens at most once per document.
TErpSonuc TGomuluErp::kaydet(int no)
{
    Belge *b = belge(no);
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok."));
    if (b->kaydedildi)
        return TErpSonuc::hata(QStringLiteral("Belge zaten kaydedildi."));
    try {
        TTransaction tx(m_conn);
        yaz(*b);
        tx.commit();
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    // The flag is set only after the commit, so a document whose save failed can be corrected and
    // saved again.
    b->kaydedildi = true;
    return TErpSonuc::tamam();
}

namespace {

// The query object's statement: the ERP's short table names resolved, every value bound.
void sorguHazirla(TQuery &q, const QString &sql, const TErpAlanlar &parametreler)
{
    // Short table names are resolved before any value is bound. Each map key is bound under its
    // own name.
    q.setSql(kisaAdlariCoz(sql));
    for (auto it = parametreler.begin(); it != parametreler.end(); ++it)
        q.setParam(it.key(), it.value());
}

} // namespace

TErpSonuc TGomuluErp::sorguAc(const QString &sql, const TErpAlanlar &parametreler, int &sorgu)
{
    if (!m_sirketAcik)
        return TErpSonuc::hata(QStringLiteral("Şirket açık değil."));
    try {
        TQuery q(m_conn);
        sorguHazirla(q, sql, parametreler);
        // The open record set is kept, and its index becomes the handle for sorguAlani and
        // sorguSonraki until birak.
        m_sorgular.append(q.open());
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    sorgu = int(m_sorgular.size()) - 1;
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::sorguAlani(int sorgu, const QString &alan, QString &deger)
{
    if (sorgu < 0 || sorgu >= m_sorgular.size())
        return TErpSonuc::hata(QStringLiteral("Sorgu yok."));
    const TRecordSet &r = m_sorgular.at(sorgu);
    // The field check comes before the end check, so an unknown field is reported even on an empty
    // result.
    if (!r.hasField(alan))
        return TErpSonuc::hata(QStringLiteral("Alan bulunamadı: %1").arg(alan));
    if (r.eof())
        return TErpSonuc::hata(QStringLiteral("Kayıt yok."));
    // Reads the current row. The first row is read before any sorguSonraki call, so a loop reads,
    // then advances, then tests satirVar.
    deger = r.asString(alan);
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::sorguSonraki(int sorgu, bool &satirVar)
{
    if (sorgu < 0 || sorgu >= m_sorgular.size())
        return TErpSonuc::hata(QStringLiteral("Sorgu yok."));
    m_sorgular[sorgu].next();
    satirVar = !m_sorgular[sorgu].eof();
    return TErpSonuc::tamam();
}

// No result is kept. It is for statements that change data.
TErpSonuc TGomuluErp::sorguCalistir(const QString &sql, const TErpAlanlar &parametreler)
{
    if (!m_sirketAcik)
        return TErpSonuc::hata(QStringLiteral("Şirket açık değil."));
    try {
        TQuery q(m_conn);
        sorguHazirla(q, sql, parametreler);
        q.execute();
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    return TErpSonuc::tamam();
}

TErpSonuc TGomuluErp::yazdir(TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu)
{
    if (!m_sirketAcik)
        return TErpSonuc::hata(QStringLiteral("Şirket açık değil."));
    // m_basici is the print callback. Without one, printing is refused before any lookup.
    if (!m_basici)
        // No document layouts in this installation; say so rather than pretend it printed.
        return TErpSonuc::hata(QStringLiteral("Belge basımı bu kurulumda henüz yok: belge tasarımları hazır değil."));
    try {
        const QString sql = tur == TErpBelgeTuru::Siparis
            ? QStringLiteral("SELECT 1 AS X FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND FATIRS_NO = :N AND CARI_KODU = :C")
            : QStringLiteral("SELECT 1 AS X FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = :N AND CARI_KODU = :C");
        // The document must exist with both this number and this customer.
        if (openQuery(m_conn, sql, {{"N", belgeNo}, {"C", cariKodu}}).isEmpty())
            return TErpSonuc::hata(QStringLiteral("Belge bulunamadı: %1").arg(belgeNo));
    } catch (const TDbError &e) {
        return dbHatasi(e);
    }
    return m_basici(m_conn, tur, belgeNo, cariKodu);
}

TErpSonuc TGomuluErp::birak()
{
    // Resetting all four fields means kernelOlustur and sirketAc must be called again, and
    // document and query numbers restart at 0.
    m_belgeler.clear();
    m_sorgular.clear();
    m_sirketAcik = false;
    m_kernel = false;
    return TErpSonuc::tamam();
}
