/*
 * Keeps one process-wide error handler and the class name of the object whose event handler raised
 * the error now being reported. bildir sets that name and calls the handler, or shows a message
 * when no handler is installed. TUygulama::notify feeds it every exception that escapes an event.
 */
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/DbError.h"

namespace {
HataYonetimi::Isleyici &isleyici()
{
    static HataYonetimi::Isleyici i;
    return i;
}

QString &gonderen()
{
    static QString g;
    return g;
}
} // namespace

namespace HataYonetimi {

void kur(Isleyici i) { isleyici() = std::move(i); }

QString metin(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const TDbError *>(&e))
        return db->operation() + QStringLiteral(": ") + db->driverText();
    return QString::fromUtf8(e.what());
}

void bildir(const std::exception &e)
{
    bildir(e, nullptr);
}

void bildir(const std::exception &e, const QObject *kaynak)
{
    // An error raised while the handler runs (its window's own events) comes back here; the
    // outer report keeps its sender.
    struct Geri
    {
        QString deger;
        // The destructor runs on every exit, including when the handler throws, so a nested report
        // restores the outer sender.
        ~Geri() { gonderen() = deger; }
    } geri{gonderen()};
    gonderen() = kaynak ? QString::fromLatin1(kaynak->metaObject()->className()) : QString();
    // An empty handler, never installed or reset by kur with an empty one, falls through to the
    // message.
    if (isleyici()) {
        isleyici()(e);
        return;
    }
    MesajGoster(metin(e), 1);
}

QString gonderenSinifi()
{
    return gonderen();
}

} // namespace HataYonetimi

bool TUygulama::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e, receiver);
    } catch (...) {
        HataYonetimi::bildir(std::runtime_error("Beklenmeyen hata"), receiver);
    }
    // Reached only after an exception, so the event counts as not handled.
    return false;
}
