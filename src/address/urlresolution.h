#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// How a text from the address bar or the clipboard becomes the address that is opened.
namespace UrlResolution {

// The keyword test: whether a text reads as a plain word for the keyword-address service rather
// than as an address. A character outside ASCII counts as a double-byte character.
bool isKeyword(const QString &s);
// Texts that never go to the keyword service: anything holding "file:///", "http://", ":/" or
// ":\" (exact case), an existing file or folder (absolute paths only), and "about:blank".
bool isExcludedFromKeywords(const QString &s);
// The keyword service's address for a keyword: the service's whole address with the keyword
// appended as it is, unencoded.
QString keywordServiceAddress(const QUrl &service, const QString &keyword);

// Enter in the address bar: the modifiers pick the completion; other combinations are left to
// the edit field.
enum class EnterKind { NotHandled, Plain, Net, Com, ComCn };
EnterKind enterKind(Qt::KeyboardModifiers modifiers);
// The edit text after Enter of that kind: trimmed and lower-cased, with "http://www." in front
// unless it begins so, and the suffix behind unless it ends so. Plain Enter leaves it.
QString completeOnEnter(const QString &editText, EnterKind kind);

// Everything NavInputUrl looks at.
struct NavInput
{
    QString text;
    bool forceNew = false;
    bool fromAddressBar = false; // the address-bar origin flag
    bool keywordService = true;  // tool3721
    bool typedInNewPage = true;  // ToolNew
    bool alwaysOpenNew = false;  // toolopennew
    QString currentAddress;      // the current page's address
    QUrl keywordServiceBase; // empty while no keyword service is configured
    // The URL filter when it is on; unset, nothing is blocked.
    std::function<bool(const QString &)> isBlocked;
};

struct NavDecision
{
    bool blocked = false;     // nothing is opened or recorded; the origin flag stays
    bool blankShown = false;  // the text was empty: the address bar shows "about:blank"
    QString address;          // what gotopage opens
    int target = 0;           // 0 the current page, 1 a new page
    bool recordTyped = false; // the address-bar branch: the origin flag is cleared and the
                              // address recorded as typed
};

NavDecision resolve(const NavInput &input);

} // namespace UrlResolution
