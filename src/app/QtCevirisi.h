#pragma once
#include <QLocale>
#include <QTranslator>
#include <memory>

// Qt's own texts (context menus, file dialogs, the buttons of standard dialogs) in the user's
// language: qtbase_<language>.qm from Qt's translations folder. A language Qt has no translation
// for (also "C") falls back to Turkish, the language of the program's own texts.
namespace QtCevirisi {

// The language whose file is loaded for `yerel`.
QLocale dil(const QLocale &yerel);
// Loads and installs the translation on the application; null when no file could be loaded.
// The translator stays installed while the returned object lives.
std::unique_ptr<QTranslator> kur(const QLocale &yerel = QLocale::system());

} // namespace QtCevirisi
