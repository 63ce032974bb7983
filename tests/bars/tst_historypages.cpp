/*
 * Checks HistoryPages, the functions that turn a request and a visited list into page HTML,
 * without any web engine. build renders a page and rejects output that is not valid UTF-8.
 * markupFaults checks every tag, attribute and link against a short allowed list, and most tests
 * require that list to come back empty. attributes, folderNames and shownTitles read values back
 * out of the HTML with regular expressions and undo the five entities the pages use. The tests
 * cover how addresses map to sites, grouping, which addresses become links, escaping, empty lists,
 * search, titles, parsing, address round trips and language.
 */
#include "bars/historypages.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

using namespace HistoryPages;
using Page = Request::Page;

namespace {

QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // &amp; is replaced last, so "&amp;lt;" becomes the literal "&lt;" and not "<", which keeps an
    // entity written in an address as written.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The titles shown beside the addresses, in page order.
QStringList shownTitles(const QString &html)
{
    // The capture stops at the first "<", so a title left unescaped would not be read back whole.
    static const QRegularExpression pattern(QStringLiteral("<span class=\"title\">([^<]*)</span>"));
    QStringList titles;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html))
        titles << unescape(match.captured(1));
    return titles;
}

// The values of every attribute called name, in page order, as the browser reads them.
QStringList attributes(const QString &html, const QString &name)
{
    // The name goes into the pattern unescaped and must follow a blank; asking for "site"
    // therefore does not match inside "data-site".
    const QRegularExpression pattern(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    QStringList values;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html))
        values << unescape(match.captured(1));
    return values;
}

// The texts of links to the history pages themselves: the folder names.
QStringList folderNames(const QString &html)
{
    // Only links into the history scheme match, so the links to visited addresses are left out.
    static const QRegularExpression pattern(
        QStringLiteral("<a href=\"velaro-history:[^\"]*\">([^<]*)</a>"));
    QStringList names;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html))
        names << unescape(match.captured(1));
    return names;
}

// Everything that could run or load something the pages should not: any tag or attribute beyond
// the few the pages use, a "<" that does not open one of them, a link to a scheme that runs code.
QStringList markupFaults(const QString &html)
{
    // A tag is an optional slash, a name of letters, digits or "!", then attributes, each a name
    // with an optional double-quoted value that holds no quote or angle bracket.
    static const QRegularExpression tag(QStringLiteral(
        "<(/?)([A-Za-z0-9!]+)((?:\\s+[A-Za-z-]+(?:=\"[^\"<>]*\")?)*)\\s*>"));
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z-]+)(?:=\"[^\"]*\")?"));
    static const QStringList tags{"!doctype", "html", "head", "meta", "title", "style", "body",
                                  "h1",       "p",    "a",    "ul",   "li",    "span",  "form",
                                  "input"};
    static const QStringList names{"html",  "lang",      "charset", "http-equiv", "content",
                                   "name",  "data-page", "data-site", "data-address", "title",
                                   "href",  "class",     "method",  "action",     "type",
                                   "value"};
    // The scheme must open the link, in any case; a leading blank or any other scheme fails.
    static const QRegularExpression safeLink(QStringLiteral("^(velaro-history|https?|ftp|file):"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    // Any "<script" anywhere is reported, whether or not it forms a whole tag.
    if (html.contains(QLatin1String("<script"), Qt::CaseInsensitive))
        faults << QStringLiteral("script element");
    qsizetype at = html.indexOf(QLatin1Char('<'));
    while (at >= 0) {
        // Anchored at this "<", so a "<" that does not begin a whole allowed tag right there is a
        // stray; it is reported with up to 40 characters, and the scan moves one character on.
        const QRegularExpressionMatch match =
            tag.match(html, at, QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            faults << QStringLiteral("stray <: ") + html.mid(at, 40);
            at = html.indexOf(QLatin1Char('<'), at + 1);
            continue;
        }
        // Names are compared in lower case, so "<!DOCTYPE html>" matches "!doctype".
        if (!tags.contains(match.captured(2).toLower()))
            faults << QStringLiteral("tag ") + match.captured(2);
        for (const QRegularExpressionMatch &a : attribute.globalMatch(match.captured(3))) {
            if (!names.contains(a.captured(1).toLower()))
                faults << QStringLiteral("attribute ") + a.captured(1);
        }
        // The scan goes on after the tag's end, so text inside a matched tag is not scanned again.
        at = html.indexOf(QLatin1Char('<'), match.capturedEnd());
    }
    // Every href is checked after unescaping, as the browser would read it.
    for (const QString &link : attributes(html, QStringLiteral("href"))) {
        if (!safeLink.match(link).hasMatch())
            faults << QStringLiteral("link ") + link;
    }
    return faults;
}

QString build(const Request &request, const QStringList &visited, int language = 0,
              const Titles &titles = {})
{
    const QByteArray html = page(request, visited, language, titles);
    const QString text = QString::fromUtf8(html);
    // Invalid UTF-8 decodes with replacement characters and does not encode back to the same
    // bytes; the text returned then fails every later check.
    if (text.toUtf8() != html)
        return QStringLiteral("not UTF-8");
    return text;
}

Request siteRequest(const Site &site)
{
    // Fields in order: page, site, search text.
    return {Page::Site, site, {}};
}

// "host:name", "files" or "other", to write sites in tables.
QString describe(const Site &site)
{
    // Kind::Other falls out of the switch to the last return.
    switch (site.kind) {
    case Site::Kind::Host:
        return QStringLiteral("host:") + site.host;
    case Site::Kind::LocalFiles:
        return QStringLiteral("files");
    case Site::Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

// Parses a page address such as the one in a data-site attribute and keeps only its site.
Site siteFromId(const QString &pageAddress)
{
    return parseRequest(QUrl(pageAddress)).site;
}

} // namespace

class TestHistoryPages : public QObject
{
    Q_OBJECT
private slots:
    void siteOfAddress_data();
    void siteOfAddress();
    void grouping_data();
    void grouping();
    void links_data();
    void links();
    void escaping_data();
    void escaping();
    void emptyList_data();
    void emptyList();
    void search_data();
    void search();
    void titles_data();
    void titles();
    void parsing_data();
    void parsing();
    void addressRoundTrip_data();
    void addressRoundTrip();
    void languages_data();
    void languages();
};

void TestHistoryPages::siteOfAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("site");

    // Hosts are lowered, and the port and user are dropped. A bracketed address keeps its colons.
    // The host ends at "?", "#" or a backslash. Any file address goes to files. A script address
    // with a host counts as that host. No host, or a blank before the scheme, gives other.
    QTest::newRow("plain host") << "http://www.example.com/a/b.html" << "host:www.example.com";
    QTest::newRow("host in upper case") << "HTTPS://WWW.Example.COM/Path" << "host:www.example.com";
    QTest::newRow("port left out") << "http://example.com:8080/x" << "host:example.com";
    QTest::newRow("user and password left out") << "ftp://ann:p@ss@files.example/x" << "host:files.example";
    QTest::newRow("bracketed address keeps its colons") << "http://[::1]:8080/x" << "host:[::1]";
    QTest::newRow("host ends at a query") << "http://a.example?x=/y" << "host:a.example";
    QTest::newRow("host ends at a fragment") << "http://a.example#/y" << "host:a.example";
    QTest::newRow("host ends at a backslash") << "http://a.example\\dir" << "host:a.example";
    QTest::newRow("host alone") << "http://a.example" << "host:a.example";
    QTest::newRow("non-ASCII host in upper case") << "http://BÜCHER.example/" << "host:bücher.example";
    QTest::newRow("any scheme with a host") << "gopher://old.example/1" << "host:old.example";
    QTest::newRow("local file") << "file:///home/u/a.html" << "files";
    QTest::newRow("file address with a server") << "FILE://server/share/a.html" << "files";
    QTest::newRow("file address without slashes") << "file:a.html" << "files";
    QTest::newRow("blank page") << "about:blank" << "other";
    QTest::newRow("mail address") << "mailto:ann@example.org" << "other";
    QTest::newRow("script address with a host") << "javascript://a.example/%0Aalert(1)" << "host:a.example";
    QTest::newRow("data address") << "data:text/html,<b>x</b>" << "other";
    QTest::newRow("empty host") << "http:///path" << "other";
    QTest::newRow("only a user") << "http://ann@/x" << "other";
    QTest::newRow("no scheme") << "www.example.com/x" << "other";
    QTest::newRow("blank before the scheme") << " http://a.example/" << "other";
    QTest::newRow("garbage") << "::not an address::" << "other";
    QTest::newRow("empty") << "" << "other";
}

void TestHistoryPages::siteOfAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, site);
    // describe turns the site into the short form used in the table.
    QCOMPARE(describe(siteOf(address)), site);
}

void TestHistoryPages::grouping_data()
{
    QTest::addColumn<QStringList>("visited");
    QTest::addColumn<QStringList>("sites");
    QTest::addColumn<QList<int>>("counts");

    // Folders follow each host's first place in the list: b at index 0, a at 1, c at 3, with 2, 2
    // and 1 addresses.
    QTest::newRow("by most recent visit")
        << QStringList{"http://b.example/1", "http://a.example/1", "http://b.example/2",
                       "http://c.example/", "http://a.example/2"}
        << QStringList{"host:b.example", "host:a.example", "host:c.example"}
        << QList<int>{2, 2, 1};
    QTest::newRow("host compared without case")
        << QStringList{"http://A.Example/1", "https://a.EXAMPLE:444/2", "ftp://a.example/3"}
        << QStringList{"host:a.example"} << QList<int>{3};
    // The files folder stands where the first file address stands, index 1, between a and b, and
    // holds all three file addresses in any case or form.
    QTest::newRow("file addresses together, where the first stands")
        << QStringList{"http://a.example/", "file:///x.html", "http://b.example/",
                       "FILE:///y.html", "file://server/z"}
        << QStringList{"host:a.example", "files", "host:b.example"} << QList<int>{1, 3, 1};
    // The history scheme's own root has no host, so it falls under other with the other hostless
    // entries, five in all.
    QTest::newRow("addresses without a host under other")
        << QStringList{"about:blank", "http://a.example/", "mailto:x@y", "garbage text",
                       "http:///nohost", "velaro-history:/"}
        << QStringList{"other", "host:a.example"} << QList<int>{5, 1};
    QTest::newRow("one address")
        << QStringList{"https://only.example/"} << QStringList{"host:only.example"}
        << QList<int>{1};
}

void TestHistoryPages::grouping()
{
    QFETCH(QStringList, visited);
    QFETCH(QStringList, sites);
    QFETCH(QList<int>, counts);

    // An empty request is the root page.
    const QString root = build({}, visited);
    QCOMPARE(markupFaults(root), QStringList());
    QStringList found;
    QList<Site> folders;
    // Each folder carries a data-site page address, which is parsed back to its Site to name the
    // folder.
    for (const QString &id : attributes(root, QStringLiteral("data-site"))) {
        folders << siteFromId(id);
        found << describe(folders.last());
    }
    QCOMPARE(found, sites);
    QList<int> shownCounts;
    // Reads the folder sizes in page order, to compare with the counts column.
    static const QRegularExpression count(QStringLiteral("<span class=\"count\">(\\d+)</span>"));
    for (const QRegularExpressionMatch &match : count.globalMatch(root))
        shownCounts << match.captured(1).toInt();
    QCOMPARE(shownCounts, counts);

    // Each folder's page lists what deleting the folder removes, in list order, and the folders
    // share out the whole list.
    QStringList all;
    for (const Site &site : std::as_const(folders)) {
        // addressesOf gives the addresses that deleting the folder removes; the site page must
        // list exactly these in its data-address attributes.
        const QStringList members = addressesOf(site, visited);
        const QString sitePage = build(siteRequest(site), visited);
        QCOMPARE(markupFaults(sitePage), QStringList());
        QCOMPARE(attributes(sitePage, QStringLiteral("data-address")), members);
        QCOMPARE(siteFromId(attributes(sitePage, QStringLiteral("data-site")).value(0)), site);
        // Each address must sit later in the list than the one before, which proves list order;
        // the rows have no duplicate addresses, so indexOf finds each entry once.
        qsizetype previous = -1;
        for (const QString &member : members) {
            QVERIFY(visited.indexOf(member) > previous);
            previous = visited.indexOf(member);
        }
        all << members;
    }
    // Sorted, all folders together must equal the whole list, so no address is lost or counted
    // twice.
    std::sort(all.begin(), all.end());
    QStringList sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(all, sorted);
}

void TestHistoryPages::links_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("linked");

    // Only http, https, ftp and file addresses in any case are linked. Scripts in any disguise,
    // leading blanks, data, blank pages, the history scheme itself, view-source and schemes that
    // only begin like http are not.
    QTest::newRow("http") << "http://a.example/x" << true;
    QTest::newRow("https in upper case") << "HTTPS://a.example/x" << true;
    QTest::newRow("ftp") << "ftp://files.example/pub/" << true;
    QTest::newRow("file") << "file:///home/u/a.html" << true;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("script in mixed case") << "JavaScript:alert(1)" << false;
    QTest::newRow("script after a blank") << " javascript:alert(1)" << false;
    QTest::newRow("script split by a tab") << "java\tscript:alert(1)" << false;
    QTest::newRow("script with a host") << "javascript://a.example/%0Aalert(1)" << false;
    QTest::newRow("http after a blank") << " http://a.example/" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("blank page") << "about:blank" << false;
    QTest::newRow("own scheme") << "velaro-history:/site?host=a.example" << false;
    QTest::newRow("view source") << "view-source:http://a.example/" << false;
    QTest::newRow("scheme that only begins like http") << "httpx://a.example/" << false;
    QTest::newRow("garbage") << "not an address" << false;
}

void TestHistoryPages::links()
{
    QFETCH(QString, address);
    QFETCH(bool, linked);

    // The address is always listed as data, whether or not it is linked; only a linkable address
    // may appear as an href.
    QCOMPARE(isLinkable(address), linked);
    // Neighbours before and after, so the page holds other entries as well.
    const QStringList visited{"http://before.example/", address, "ftp://after.example/"};
    const QString html = build(siteRequest(siteOf(address)), visited);
    QCOMPARE(markupFaults(html), QStringList());
    QVERIFY(attributes(html, QStringLiteral("data-address")).contains(address));
    QCOMPARE(attributes(html, QStringLiteral("href")).contains(address), linked);

    // The search text is trimmed, so rows with a leading blank still search for text the address
    // contains.
    const QString found = build({Page::Search, {}, address.trimmed()}, visited);
    QCOMPARE(markupFaults(found), QStringList());
    QCOMPARE(attributes(found, QStringLiteral("href")).contains(address), linked);
}

void TestHistoryPages::escaping_data()
{
    QTest::addColumn<QString>("address");
    // Markup, quotes and ampersands appear in the path, query, host or scheme part of each
    // address; garbage and hostless addresses land in the Other folder, and file addresses in
    // Local files.
    QTest::addColumn<QString>("folder"); // the name the root page shows for its folder

    QTest::newRow("markup in the path")
        << "http://a.example/\"><img src=x onerror=alert(1)>" << "a.example";
    QTest::newRow("quotes and ampersands in the query")
        << "http://a.example/?q=\"x\"&r='y'&s=<b>" << "a.example";
    QTest::newRow("markup as the host")
        << "http://<img src=x onerror=alert(1)>/" << "<img src=x onerror=alert(1)>";
    QTest::newRow("quotes and ampersand in the host") << "http://a\"b'c&d.example/" << "a\"b'c&d.example";
    QTest::newRow("an entity stays as written") << "http://a.example/&amp;&lt;" << "a.example";
    QTest::newRow("script element as garbage") << "<script>alert(1)</script>" << "Other";
    QTest::newRow("closing the title") << "about:</title><script>alert(1)</script>" << "Other";
    QTest::newRow("closing the style") << "http://x.example/</style><script>x()</script>" << "x.example";
    QTest::newRow("data address with markup") << "data:text/html,<p onclick=\"x()\">" << "Other";
    QTest::newRow("file name with markup") << "file:///tmp/<b>&\".html" << "Local files";
    QTest::newRow("characters beyond ASCII, in and beyond the basic plane")
        << QString::fromUtf8("http://例子.example/页面/\U0001F600é")
        << QString::fromUtf8("例子.example");
}

void TestHistoryPages::escaping()
{
    QFETCH(QString, address);
    QFETCH(QString, folder);

    // The address comes first, so its folder is the first folder name on the root page.
    const QStringList visited{address, "http://plain.example/"};
    const QString root = build({}, visited);
    QCOMPARE(markupFaults(root), QStringList());
    QCOMPARE(folderNames(root).value(0), folder);

    const QString sitePage = build(siteRequest(siteOf(address)), visited);
    QCOMPARE(markupFaults(sitePage), QStringList());
    QCOMPARE(attributes(sitePage, QStringLiteral("data-address")), QStringList{address});
    // The title attribute holds the whole address, unescaped back to its exact text.
    QCOMPARE(attributes(sitePage, QStringLiteral("title")), QStringList{address});
    // The address is also shown as element text, between ">" and "<" once unescaped.
    QVERIFY(unescape(sitePage).contains(QLatin1Char('>') + address + QLatin1Char('<')));

    // Searches for the second half of the address; an address of 30 characters searches for its
    // last 15.
    const QString part = address.mid(address.size() / 2);
    const QString found = build({Page::Search, {}, part}, visited);
    QCOMPARE(markupFaults(found), QStringList());
    QCOMPARE(attributes(found, QStringLiteral("data-address")), QStringList{address});
    // The search box shows the text searched for.
    QCOMPARE(attributes(found, QStringLiteral("value")), QStringList{part});
}

void TestHistoryPages::emptyList_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("none");

    QTest::newRow("English") << 0 << "No pages visited yet";
    QTest::newRow("Chinese") << 1 << "尚无访问记录";
}

void TestHistoryPages::emptyList()
{
    QFETCH(int, language);
    QFETCH(QString, none);

    // An empty visited list gives the "none" text and no folders.
    const QString root = build({}, {}, language);
    QCOMPARE(markupFaults(root), QStringList());
    QVERIFY(root.contains(none));
    QCOMPARE(attributes(root, QStringLiteral("data-site")), QStringList());

    // A folder whose addresses were all deleted while its page was open.
    const QString sitePage =
        build(siteRequest({Site::Kind::Host, "gone.example"}), {"http://other.example/"}, language);
    QVERIFY(sitePage.contains(none));
    QCOMPARE(attributes(sitePage, QStringLiteral("data-address")), QStringList());

    const QString found = build({Page::Search, {}, "x"}, {}, language);
    QCOMPARE(markupFaults(found), QStringList());
    // A search over an empty list still shows a count, here 0.
    QVERIFY(found.contains(QLatin1String("<span class=\"count\">0</span>")));
}

void TestHistoryPages::search_data()
{
    QTest::addColumn<QStringList>("visited");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("matches");

    // Entries with mixed case, query characters, a percent escape, plus signs, pattern characters,
    // Chinese text and a hostless address.
    const QStringList list{"http://News.Example/Today",  "https://mail.example/inbox?a=1&b=2",
                           "http://news.example/sport", "file:///home/u/100%25.html",
                           "http://shop.example/c++/x.html", "http://例子.example/页面",
                           "http://a.example/x.y*z",    "about:blank"};
    QTest::newRow("any case, list order kept")
        << list << "NEWS.example"
        << QStringList{"http://News.Example/Today", "http://news.example/sport"};
    QTest::newRow("ampersand and equals") << list << "a=1&b"
                                          << QStringList{"https://mail.example/inbox?a=1&b=2"};
    QTest::newRow("plus signs") << list << "c++" << QStringList{"http://shop.example/c++/x.html"};
    QTest::newRow("percent sign") << list << "100%25" << QStringList{"file:///home/u/100%25.html"};
    // ".y*" is matched as plain text and not as a pattern.
    QTest::newRow("pattern characters are plain text") << list << ".y*" << QStringList{"http://a.example/x.y*z"};
    QTest::newRow("Chinese text") << list << "页面" << QStringList{"http://例子.example/页面"};
    // Blanks around the text are dropped, so "about:" matches only about:blank.
    QTest::newRow("blanks around the text dropped") << list << "  about:  " << QStringList{"about:blank"};
    QTest::newRow("no match") << list << "<nothing>" << QStringList();
    QTest::newRow("markup") << QStringList{"http://a.example/<b>", "http://a.example/b"} << "<b>"
                            << QStringList{"http://a.example/<b>"};
}

void TestHistoryPages::search()
{
    QFETCH(QStringList, visited);
    QFETCH(QString, text);
    QFETCH(QStringList, matches);

    // Through the page's own address, as the bar will ask for it.
    const Request request = parseRequest(searchUrl(text));
    QCOMPARE(request.page, Page::Search);
    const QString html = build(request, visited);
    QCOMPARE(markupFaults(html), QStringList());
    QCOMPARE(attributes(html, QStringLiteral("data-address")), matches);
}

void TestHistoryPages::titles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("matches");

    // Search also looks in titles, in any case, and markup in a title is matched as plain text.
    QTest::newRow("title in any case") << "FISH" << QStringList{"http://a.example/1"};
    QTest::newRow("Chinese title") << "新闻" << QStringList{"http://b.example/"};
    QTest::newRow("markup in a title is plain text") << "<chips>" << QStringList{"http://a.example/1"};
    // "a.example/2" matches the second address and the title of the b address, and results keep
    // list order.
    QTest::newRow("address or title, list order kept")
        << "a.example/2" << QStringList{"http://a.example/2", "http://b.example/"};
    QTest::newRow("no address and no title") << "nowhere" << QStringList();
}

void TestHistoryPages::titles()
{
    QFETCH(QString, text);
    QFETCH(QStringList, matches);

    const QStringList visited{"http://a.example/1", "http://a.example/2", "http://b.example/"};
    // Only two of the three addresses have titles, and the b title mentions the second address.
    const QHash<QString, QString> known{{"http://a.example/1", "Fish & <Chips>"},
                                        {"http://b.example/", "新闻 about a.example/2"}};
    const Titles titles = [&known](const QString &address) { return known.value(address); };

    const QString found = build({Page::Search, {}, text}, visited, 0, titles);
    QCOMPARE(markupFaults(found), QStringList());
    QCOMPARE(attributes(found, QStringLiteral("data-address")), matches);
    QStringList shown;
    // The expected titles are those of the matches that have one, in match order.
    for (const QString &address : matches) {
        if (known.contains(address))
            shown << known.value(address);
    }
    QCOMPARE(shownTitles(found), shown);

    // A site page shows the titles it knows, and a page without titles shows none.
    const Request site = siteRequest(siteOf(visited.first()));
    QCOMPARE(shownTitles(build(site, visited, 0, titles)), QStringList{"Fish & <Chips>"});
    QCOMPARE(shownTitles(build(site, visited)), QStringList());
}

void TestHistoryPages::parsing_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("text");

    // Page kinds are stored as int in the table.
    const int root = int(Page::Root), site = int(Page::Site), search = int(Page::Search);
    // Builds an address in the history scheme from the rest given.
    const auto own = [](const char *rest) {
        return QUrl(QStringLiteral("velaro-history:") + QLatin1String(rest));
    };

    // The pages
    QTest::newRow("root") << own("/") << root << "" << "";
    QTest::newRow("no path") << own("") << root << "" << "";
    QTest::newRow("site") << own("/site?host=www.example.com") << site << "host:www.example.com" << "";
    QTest::newRow("site host in upper case") << own("/site?host=WWW.Example.COM") << site << "host:www.example.com" << "";
    QTest::newRow("site host encoded") << own("/site?host=a%26b%3Dc%23d") << site << "host:a&b=c#d" << "";
    QTest::newRow("site host in UTF-8") << own("/site?host=%E4%BE%8B.example") << site << "host:例.example" << "";
    // Unknown parameters are ignored and the first host wins.
    QTest::newRow("site among other parameters") << own("/site?x=1&host=a.example&host=b.example")
                                                 << site << "host:a.example" << "";
    // The path is matched in any case and with a trailing slash.
    QTest::newRow("site path with slashes and case") << own("/SITE/?host=a.example") << site << "host:a.example" << "";
    QTest::newRow("local files") << own("/files") << site << "files" << "";
    QTest::newRow("other") << own("/other/") << site << "other" << "";
    QTest::newRow("search") << own("/search?q=news") << search << "" << "news";
    // A "+" from a form means a blank and "%2B" means a plus, so "a+b%2Bc" gives "a b+c".
    QTest::newRow("search as a form sends it") << own("/search?q=a+b%2Bc") << search << "" << "a b+c";
    QTest::newRow("search trimmed") << own("/search?q=%20x%20") << search << "" << "x";
    QTest::newRow("search for a percent sign") << own("/search?q=%25") << search << "" << "%";

    // Junk
    QTest::newRow("site without a host") << own("/site") << root << "" << "";
    QTest::newRow("site with an empty host") << own("/site?host=") << root << "" << "";
    QTest::newRow("site host without a value") << own("/site?host") << root << "" << "";
    QTest::newRow("site host not UTF-8") << own("/site?host=%FF%FE") << root << "" << "";
    // A broken escape is kept as literal text and does not reject the request.
    QTest::newRow("site host with a broken escape") << own("/site?host=%zz") << site << "host:%zz" << "";
    QTest::newRow("parameter name in another case") << own("/site?HOST=a.example") << root << "" << "";
    QTest::newRow("search without a text") << own("/search") << root << "" << "";
    QTest::newRow("search for blanks") << own("/search?q=+%20") << root << "" << "";
    QTest::newRow("search text not UTF-8") << own("/search?q=%C3") << root << "" << "";
    // One character past MaxParameterLength gives the root page, while exactly MaxParameterLength
    // is still accepted.
    QTest::newRow("search text too long")
        << own(QByteArray("/search?q=" + QByteArray(MaxParameterLength + 1, 'x')).constData())
        << root << "" << "";
    QTest::newRow("search text at the longest")
        << own(QByteArray("/search?q=" + QByteArray(MaxParameterLength, 'x')).constData())
        << search << "" << QString(MaxParameterLength, 'x');
    QTest::newRow("unknown path") << own("/delete?host=a.example") << root << "" << "";
    // After "//", "site" is read as a host and not as a path, so the request is not a site page.
    QTest::newRow("host part instead of a path") << own("//site?host=a.example") << root << "" << "";
    QTest::newRow("another scheme") << QUrl("http://a.example/site?host=a.example") << root << "" << "";
    QTest::newRow("empty address") << QUrl() << root << "" << "";
    QTest::newRow("invalid address") << QUrl("velaro-history://[broken/site?host=a") << root << "" << "";
}

void TestHistoryPages::parsing()
{
    QFETCH(QUrl, url);
    QFETCH(int, page);
    QFETCH(QString, site);
    QFETCH(QString, text);

    const Request request = parseRequest(url);
    QCOMPARE(int(request.page), page);
    QCOMPARE(request.text, text);
    if (request.page == Page::Site)
        QCOMPARE(describe(request.site), site);
    // Whatever a request parses to, its page must render without markup faults.
    QCOMPARE(markupFaults(build(request, {"http://a.example/", "file:///x"})), QStringList());
}

void TestHistoryPages::addressRoundTrip_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("parameter");

    const int host = int(Site::Kind::Host);
    const int site = int(Page::Site), search = int(Page::Search);
    QTest::newRow("root") << int(Page::Root) << 0 << "";
    QTest::newRow("host") << site << host << "www.example.com";
    QTest::newRow("host with query characters") << site << host << "a&b=c#d?e/f";
    QTest::newRow("host with plus, percent and blank") << site << host << "a+b%41 c";
    QTest::newRow("bracketed host") << site << host << "[::1]";
    QTest::newRow("Chinese host") << site << host << "例子.example";
    QTest::newRow("local files") << site << int(Site::Kind::LocalFiles) << "";
    QTest::newRow("other") << site << int(Site::Kind::Other) << "";
    QTest::newRow("search with query characters") << search << 0 << "a&q=b#c";
    QTest::newRow("search with plus and percent") << search << 0 << "c++ 100%41";
    QTest::newRow("search with markup") << search << 0 << "<\"'>";
    QTest::newRow("Chinese search") << search << 0 << "中文";
}

void TestHistoryPages::addressRoundTrip()
{
    QFETCH(int, page);
    QFETCH(int, kind);
    QFETCH(QString, parameter);

    Request request;
    // Only the field that belongs to the page kind is set, so equality with the parsed request
    // holds.
    request.page = Page(page);
    if (request.page == Page::Site)
        request.site = {Site::Kind(kind), parameter};
    if (request.page == Page::Search)
        request.text = parameter;

    const QUrl address = url(request);
    QVERIFY(address.isValid());
    QCOMPARE(address.scheme(), QString::fromLatin1(Scheme));
    // The address must parse back to the same request.
    QCOMPARE(parseRequest(address), request);
    // As the page writes it and a browser hands it back.
    QCOMPARE(parseRequest(QUrl(address.toString(QUrl::FullyEncoded))), request);
}

void TestHistoryPages::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("english");

    QTest::newRow("English") << 0 << true;
    QTest::newRow("Chinese") << 1 << false;
    // Only 0 is English; 1, 2 and -1 all give Chinese.
    QTest::newRow("other value is Chinese") << 2 << false;
    QTest::newRow("negative value is Chinese") << -1 << false;
}

void TestHistoryPages::languages()
{
    QFETCH(int, language);
    QFETCH(bool, english);

    // The list includes a file address, a hostless address and a host, so Local files, Other and a
    // host folder all show. The empty root page adds the "none" text, the site page adds Back, and
    // the search adds its results heading.
    const QStringList visited{"file:///a.html", "about:blank", "http://a.example/"};
    const QString pages = build({}, visited, language) + build({}, {}, language)
                          + build(siteRequest(siteOf(visited.at(2))), visited, language)
                          + build({Page::Search, {}, "a"}, visited, language);
    const QStringList englishTexts{"History", "Back", "Local files", "Other",
                                   "No pages visited yet", "Search results"};
    const QStringList chineseTexts{"历史记录", "返回", "本地文件", "其他", "尚无访问记录",
                                   "搜索结果"};
    // Every text of the chosen language must appear in the pages, and none of the other language's
    // texts.
    for (const QString &text : english ? englishTexts : chineseTexts)
        QVERIFY2(pages.contains(text), qPrintable(text));
    for (const QString &text : english ? chineseTexts : englishTexts)
        QVERIFY2(!pages.contains(text), qPrintable(text));
    QCOMPARE(markupFaults(pages), QStringList());
    // The html element must carry the matching lang attribute.
    QVERIFY(pages.contains(english ? QLatin1String("lang=\"en\"")
                                   : QLatin1String("lang=\"zh-CN\"")));
}

// The pages are tested as plain strings, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestHistoryPages)
#include "tst_historypages.moc"
