/*
 * Turns each bookmark-dialog message into its English or Chinese text through Language::pick,
 * builds the question asked before a class is stored under another name, and checks a name against
 * the characters a class file name may not hold. The functions share no state: a caller picks a
 * Message, passes the interface language and shows the string that comes back.
 */
#include "bookmarks/bookmarktexts.h"

#include "base/language.h"

namespace BookmarkTexts {

// Every case returns from inside the switch, so the final return is reached only for a value
// outside the enum, and that gives an empty string.
QString text(Message message, int language)
{
    switch (message) {
    case Message::NameHasStar:
        return Language::pick(
            language,
            QStringLiteral("The page name cannot contain the character \"*\". Please "
                           "enter it again."),
            QStringLiteral("页面名称不能包含字符“*”，请重新输入。"));
    case Message::AddressHasStar:
        return Language::pick(
            language,
            QStringLiteral("The page address cannot contain the character \"*\". Please "
                           "enter it again."),
            QStringLiteral("页面地址不能包含字符“*”，请重新输入。"));
    case Message::AddUnderMainClass:
        return Language::pick(
            language,
            QStringLiteral("A page cannot be added to a main class. Please choose one of "
                           "its sub-classes and add it again."),
            QStringLiteral("不能在主类别下添加，请选择其下的子类别然后再添加。"));
    case Message::NewUnderSubClass:
        return Language::pick(
            language,
            QStringLiteral("A class cannot be created under a sub-class. Please choose "
                           "its main class and create it again."),
            QStringLiteral("不能在子类别下新建，请选择其上的主类别然后再新建。"));
    case Message::ClassExists:
        return Language::pick(
            language, QStringLiteral("This class already exists. Please enter another name."),
            QStringLiteral("该类别已经存在，请重新输入。"));
    case Message::ClassNameChars:
        return Language::pick(
            language,
            QStringLiteral("A class name cannot contain any of these characters:\n"
                           "            \\ / : * ? \" < > |\nPlease enter it again."),
            QStringLiteral("类别名称不能包括以下字符:\n"
                           "            \\ / : * ? \" < > |\n请重新输入。"));
    }
    return {};
}

QString renamedByRule(const QString &typed, const QString &stored, int language)
{
    // Both texts carry %1 and %2, and the single arg call fills them in order, so typed always
    // lands in %1 and stored in %2, whichever language is picked.
    return Language::pick(language,
                          QStringLiteral("A class file cannot be named \"%1\": the class will be "
                                         "named \"%2\".\nGo on with this name?"),
                          QStringLiteral("类别名称“%1”不能用作文件名，将改为“%2”。\n"
                                         "是否以此名称继续？"))
        .arg(typed, stored);
}

// Each character is tested against ForbiddenClassChars and the loop stops at the first hit. An
// empty name holds no character, gives false and so passes this check.
bool hasForbiddenClassChar(const QString &name)
{
    for (QChar c : name) {
        if (ForbiddenClassChars.contains(c))
            return true;
    }
    return false;
}

} // namespace BookmarkTexts
