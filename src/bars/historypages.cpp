/*
 * Generates the history bar's HTML pages and parses their URLs. Requests are built with rootUrl,
 * siteUrl and searchUrl and read back by parseRequest; page picks the root, site or search page
 * for a request and falls back to the root on anything incomplete. The root groups the visited
 * list into one folder per lower-cased host plus one folder each for local files and other
 * addresses; a site page lists a folder's addresses; a search page lists addresses whose text or
 * title contains the query. Every page is written straight to UTF-8 bytes by Html, which escapes
 * all text.
 */
#include "bars/historypages.h"

#include "base/language.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace HistoryPages {
namespace {

using Kind = Site::Kind;

bool isAsciiLetter(QChar c)
{
    // ASCII only: QChar::isLetter would also accept letters of other scripts, which cannot start a
    // scheme.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeChar(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// The scheme of an address: letters, digits, "+", "-" and "." from its very start up to ":".
// Nothing may come before it, since a browser drops leading blanks and controls from a link
// address, which would turn " javascript:" into a script.
QStringView schemeOf(QStringView address)
{
    // An empty address or one like "1http:" has no scheme, and locate then classes it as Other.
    if (address.isEmpty() || !isAsciiLetter(address.front()))
        return {};
    qsizetype i = 1;
    while (i < address.size() && isSchemeChar(address[i]))
        ++i;
    if (i == address.size() || address[i] != u':')
        return {};
    return address.first(i);
}

struct Located
{
    Kind kind = Kind::Other;
    QStringView host; // as written
};

// Taken apart by hand: QUrl per address costs more than the whole page may take at 100,000
// addresses, and a host is all that is needed.
Located locate(QStringView address)
{
    const QStringView scheme = schemeOf(address);
    if (scheme.isEmpty())
        return {};
    // Any file address is Local files whatever follows, so no host is read.
    if (scheme.compare(u"file", Qt::CaseInsensitive) == 0)
        return {Kind::LocalFiles, {}};
    QStringView rest = address.sliced(scheme.size() + 1);
    // An address without "//" after the scheme, such as "mailto:x" or "about:blank", has no host
    // and falls to Other.
    if (!rest.startsWith(u"//"))
        return {};
    rest = rest.sliced(2);
    qsizetype end = 0;
    // A backslash ends the host just as a slash does.
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?' && rest[end] != u'#' &&
           rest[end] != u'\\')
        ++end;
    QStringView host = rest.first(end);
    const qsizetype at = host.lastIndexOf(u'@');
    if (at >= 0)
        host = host.sliced(at + 1);
    // A bracketed IPv6 host keeps its colons and brackets, "[::1]:8080" becoming "[::1]"; without
    // a closing "]" the text is left whole.
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close >= 0)
            host = host.first(close + 1);
    } else {
        const qsizetype colon = host.indexOf(u':');
        if (colon >= 0)
            host = host.first(colon);
    }
    if (host.isEmpty())
        return {};
    // The host is a view into address and is valid only while that string lives.
    return {Kind::Host, host};
}

bool needsLowering(QStringView text)
{
    for (const QChar c : text) {
        // Non-ASCII text is sent to toLower as well, since only ASCII can be judged lower case by
        // this test.
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
}

// host as written against a host in lower case.
bool sameHost(QStringView host, QStringView lowerHost)
{
    // An all-lowercase ASCII host compares without allocating a lowered copy.
    if (!needsLowering(host))
        return host == lowerHost;
    return host.toString().toLower() == lowerHost;
}

bool belongs(QStringView address, const Site &site, QStringView lowerHost)
{
    const Located located = locate(address);
    // Host folders match on the lowered host; Local files and Other match on kind alone.
    if (located.kind != site.kind)
        return false;
    return site.kind != Kind::Host || sameHost(located.host, lowerHost);
}

QString siteLabel(const Site &site, int language)
{
    switch (site.kind) {
    case Kind::Host:
        return site.host;
    case Kind::LocalFiles:
        return Language::pick(language, "Local files", "本地文件");
    case Kind::Other:
        break;
    }
    return Language::pick(language, "Other", "其他");
}

// A parameter of an encoded query: the first of that name, "+" read as a space, and only when
// it is UTF-8.
std::optional<QString> parameter(const QUrl &url, QByteArrayView name)
{
    // The query is split while still encoded, so an "&" or "=" encoded inside a value does not
    // break the pairs.
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // The name is compared still encoded, so it must be written literally; a pair with no "="
        // has an empty value.
        if (QByteArrayView(pair).first(equals < 0 ? pair.size() : equals) != name)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : pair.sliced(equals + 1);
        // "+" is replaced before percent-decoding, so "%2B" stays a literal plus.
        value.replace('+', ' ');
        value = QByteArray::fromPercentEncoding(value);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(value);
        // Invalid UTF-8 or text longer than MaxParameterLength rejects the parameter outright, and
        // a later pair of the same name is not tried.
        if (decoder.hasError() || text.size() > MaxParameterLength)
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

QUrl ownUrl(QByteArrayView pathAndQuery)
{
    // pathAndQuery must already be encoded; fromEncoded takes the bytes as they are.
    return QUrl::fromEncoded(QByteArray(Scheme) + ':' + pathAndQuery.toByteArray());
}

// Quotes of both kinds too: the same escape serves text and attribute values.
const char *entityFor(char32_t c)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return "&quot;";
    case u'\'':
        return "&#39;";
    }
    return nullptr;
}

// The page written straight as UTF-8: fixed markup (ASCII) goes in as written, every text
// through text() or attribute(). Building a QString first would touch three times the memory,
// which on a large page costs more than the building itself.
class Html
{
public:
    explicit Html(qsizetype reserve) { m_out.reserve(reserve); }

    Html &operator<<(const char *markup)
    {
        m_out.append(markup);
        return *this;
    }
    Html &text(QStringView text)
    {
        // At most 6 bytes a character: "&quot;", or 3 for a character of the basic plane.
        const qsizetype start = m_out.size();
        // The space is reserved for the worst case so the loop writes without bounds checks;
        // growing to at least twice the capacity keeps repeated calls amortised.
        const qsizetype need = start + text.size() * 6;
        if (need > m_out.capacity())
            m_out.reserve(std::max(need, m_out.capacity() * 2));
        m_out.resize(need);
        char *out = m_out.data() + start;
        const auto put = [&out](const char *bytes) {
            while (*bytes)
                *out++ = *bytes++;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            // Entities come first; each is ASCII and replaces a character that would otherwise
            // pass as itself.
            if (const char *entity = entityFor(c)) {
                put(entity);
                continue;
            }
            if (c < 0x80) {
                *out++ = char(c);
                continue;
            }
            // A proper surrogate pair becomes one code point written in four bytes; a lone half
            // becomes U+FFFD so the output stays valid UTF-8.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            else if (QChar::isSurrogate(c))
                c = QChar::ReplacementCharacter;
            // Example: "é" (0xE9) is below 0x800, giving 0xC3 here and 0xA9 from the last line of
            // the loop.
            if (c < 0x800) {
                *out++ = char(0xc0 | (c >> 6));
            } else if (c < 0x10000) {
                *out++ = char(0xe0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3f));
            } else {
                *out++ = char(0xf0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3f));
                *out++ = char(0x80 | ((c >> 6) & 0x3f));
            }
            *out++ = char(0x80 | (c & 0x3f));
        }
        // Shrinks the buffer back from the worst-case size to the bytes actually written.
        m_out.resize(out - m_out.constData());
        return *this;
    }
    Html &attribute(const char *name, QStringView value)
    {
        m_out.append(' ');
        m_out.append(name);
        m_out.append("=\"");
        text(value);
        m_out.append('"');
        return *this;
    }
    Html &number(qsizetype n)
    {
        m_out.append(QByteArray::number(n));
        return *this;
    }
    // Moves the bytes out, leaving the builder empty, so it serves one page only.
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

// The pages need no script, and the policy keeps one out should an address ever slip through.
constexpr char Head[] =
    "<meta charset=\"utf-8\">"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'; form-action velaro-history:\">"
    "<meta name=\"referrer\" content=\"no-referrer\">";

constexpr char Style[] =
    "<style>"
    "body{font:13px sans-serif;margin:6px;color:#222}"
    "h1{font-size:15px;margin:6px 0}"
    "ul{list-style:none;padding:0;margin:0}"
    "li{padding:2px 0;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}"
    "input{width:100%;box-sizing:border-box;margin-bottom:6px}"
    ".count{color:#777;margin-left:4px}"
    ".title{margin-right:6px;font-weight:bold}"
    ".site>a::before{content:\"\";display:inline-block;width:12px;height:9px;margin-right:5px;"
    "border:1px solid #b08a2e;border-radius:1px 3px 1px 1px;background:#f2d27a;"
    "vertical-align:-1px}"
    "</style>";

void open(Html &html, int language, const char *page)
{
    // Language::English gives "en"; any other value is marked as Chinese.
    html << "<!DOCTYPE html>\n<html lang=\"" << (language == Language::English ? "en" : "zh-CN")
         << "\"><head>" << Head << "<title>";
    html.text(Language::pick(language, "History", "历史记录"));
    html << "</title>" << Style << "</head>\n<body";
    // data-page names the page kind: root, site or search.
    html << " data-page=\"" << page << "\"";
    html << ">\n";
}

void close(Html &html)
{
    html << "</body></html>\n";
}

void back(Html &html, int language)
{
    html << "<p><a class=\"back\"";
    // The back link always leads to the root, not to the page before.
    html.attribute("href", rootUrl().toString(QUrl::FullyEncoded));
    html << ">";
    html.text(Language::pick(language, "Back", "返回"));
    html << "</a></p>\n";
}

void searchForm(Html &html, QStringView text)
{
    html << "<form method=\"get\"";
    // A GET form submits as "/search?q=..." with spaces written as "+", which parameter turns back
    // into spaces.
    html.attribute("action", ownUrl("/search").toString(QUrl::FullyEncoded));
    html << "><input type=\"search\" name=\"q\"";
    html.attribute("value", text);
    html << "></form>\n";
}

void empty(Html &html, int language)
{
    html << "<p class=\"empty\">";
    html.text(Language::pick(language, "No pages visited yet", "尚无访问记录"));
    html << "</p>\n";
}

void entry(Html &html, const QString &address, const Titles &titles)
{
    // Without a Titles function, or with an empty title, no title span is written.
    const QString title = titles ? titles(address) : QString();
    html << "<li";
    html.attribute("data-address", address);
    html.attribute("title", address);
    if (!title.isEmpty()) {
        html << "><span class=\"title\">";
        html.text(title);
        html << "</span";
    }
    // Only http, https, ftp and file addresses become links; any other, a "javascript:" one
    // included, is shown as plain text, so nothing in the list can run.
    if (isLinkable(address)) {
        html << "><a";
        html.attribute("href", address);
        html << ">";
        html.text(address);
        html << "</a></li>\n";
    } else {
        html << "><span class=\"text\">";
        html.text(address);
        html << "</span></li>\n";
    }
}

QByteArray rootPage(const QStringList &visited, int language)
{
    struct Folder
    {
        Site::Kind kind;
        // Points either into a visited string or into loweredHosts.
        QStringView host; // lower case
        qsizetype count = 0;
    };
    std::vector<Folder> folders;
    QHash<QStringView, qsizetype> hostFolders;
    // A deque keeps its elements in place on push_back, so the QStringView keys into it stay
    // valid; a vector could move them and leave the keys dangling.
    std::deque<QString> loweredHosts; // what the views of hosts written in upper case point into
    // -1 means no folder yet; it becomes that folder's index when the first such address is met.
    qsizetype files = -1;
    qsizetype other = -1;

    // One pass: a folder is placed where its host is first met, which is its most recent visit.
    for (const QString &address : visited) {
        const Located located = locate(address);
        qsizetype *special = located.kind == Kind::LocalFiles ? &files
                             : located.kind == Kind::Other    ? &other
                                                              : nullptr;
        if (special) {
            if (*special < 0) {
                *special = qsizetype(folders.size());
                folders.push_back({located.kind, {}});
            }
            ++folders[*special].count;
            continue;
        }
        QStringView key = located.host;
        QString lowered;
        if (needsLowering(key)) {
            lowered = key.toString().toLower();
            // lowered lives only for this pass, so until it is moved into loweredHosts below the
            // key serves for the lookup alone.
            key = lowered;
        }
        const auto found = hostFolders.constFind(key);
        if (found != hostFolders.cend()) {
            ++folders[*found].count;
            continue;
        }
        if (!lowered.isNull()) {
            loweredHosts.push_back(std::move(lowered));
            key = loweredHosts.back();
        }
        hostFolders.insert(key, qsizetype(folders.size()));
        folders.push_back({Kind::Host, key, 1});
    }

    // A guess of 200 bytes a folder; Html grows past it when needed.
    Html html(4096 + qsizetype(folders.size()) * 200);
    open(html, language, "root");
    html << "<h1>";
    html.text(Language::pick(language, "History", "历史记录"));
    html << "</h1>\n";
    searchForm(html, {});
    if (folders.empty()) {
        empty(html, language);
    } else {
        html << "<ul class=\"sites\">\n";
        for (const Folder &folder : folders) {
            const Site site{folder.kind, folder.host.toString()};
            const QString address = siteUrl(site).toString(QUrl::FullyEncoded);
            html << "<li class=\"site\"";
            html.attribute("data-site", address);
            html << "><a";
            html.attribute("href", address);
            html << ">";
            html.text(siteLabel(site, language));
            html << "</a><span class=\"count\">";
            html.number(folder.count);
            html << "</span></li>\n";
        }
        html << "</ul>\n";
    }
    close(html);
    return html.take();
}

QByteArray sitePage(const Site &site, const QStringList &visited, int language,
                    const Titles &titles)
{
    // Lowered once here so belongs compares every address against the same host.
    const QString lowerHost = site.host.toLower();
    QList<qsizetype> members;
    qsizetype length = 0;
    // The first pass gathers members and their length to size the buffer; the second writes them
    // in the visited list's order.
    for (qsizetype i = 0; i < visited.size(); ++i) {
        if (belongs(visited.at(i), site, lowerHost)) {
            members.append(i);
            length += visited.at(i).size();
        }
    }
    const QString address = siteUrl(site).toString(QUrl::FullyEncoded);
    // Four bytes a character covers most text; heavier escaping grows the buffer.
    Html html(4096 + length * 4 + members.size() * 60);
    open(html, language, "site");
    back(html, language);
    html << "<h1";
    html.attribute("data-site", address);
    html << ">";
    html.text(siteLabel(site, language));
    html << "</h1>\n";
    if (members.isEmpty()) {
        empty(html, language);
    } else {
        html << "<ul class=\"addresses\">\n";
        for (const qsizetype i : std::as_const(members))
            entry(html, visited.at(i), titles);
        html << "</ul>\n";
    }
    close(html);
    return html.take();
}

QByteArray searchPage(const QString &text, const QStringList &visited, int language,
                      const Titles &titles)
{
    QList<qsizetype> matches;
    qsizetype length = 0;
    for (qsizetype i = 0; i < visited.size(); ++i) {
        // Case-insensitive substring match on the address or its title; for a match the title is
        // looked up again by entry.
        if (visited.at(i).contains(text, Qt::CaseInsensitive)
            || (titles && titles(visited.at(i)).contains(text, Qt::CaseInsensitive))) {
            matches.append(i);
            length += visited.at(i).size();
        }
    }
    Html html(4096 + length * 4 + matches.size() * 60);
    open(html, language, "search");
    back(html, language);
    searchForm(html, text);
    html << "<h1>";
    html.text(Language::pick(language, "Search results", "搜索结果"));
    html << "<span class=\"count\">";
    // The count heads the list even when it is zero; unlike the other pages no empty message is
    // shown.
    html.number(matches.size());
    html << "</span></h1>\n<ul class=\"addresses\">\n";
    for (const qsizetype i : std::as_const(matches))
        entry(html, visited.at(i), titles);
    html << "</ul>\n";
    close(html);
    return html.take();
}

} // namespace

Site siteOf(QStringView address)
{
    const Located located = locate(address);
    // The host is lowered so the Site compares and encodes like one from parseRequest.
    return {located.kind, located.host.toString().toLower()};
}

QStringList addressesOf(const Site &site, const QStringList &visited)
{
    const QString lowerHost = site.host.toLower();
    QStringList found;
    for (const QString &address : visited) {
        if (belongs(address, site, lowerHost))
            found.append(address);
    }
    return found;
}

bool isLinkable(QStringView address)
{
    const QStringView scheme = schemeOf(address);
    for (const char16_t *allowed : {u"http", u"https", u"ftp", u"file"}) {
        if (scheme.compare(QStringView(allowed), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QUrl url(const Request &request)
{
    switch (request.page) {
    case Request::Page::Root:
        break;
    case Request::Page::Site:
        return siteUrl(request.site);
    case Request::Page::Search:
        return searchUrl(request.text);
    }
    return rootUrl();
}

QUrl rootUrl()
{
    return ownUrl("/");
}

QUrl siteUrl(const Site &site)
{
    switch (site.kind) {
    case Kind::Host:
        if (site.host.isEmpty())
            break;
        // The host is lowered and percent-encoded, so the query can carry any character; an empty
        // host falls back to the root.
        return ownUrl("/site?host=" + QUrl::toPercentEncoding(site.host.toLower()));
    case Kind::LocalFiles:
        return ownUrl("/files");
    case Kind::Other:
        return ownUrl("/other");
    }
    return rootUrl();
}

QUrl searchUrl(const QString &text)
{
    // A blank search gives the root rather than an empty results page.
    if (text.trimmed().isEmpty())
        return rootUrl();
    return ownUrl("/search?q=" + QUrl::toPercentEncoding(text));
}

Request parseRequest(const QUrl &url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String(Scheme), Qt::CaseInsensitive) != 0)
        return {};
    const QString fullPath = url.path();
    QStringView path(fullPath);
    // Leading and trailing slashes are ignored and the path is compared case-insensitively, so
    // "/site/", "site" and "//SITE" all match.
    while (path.startsWith(u'/'))
        path = path.sliced(1);
    while (path.endsWith(u'/'))
        path.chop(1);

    if (path.compare(u"files", Qt::CaseInsensitive) == 0)
        return {Request::Page::Site, {Kind::LocalFiles, {}}, {}};
    if (path.compare(u"other", Qt::CaseInsensitive) == 0)
        return {Request::Page::Site, {Kind::Other, {}}, {}};
    if (path.compare(u"site", Qt::CaseInsensitive) == 0) {
        const std::optional<QString> host = parameter(url, "host");
        // A site URL without a host, or with one that fails to decode, gives the empty Request.
        if (!host || host->isEmpty())
            return {};
        return {Request::Page::Site, {Kind::Host, host->toLower()}, {}};
    }
    if (path.compare(u"search", Qt::CaseInsensitive) == 0) {
        const std::optional<QString> text = parameter(url, "q");
        if (!text || text->trimmed().isEmpty())
            return {};
        // The text is trimmed, so searches for " a " and "a" make the same request.
        return {Request::Page::Search, {}, text->trimmed()};
    }
    return {};
}

QByteArray page(const Request &request, const QStringList &visited, int language,
                const Titles &titles)
{
    switch (request.page) {
    case Request::Page::Root:
        break;
    case Request::Page::Site:
        // parseRequest never yields a Host site with an empty host; this covers a Request built
        // some other way.
        if (request.site.kind == Kind::Host && request.site.host.isEmpty())
            break;
        return sitePage(request.site, visited, language, titles);
    case Request::Page::Search:
        if (request.text.isEmpty())
            break;
        return searchPage(request.text, visited, language, titles);
    }
    // The root page for a root request and for any incomplete one above.
    return rootPage(visited, language);
}

} // namespace HistoryPages
