#include "addressrules.h"

#include <QDir>
#include <QFileInfo>

namespace AddressRules {
namespace {

bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// A path checked on disk: a root gives the drive picture, a file or folder its own, anything
// else nothing. Drive-letter paths name nothing on this system; only absolute paths are looked
// up, so the program's working folder never decides.
std::optional<AddressIcon> lookUp(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    const QFileInfo info(path);
    if (info.isFile())
        return AddressIcon::File;
    if (info.isRoot())
        return AddressIcon::Drive;
    if (info.isDir())
        return AddressIcon::Folder;
    return std::nullopt;
}

} // namespace

bool isResourceAddress(const QString &address)
{
    return address.left(6).toLower() == QLatin1String("res://");
}

bool isRecordable(const QString &address)
{
    if (address.trimmed().isEmpty() || address.size() > MaxAddressLength)
        return false;
    const QString first6 = address.left(6).trimmed().toLower();
    if (first6 == QLatin1String("about:") || first6 == QLatin1String("res://"))
        return false;
    return address.left(8).trimmed().toLower() != QLatin1String("http:///");
}

std::optional<AddressIcon> iconFor(const QString &address)
{
    const QString a = address.toLower();
    if (a.startsWith(QLatin1String("file:///")))
        return AddressIcon::File;
    if (a.size() >= 3 && isAsciiLetter(a.at(0)) && a.mid(1, 2) == QLatin1String(":/"))
        return lookUp(address);
    if (a.size() >= 3 && isAsciiLetter(a.at(0)) && a.mid(1, 2) == QLatin1String(":\\"))
        return a.size() == 3 ? AddressIcon::Drive : AddressIcon::Folder;
    if (a.startsWith(QLatin1Char('/')))
        return lookUp(address);
    if (a.startsWith(QLatin1String("ftp://")))
        return AddressIcon::Ftp;
    return AddressIcon::Web;
}

namespace {

bool isSchemeCharacter(QChar c, bool first)
{
    if (c.unicode() >= 0x80)
        return false;
    if (c.isLetter())
        return true;
    return !first && (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-')
                      || c == QLatin1Char('.'));
}

// Lower-cases the host of an authority that starts at `from`, leaving a user name and password
// before "@" as they are. Returns where the authority ends.
qsizetype foldAuthority(QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text.at(end) != QLatin1Char('/') && text.at(end) != QLatin1Char('?')
           && text.at(end) != QLatin1Char('#') && text.at(end) != QLatin1Char('\\'))
        ++end;
    // An empty authority has no user name (and lastIndexOf would count -1 from the end).
    const qsizetype at = end > from ? text.lastIndexOf(QLatin1Char('@'), end - 1) : -1;
    const qsizetype host = at >= from ? at + 1 : from;
    text.replace(host, end - host, text.mid(host, end - host).toLower());
    return end;
}

// Where the scheme's ":" stands, or 0 when the text does not begin with a scheme.
qsizetype schemeColon(const QString &text)
{
    qsizetype colon = 0;
    while (colon < text.size() && isSchemeCharacter(text.at(colon), colon == 0))
        ++colon;
    return colon > 0 && colon < text.size() && text.at(colon) == QLatin1Char(':') ? colon : 0;
}

} // namespace

QString foldSchemeAndHost(const QString &address)
{
    QString text = address;
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    if (first == QLatin1Char('/') || first == QLatin1Char('\\') || first == QLatin1Char('.')
        || first == QLatin1Char('~'))
        return text; // a local path
    qsizetype colon = schemeColon(text);
    if (colon == 0) {
        foldAuthority(text, 0);
        // Lower case can make a scheme letter of a sign outside ASCII ("\u212A://HOST" becomes
        // "k://HOST"): the text then begins with a scheme, and its host is folded too.
        colon = schemeColon(text);
        if (colon == 0)
            return text;
    }
    text.replace(0, colon, text.left(colon).toLower());
    if (text.mid(colon + 1, 2) == QLatin1String("//"))
        foldAuthority(text, colon + 3);
    return text;
}

} // namespace AddressRules
