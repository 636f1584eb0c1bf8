/*
 * dil picks Turkish for the C and Turkish locales and otherwise keeps the locale only when Qt's
 * qtbase file for it loads. kur loads the chosen file into a new translator and installs it on the
 * application.
 */
#include "app/QtCevirisi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QString klasor() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool yuklenir(QTranslator &t, const QLocale &l)
{
    return t.load(l, QStringLiteral("qtbase"), QStringLiteral("_"), klasor());
}

} // namespace

namespace QtCevirisi {

QLocale dil(const QLocale &yerel)
{
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    if (yerel.language() == QLocale::C || yerel.language() == QLocale::Turkish)
        return turkce;
    // A throwaway translator, used only to test whether a file for this locale exists.
    QTranslator t;
    return yuklenir(t, yerel) ? yerel : turkce;
}

std::unique_ptr<QTranslator> kur(const QLocale &yerel)
{
    auto t = std::make_unique<QTranslator>();
    // If loading or installing fails, the translator is freed and null is returned.
    if (!yuklenir(*t, dil(yerel)) || !QCoreApplication::installTranslator(t.get()))
        return nullptr;
    return t;
}

} // namespace QtCevirisi
