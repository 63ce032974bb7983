#pragma once

#include <QString>

// The bookmark dialogs' messages and the checks behind them, in the interface language
// (0 English; any other value Chinese).
namespace BookmarkTexts {

enum class Message {
    NameHasStar,       // an entry name holds "*"
    AddressHasStar,    // an address typed in the properties dialog holds "*"
    AddUnderMainClass, // OK in the add dialog with a main class chosen
    NewUnderSubClass,  // a new sub-class asked for with a sub-class chosen
    ClassExists,       // the new or changed sub-class name is taken
    ClassNameChars,    // a sub-class name holds a character a file name may not
};

QString text(Message message, int language);
// The question asked before a class is stored under another name than the one typed: stored is
// what the file-name rule made of typed. Yes goes on with it, No goes back to the name.
QString renamedByRule(const QString &typed, const QString &stored, int language);

// The characters a sub-class name may not hold: \ / : * ? " < > |
inline const QString ForbiddenClassChars = QStringLiteral("\\/:*?\"<>|");
bool hasForbiddenClassChar(const QString &name);

} // namespace BookmarkTexts
