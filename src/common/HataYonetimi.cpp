#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/DbError.h"

namespace {
HataYonetimi::Isleyici &isleyici()
{
    static HataYonetimi::Isleyici i;
    return i;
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
    if (isleyici()) {
        isleyici()(e);
        return;
    }
    MesajGoster(metin(e), 1);
}

} // namespace HataYonetimi

bool TUygulama::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    } catch (...) {
        HataYonetimi::bildir(std::runtime_error("Beklenmeyen hata"));
    }
    return false;
}
