// Every print layout filled with values as wide as their columns allow: the PDF carries each
// value whole, none cut to fit its box.
#include "FinansOrtami.h"
#include "common/Rapor.h"
#include "common/Yardimci.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

struct TKolon
{
    enum Tur { Metin, Sayi, Tarih } tur = Metin;
    int en = 0;
};

QString pdfMetni(const QString &yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Compared without spaces, line breaks and thousands separators.
QString bosluksuz(QString s) { return s.remove(QRegularExpression(QStringLiteral("[\\s.]"))); }

// Whether the whole value is in the page text: as one run, or, for a value wrapped beside
// another block (the text tool reads such lines side by side), its characters in order within
// a short stretch. A cut value misses its end either way.
bool tamBasildi(const QString &metin, const QString &deger)
{
    if (metin.contains(deger))
        return true;
    for (qsizetype bas = metin.indexOf(deger.left(6)); bas >= 0; bas = metin.indexOf(deger.left(6), bas + 1)) {
        qsizetype i = bas;
        int bulunan = 0;
        for (const QChar c : deger) {
            i = metin.indexOf(c, i);
            if (i < 0 || i - bas > 3 * deger.size())
                break;
            ++bulunan, ++i;
        }
        if (bulunan == deger.size())
            return true;
    }
    return false;
}

// A text of exactly `en` characters, wide letters in words of ten, ending in its own number.
QString genisMetin(int en, int no)
{
    static const QString harfler = QStringLiteral("WMQÖŞ0");
    const QString son = QStringLiteral("#%1").arg(no);
    QString s;
    while (s.size() < en - son.size())
        s += (s.size() % 11 == 10) ? QChar(QLatin1Char(' ')) : harfler.at(s.size() % harfler.size());
    return (s + son).right(en);
}

} // namespace

class BaskiAlanlari : public TFinansOrtami
{
};

TEST_F(BaskiAlanlari, EveryLayoutPrintsFullWidthValuesWhole)
{
    // Kinds and widths of the company database's columns by name (the widest wins).
    QHash<QString, TKolon> kolonlar;
    const TRecordSet sema = openQuery(*conn, QStringLiteral("SELECT p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                                            "WHERE m.type IN ('table', 'view')"));
    static const QRegularExpression genislik(QStringLiteral("CHAR\\s*\\((\\d+)\\)"));
    for (int r = 0; r < sema.recordCount(); ++r) {
        const QString ad = sema.cell(r, 0).toString().toUpper(), tur = sema.cell(r, 1).toString().toUpper();
        TKolon k;
        if (const auto m = genislik.match(tur); m.hasMatch())
            k = {TKolon::Metin, m.captured(1).toInt()};
        else if (tur.contains(QLatin1String("DATE")) || tur.contains(QLatin1String("TIME")))
            k = {TKolon::Tarih, 0};
        else if (tur.contains(QLatin1String("INT")) || tur.contains(QLatin1String("FLOAT")) ||
                 tur.contains(QLatin1String("DEC")) || tur.contains(QLatin1String("NUM")) || tur.contains(QLatin1String("REAL")))
            k = {TKolon::Sayi, 0};
        else
            continue;
        const TKolon eski = kolonlar.value(ad);
        if (!kolonlar.contains(ad) || (k.tur == TKolon::Metin && k.en > eski.en))
            kolonlar.insert(ad, k);
    }
    // Calculated fields of the layouts' statements.
    for (const char *ad : {"ARATOPLAM", "BRUT_TUTAR", "ISK1", "TOPLAMTUTAR", "GUN"})
        kolonlar.insert(QString::fromLatin1(ad), {TKolon::Sayi, 0});
    // The receipt's address: the card's first address line under the statement's own name.
    kolonlar.insert(QStringLiteral("ADRES"), kolonlar.value(QStringLiteral("ADRES1")));
    // Variables: the session's and settings' values, amounts as the windows hand them over.
    const QHash<QString, QString> degiskenKolonu{{"cariisim", "CARI_ISIM"}, {"cariadres", "ADRES1"}, {"cariil", "IL"},
                                               {"cariilce", "ILCE"},         {"caritel", "TEL1"},    {"carikod", "CARI_KOD"},
                                               {"firmaunvan", "FIRMAUNVAN"}};
    const QString tutar = QStringLiteral("-999.999.999,99");
    const QHash<QString, QString> sabitDegiskenler{
        {"toplamborc", tutar}, {"toplamalacak", tutar}, {"bakiye", tutar}, {"borctoplami", tutar},
        {"carigun", "-99999"}, {"odemetarihi", "31.12.2026"}, {"kdvorani", "%1 / %10 / %20"},
        {"yaziile", "YALNIZ : " + AmountInWords(0, 999999999.99)}};

    static const QRegularExpression ifade(QStringLiteral("\\[([^\\]|]+)(?:\\|[^\\]]*)?\\]"));
    const QStringList duzenler = QDir(QStringLiteral(":/raporlar")).entryList({QStringLiteral("*.json")});
    ASSERT_GE(duzenler.size(), 6);
    int no = 0;
    for (const QString &dosya : duzenler) {
        const QString ad = QFileInfo(dosya).baseName();
        SCOPED_TRACE(ad.toStdString());
        QFile f(QStringLiteral(":/raporlar/") + dosya);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QJsonObject d = QJsonDocument::fromJson(f.readAll()).object();
        QStringList kumeler;
        for (const auto &v : d.value("veriKumeleri").toArray())
            kumeler << v.toString();
        const QStringList degiskenler = d.value("degiskenler").toObject().keys();
        auto degiskenMi = [&](const QString &x) {
            return std::any_of(degiskenler.begin(), degiskenler.end(),
                               [&](const QString &v) { return v.compare(x, Qt::CaseInsensitive) == 0; });
        };

        // Fields of each data set, as the bands name them.
        QHash<QString, QStringList> alanlar;
        for (const auto &bv : d.value("bantlar").toArray()) {
            const QJsonObject b = bv.toObject();
            const QString kume = b.value("veriKumesi").toString(kumeler.value(0));
            for (const auto &nv : b.value("nesneler").toArray())
                for (const auto &m : ifade.globalMatch(nv.toObject().value("metin").toString())) {
                    const QString x = m.captured(1).trimmed();
                    if (x.endsWith('#') || x.contains('(') || x.contains('"') || degiskenMi(x) || kume.isEmpty())
                        continue;
                    if (!alanlar[kume].contains(x, Qt::CaseInsensitive))
                        alanlar[kume] << x;
                }
        }

        TRapor r(ad);
        QStringList beklenen;
        for (const QString &kume : kumeler) {
            const QStringList &a = alanlar[kume];
            QVector<QVariant> satir;
            for (const QString &x : a) {
                ASSERT_TRUE(kolonlar.contains(x.toUpper())) << x.toStdString();
                const TKolon k = kolonlar.value(x.toUpper());
                ++no;
                if (k.tur == TKolon::Metin) {
                    satir << genisMetin(k.en, no);
                    beklenen << satir.last().toString();
                } else if (k.tur == TKolon::Sayi) {
                    satir << double(100000000 + no * 1111111) + 0.25;
                    beklenen << QString::number(qint64(satir.last().toDouble()));
                } else {
                    satir << QDateTime(QDate(2026, 12, 31), QTime(23, 59));
                    beklenen << QStringLiteral("31.12.2026");
                }
            }
            r.veriBagla(kume, TRecordSet(a, satir + satir));
        }
        for (const QString &v : degiskenler) {
            const QString k = v.toLower();
            QString deger;
            if (sabitDegiskenler.contains(k))
                deger = sabitDegiskenler.value(k);
            else if (degiskenKolonu.contains(k))
                deger = genisMetin(kolonlar.value(degiskenKolonu.value(k)).en, ++no);
            else
                continue; // a fixed text of the installation (address, telephone)
            ASSERT_FALSE(deger.isEmpty()) << v.toStdString();
            r.degiskenAyarla(v, TRapor::tirnakla(deger));
            beklenen << deger;
        }
        const QString pdf = dir.filePath(ad + QStringLiteral(".pdf"));
        raporPdf(r, pdf);
        const QString metin = bosluksuz(pdfMetni(pdf));
        ASSERT_FALSE(metin.isEmpty());
        for (const QString &b : beklenen)
            EXPECT_TRUE(tamBasildi(metin, bosluksuz(b))) << b.toStdString() << "\n" << metin.toStdString();
    }
}
