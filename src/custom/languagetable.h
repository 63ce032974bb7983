#pragma once

#include <QString>

// The interface languages and the captions of the main window's menu items, by their object
// names. The Chinese column is also the designed caption.
namespace LanguageTable {

enum Language { English = 0, Chinese = 1 };

struct Caption
{
    const char *name;
    const char *english;
    const char *chinese;
};

// The caption of a menu item in a language; empty when the item has no row or the language is
// neither English nor Chinese.
QString caption(const QString &objectName, int language);
// Picks the text for the language; other values give an empty text, so callers leave theirs.
QString pick(int language, const char *english, const char *chinese);

} // namespace LanguageTable
