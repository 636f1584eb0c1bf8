// Qt's own texts follow the user's language, Turkish when Qt has no translation for it.
#include "app/QtCevirisi.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

// dil picks the language whose Qt texts are loaded: the C locale and a language Qt ships no file
// for both become Turkish, while Turkish and German are kept.
TEST(QtCevirisi, StandardButtonsAndMenusSpeakTurkishByDefault)
{
    // "C" (a bare system) and a language Qt has no file for fall back to Turkish.
    EXPECT_EQ(QtCevirisi::dil(QLocale::c()).language(), QLocale::Turkish);
    EXPECT_EQ(QtCevirisi::dil(QLocale(QLocale::Swahili)).language(), QLocale::Turkish);
    EXPECT_EQ(QtCevirisi::dil(QLocale(QLocale::Turkish, QLocale::Turkey)).language(), QLocale::Turkish);
    EXPECT_EQ(QtCevirisi::dil(QLocale(QLocale::German, QLocale::Germany)).language(), QLocale::German);

    // The assertion fails when the Turkish Qt catalogue is not installed, since every check below
    // depends on it.
    const auto ceviri = QtCevirisi::kur(QLocale::c());
    ASSERT_TRUE(ceviri) << "qtbase_tr.qm missing (package qt6-translations-l10n)";
    QDialogButtonBox kutu(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                          QDialogButtonBox::No);
    EXPECT_EQ(kutu.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
    // remove('&') drops the mnemonic marker, so the check does not depend on where the translation
    // puts it.
    EXPECT_EQ(kutu.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Evet"));
    EXPECT_EQ(kutu.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Hayır"));

    QLineEdit kutucuk;
    // createStandardContextMenu hands the menu to the caller, and the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(kutucuk.createStandardContextMenu());
    QStringList metinler;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            metinler << a->text();
    ASSERT_FALSE(metinler.isEmpty());
    // None of the English texts may remain, whichever order the menu lists its actions in.
    for (const char *ingilizce : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        EXPECT_FALSE(metinler.contains(QString::fromLatin1(ingilizce))) << ingilizce;
}
