#include "favorites/bookmarkfile.h"

#include "base/localtext.h"
#include "base/storefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <vector>

namespace BookmarkFile {
namespace {

// Folders cost memory without any link in them; a real collection has a few hundred.
constexpr int MaxFolders = 20000;
// A title longer than this is cut: no menu or file name shows more.
constexpr qsizetype MaxTitleChars = 2048;
// The text a title is read from: enough for that many characters written as entities.
constexpr qsizetype MaxTitleText = 8 * MaxTitleChars;

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

QString decodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'&') {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype semi = text.indexOf(u';', i + 1);
        if (semi < 0 || semi - i > 12) {
            out.append(c);
            ++i;
            continue;
        }
        const QStringView name = text.mid(i + 1, semi - i - 1);
        char32_t code = 0;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint value = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok && value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
                code = value;
        } else if (name == u"amp") {
            code = '&';
        } else if (name == u"lt") {
            code = '<';
        } else if (name == u"gt") {
            code = '>';
        } else if (name == u"quot") {
            code = '"';
        } else if (name == u"apos") {
            code = '\'';
        } else if (name == u"nbsp") {
            code = ' ';
        }
        if (code == 0) {
            out.append(c);
            ++i;
            continue;
        }
        const char32_t one[1] = {code};
        out += QString::fromUcs4(one, 1);
        i = semi + 1;
    }
    return out;
}

// Cut as read, so that the export of a title (with its entities) reads back whole.
QString cleanTitle(QStringView text)
{
    QString title = decodeEntities(text.left(MaxTitleText));
    if (title.size() > MaxTitleChars) {
        title.truncate(MaxTitleChars);
        if (title.back().isHighSurrogate())
            title.chop(1);
    }
    return title.simplified();
}

// An address holds no line break (a quoted attribute or a JSON string may spread it over
// lines); the export could not write one back.
QString cleanAddress(QString url)
{
    url.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return url.trimmed();
}

struct Tag
{
    QString name; // upper case
    bool closing = false;
    QString href; // the HREF attribute of an A tag
};

// What may follow a "<" that starts a tag, a closing tag, a comment or a declaration.
bool isTagStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'/' || c == u'!'
        || c == u'?';
}

// Reads the tag that starts at text[pos] == '<'; returns the position after it.
qsizetype readTag(QStringView text, qsizetype pos, Tag *tag)
{
    const qsizetype size = text.size();
    qsizetype i = pos + 1;
    if (text.mid(i).startsWith(u"!--")) {
        const qsizetype end = text.indexOf(u"-->", i + 3);
        return end < 0 ? size : end + 3;
    }
    if (i < size && (text[i] == u'!' || text[i] == u'?')) {
        const qsizetype end = text.indexOf(u'>', i);
        return end < 0 ? size : end + 1;
    }
    if (i < size && text[i] == u'/') {
        tag->closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < size && isNameChar(text[i]))
        ++i;
    tag->name = text.mid(nameStart, i - nameStart).toString().toUpper();
    // Attributes, up to the closing '>' outside quotes.
    while (i < size && text[i] != u'>') {
        if (text[i].isSpace() || text[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        while (i < size && !text[i].isSpace() && text[i] != u'=' && text[i] != u'>')
            ++i;
        const QStringView attr = text.mid(attrStart, i - attrStart);
        while (i < size && text[i].isSpace())
            ++i;
        if (i >= size || text[i] != u'=')
            continue;
        ++i;
        while (i < size && text[i].isSpace())
            ++i;
        qsizetype valueStart = i;
        qsizetype valueEnd = i;
        if (i < size && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i];
            valueStart = i + 1;
            valueEnd = text.indexOf(quote, valueStart);
            if (valueEnd < 0)
                valueEnd = size;
            i = qMin(valueEnd + 1, size);
        } else {
            while (i < size && !text[i].isSpace() && text[i] != u'>')
                ++i;
            valueEnd = i;
        }
        if (tag->name == u"A" && attr.compare(u"HREF", Qt::CaseInsensitive) == 0)
            tag->href = cleanAddress(decodeEntities(text.mid(valueStart, valueEnd - valueStart)));
    }
    return i < size ? i + 1 : size;
}

// Firefox's saved queries and separators stand for nothing a shortcut could open.
bool isUsableAddress(const QString &url)
{
    return !url.isEmpty() && !url.startsWith(QLatin1String("place:"), Qt::CaseInsensitive);
}

} // namespace

ReadResult parseNetscape(const QByteArray &bytes)
{
    ReadResult result;
    result.status = Status::NoBookmarks;
    result.root.folder = true;
    if (bytes.size() > MaxFileBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    const QString decoded = LocalText::decode(bytes);
    const QStringView text(decoded);

    std::vector<Node *> stack; // the open lists; the root is opened by the first one
    int extraLists = 0;        // lists opened beyond the depth limit
    Node *pendingFolder = nullptr;
    Node *capture = nullptr;   // the node whose title the text is
    QString captured;
    bool structure = false;

    auto current = [&]() -> Node * { return stack.empty() ? &result.root : stack.back(); };
    auto endCapture = [&] {
        if (capture)
            capture->title = cleanTitle(captured);
        capture = nullptr;
        captured.clear();
    };

    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        const qsizetype lt = text.indexOf(u'<', pos);
        const qsizetype textEnd = lt < 0 ? size : lt;
        if (capture && captured.size() < MaxTitleText)
            captured += text.mid(pos, qMin(textEnd - pos, MaxTitleText));
        if (lt < 0)
            break;
        // A "<" that opens no tag is text, as in a title "a < b".
        if (lt + 1 >= size || !isTagStart(text[lt + 1])) {
            if (capture && captured.size() < MaxTitleText)
                captured += u'<';
            pos = lt + 1;
            continue;
        }
        Tag tag;
        pos = readTag(text, lt, &tag);
        if (tag.name.isEmpty())
            continue;
        endCapture();
        if (tag.name == u"DL") {
            if (tag.closing) {
                if (extraLists > 0)
                    --extraLists;
                else if (stack.size() > 1)
                    stack.pop_back();
            } else {
                structure = true;
                if (stack.empty()) {
                    stack.push_back(&result.root);
                } else if (int(stack.size()) > MaxDepth) {
                    ++extraLists;
                    if (pendingFolder)
                        result.truncated = true;
                } else {
                    stack.push_back(pendingFolder ? pendingFolder : current());
                }
            }
            pendingFolder = nullptr;
        } else if (tag.closing) {
            continue;
        } else if (tag.name == u"H3") {
            pendingFolder = nullptr;
            // Past the depth limit a folder's links go to the deepest folder kept.
            if (result.folders >= MaxFolders || int(stack.size()) > MaxDepth) {
                result.truncated = true;
                continue;
            }
            structure = true;
            Node folder;
            folder.folder = true;
            current()->children.append(folder);
            pendingFolder = &current()->children.last();
            capture = pendingFolder;
            ++result.folders;
        } else if (tag.name == u"A") {
            pendingFolder = nullptr;
            if (!isUsableAddress(tag.href))
                continue;
            structure = true;
            if (result.links >= MaxLinks) {
                result.truncated = true;
                continue;
            }
            Node link;
            link.url = tag.href;
            current()->children.append(link);
            capture = &current()->children.last();
            ++result.links;
        } else if (tag.name == u"DT" || tag.name == u"HR") {
            pendingFolder = nullptr;
        }
    }
    endCapture();
    if (structure)
        result.status = Status::Read;
    return result;
}

ReadResult parseChromiumJson(const QByteArray &bytes)
{
    ReadResult result;
    result.status = Status::NoBookmarks;
    result.root.folder = true;
    if (bytes.size() > MaxFileBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    const QJsonObject roots = QJsonDocument::fromJson(bytes).object().value(u"roots").toObject();
    if (roots.isEmpty())
        return result;
    result.status = Status::Read;

    struct Level
    {
        QJsonArray children;
        qsizetype next = 0;
        Node *target = nullptr;
    };
    std::vector<Level> stack;
    QStringList order{QStringLiteral("bookmark_bar"), QStringLiteral("other"),
                      QStringLiteral("synced")};
    for (const QString &key : roots.keys()) {
        if (!order.contains(key))
            order << key;
    }
    for (const QString &key : order) {
        const QJsonObject top = roots.value(key).toObject();
        const QJsonArray children = top.value(u"children").toArray();
        if (children.isEmpty())
            continue;
        Node folder;
        folder.folder = true;
        folder.title = cleanTitle(top.value(u"name").toString(key));
        result.root.children.append(folder);
        ++result.folders;
        stack.push_back({children, 0, &result.root.children.last()});
        while (!stack.empty()) {
            Level &level = stack.back();
            if (level.next >= level.children.size()) {
                stack.pop_back();
                continue;
            }
            const QJsonObject item = level.children.at(level.next++).toObject();
            Node *target = level.target;
            const QString type = item.value(u"type").toString();
            if (type == u"url") {
                const QString url = cleanAddress(item.value(u"url").toString());
                if (!isUsableAddress(url))
                    continue;
                if (result.links >= MaxLinks) {
                    result.truncated = true;
                    continue;
                }
                Node link;
                link.title = cleanTitle(item.value(u"name").toString());
                link.url = url;
                target->children.append(link);
                ++result.links;
            } else if (type == u"folder") {
                const QJsonArray inner = item.value(u"children").toArray();
                if (int(stack.size()) >= MaxDepth) {
                    // Too deep: its links go to the deepest folder kept.
                    result.truncated = true;
                    stack.push_back({inner, 0, target});
                    continue;
                }
                if (result.folders >= MaxFolders) {
                    result.truncated = true;
                    continue;
                }
                Node sub;
                sub.folder = true;
                sub.title = cleanTitle(item.value(u"name").toString());
                target->children.append(sub);
                ++result.folders;
                stack.push_back({inner, 0, &target->children.last()});
            }
        }
    }
    return result;
}

ReadResult parse(const QByteArray &bytes)
{
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && QChar::isSpace(uchar(bytes.at(i))))
        ++i;
    if (i < bytes.size() && bytes.at(i) == '{')
        return parseChromiumJson(bytes.mid(i));
    return parseNetscape(bytes);
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file;
    if (!StoreFile::openRegular(file, path)) {
        if (StoreFile::isNonRegular(path))
            result.status = Status::NotAFile;
        return result;
    }
    if (file.size() > MaxFileBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    // A device whose size is unknown is read up to the limit and one byte more.
    const QByteArray bytes = LocalText::readAtMost(file, MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    return parse(bytes);
}

namespace {

QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return out;
}

} // namespace

QByteArray toNetscape(const Node &root)
{
    QString out = QStringLiteral(
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- This is an automatically generated file.\n"
        "     It will be read and overwritten.\n"
        "     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n"
        "<H1>Bookmarks</H1>\n"
        "<DL><p>\n");
    struct Level
    {
        const Node *folder;
        qsizetype next;
    };
    std::vector<Level> stack{{&root, 0}};
    while (!stack.empty()) {
        Level &level = stack.back();
        const QString indent(int(stack.size()) * 4, u' ');
        if (level.next >= level.folder->children.size()) {
            stack.pop_back();
            out += QString(int(stack.size()) * 4, u' ') + QStringLiteral("</DL><p>\n");
            continue;
        }
        const Node &node = level.folder->children.at(level.next++);
        if (node.folder) {
            out += indent + QStringLiteral("<DT><H3>") + escaped(node.title)
                   + QStringLiteral("</H3>\n") + indent + QStringLiteral("<DL><p>\n");
            stack.push_back({&node, 0});
        } else {
            out += indent + QStringLiteral("<DT><A HREF=\"") + escaped(node.url)
                   + QStringLiteral("\">") + escaped(node.title) + QStringLiteral("</A>\n");
        }
    }
    return out.toUtf8();
}

bool write(const QString &path, const Node &root)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toNetscape(root));
    return file.commit();
}

} // namespace BookmarkFile
