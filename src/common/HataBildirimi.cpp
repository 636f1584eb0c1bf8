/*
 * Decides whether an error means a lost database connection and names an error's class. It also
 * builds the two outputs of an error report: a one-line log entry appended to a file beside the
 * settings file, and an HTML report as lines and as file bytes. The connection test checks a
 * database error's own flag first, then searches its texts for fixed fragments. A caller builds
 * the log line with HataLogSatiri and passes it, with HataLogDosyasi's path, to HataLogYaz;
 * HataRaporu's lines become the saved file through HataRaporuDosyaMetni.
 */
#include "common/HataBildirimi.h"

#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace {

// Texts that mean the server is out of reach rather than the statement being wrong.
const char16_t *const kBaglantiKoptu[] = {
    // The original provider and socket layer.
    u"Parametre nesnesi hatalı tanımlanmış.",
    u"[DBNETLIB][Connection",
    u"Bağlantı başarısız oldu",
    u"Socket Error # 10053",
    u"Socket Error # 10054",
    // ODBC: SQLSTATE 08S01 and its text (FreeTDS and the Microsoft driver alike).
    u"08S01",
    u"Communication link failure",
    // Microsoft ODBC driver: every "TCP Provider" error is a broken or refused socket.
    u"TCP Provider:",
    // FreeTDS.
    u"Adaptive Server connection failed",
    u"Read from the server failed",
    u"Write to the server failed",
    u"Unexpected EOF from the server",
    // QODBC when the connection cannot be (re)opened; also FreeTDS' "Unable to connect: Adaptive
    // Server is unavailable or does not exist".
    u"Unable to connect",
};

} // namespace

bool HataKontrol(const QString &mesaj)
{
    // Each fragment is searched anywhere in the text, so a driver message that wraps a fragment in
    // its own prefix and suffix still matches. An empty message matches nothing.
    for (const char16_t *t : kBaglantiKoptu)
        if (mesaj.contains(QString::fromUtf16(t), Qt::CaseSensitive))
            return true;
    return false;
}

bool HataKontrol(const std::exception &Ex)
{
    // A database error that flags itself as a connection error needs no text search.
    if (const auto *db = dynamic_cast<const TDbError *>(&Ex); db && db->isConnectionError())
        return true;
    // Both texts are searched because, for a database error, metin gives the operation and driver
    // text, which may hold a fragment that what() does not. For any other error both calls search
    // the same text.
    return HataKontrol(HataYonetimi::metin(Ex)) || HataKontrol(QString::fromUtf8(Ex.what()));
}

QString HataSinifAdi(const std::exception &e)
{
    const char *ad = typeid(e).name();
#if defined(__GNUC__) || defined(__clang__)
    int durum = 0;
    // __cxa_demangle allocates the readable name with malloc, so the pointer is held with free as
    // its deleter; durum is 0 only on success.
    std::unique_ptr<char, void (*)(void *)> acik(abi::__cxa_demangle(ad, nullptr, nullptr, &durum), std::free);
    if (durum == 0 && acik)
        return QString::fromLatin1(acik.get());
    // When demangling fails, the raw name from typeid is returned as it is.
    return QString::fromLatin1(ad);
#else
    QString s = QString::fromLatin1(ad);
    // This compiler's names carry a kind prefix, so "class std::invalid_argument" becomes
    // "std::invalid_argument". Only the first matching prefix is cut.
    for (const char *onek : {"class ", "struct "})
        if (s.startsWith(QLatin1String(onek)))
            return s.mid(int(qstrlen(onek)));
    return s;
#endif
}

QString HataLogDosyasi()
{
    const QString klasor = QFileInfo(AyarDosyasiYolu(QStringLiteral("Ayarlar.ini"))).absolutePath();
    // completeBaseName drops only the last suffix, so a program file "Muhasebe.exe" gives
    // "Muhasebe.log" in that folder.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(klasor).filePath(program + QStringLiteral(".log"));
}

QString HataLogSatiri(const QString &zaman, const QString &formAdi, const QString &sinif, const QString &mesaj)
{
    QString tekSatir = mesaj;
    // CR LF is replaced first so that a Windows line break turns into one space, not two; lone CR
    // and LF follow. For example, time "10:15", form "Frm", class "TDbError" and message "a\r\nb"
    // give "10:15 : Frm :  : TDbError : a b".
    tekSatir.replace(QLatin1String("\r\n"), QLatin1String(" "));
    tekSatir.replace(QLatin1Char('\r'), QLatin1Char(' '));
    tekSatir.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString ayrac = QStringLiteral(" : ");
    return zaman + ayrac + formAdi + ayrac + ayrac + sinif + ayrac + tekSatir;
}

bool HataLogYaz(const QString &dosya, const QString &satir)
{
    QFile f(dosya);
    // Append keeps earlier entries and creates a missing file; Text mode writes the newline as the
    // platform's line ending.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray veri = (satir + QLatin1Char('\n')).toUtf8();
    // A short write counts as failure, so the caller learns when only part of the line reached the
    // file.
    return f.write(veri) == veri.size();
}

QStringList HataRaporu(const THataRaporBilgisi &b)
{
    // Only the values taken from b are escaped; the fixed labels are written as markup.
    const auto h = [](const QString &s) { return s.toHtmlEscaped(); };
    const QString tr = QStringLiteral("<TR>");
    const QString deger = QStringLiteral("<TD Style=\"Color: Navy;\"><b>");
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
        QStringLiteral("<Body style=\"font-family: verdana;\">"),
        QStringLiteral("<Center>"),
        QStringLiteral("<H4>ZEQ Yazılım"),
        QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
        QStringLiteral("<HR Style=\"Color: Red;\">"),
        QStringLiteral("<Table Width=\"100%\">"),
        tr,
        QStringLiteral("<TD Width='17%'><b>Program Türü"),
        deger + h(b.firma) + QStringLiteral(" Müşteri Velunor<b>"),
        tr,
        tr,
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        deger + h(b.cariKodu) + QStringLiteral(" - ") + h(b.cariIsim) + QStringLiteral("<b>"),
        tr,
        tr,
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        deger + h(b.versiyon) + QStringLiteral("<b>"),
        tr,
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + h(b.zaman),
        tr,
        QStringLiteral("<TD><b>Başlık<TD>"),
        h(b.baslik),
        tr,
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        h(b.sinif),
        tr,
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        h(b.gonderen),
        tr,
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
        h(b.aciklama),
        QStringLiteral("</Table>"),
        QStringLiteral("<BR><HR Style=\"Color: navy;\"> "),
        QStringLiteral("</Center>"),
        QStringLiteral("</Body>"),
        QStringLiteral("</html>"),
    };
}

QByteArray HataRaporuDosyaMetni(const QStringList &satirlar)
{
    // These three bytes are the UTF-8 byte-order mark. The lines follow as UTF-8, each ending in
    // CR LF on every platform.
    QByteArray veri("\xEF\xBB\xBF");
    for (const QString &s : satirlar)
        veri += s.toUtf8() + "\r\n";
    return veri;
}
