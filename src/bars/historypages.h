#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <functional>

// The history bar's pages, generated from the visited-address list (most recent first) on the
// program's own scheme:
//   velaro-history:/                               the sites as folders, by most recent visit
//   velaro-history:/site?host=www.example.com      one host's addresses (host percent-encoded)
//   velaro-history:/files   velaro-history:/other  file addresses; addresses without a host
//   velaro-history:/search?q=text                  addresses, or their titles, holding text, in
//                                                  any case
// A listed address with a known title shows it before the address. Every text is escaped and the pages hold no script; only http, https, ftp and file addresses
// become links. Each listed address carries data-address (the address exactly as listed) and each
// folder data-site (its page address, which parseRequest turns back into its Site), so a command
// on an entry knows which addresses it concerns.
namespace HistoryPages {

inline constexpr char Scheme[] = "velaro-history";

// A folder of the root page.
struct Site
{
    enum class Kind { Host, LocalFiles, Other };
    Kind kind = Kind::Other;
    QString host; // lower case; empty unless kind is Host

    friend bool operator==(const Site &, const Site &) = default;
};

struct Request
{
    enum class Page { Root, Site, Search };
    Page page = Page::Root;
    Site site;    // of a Site page
    QString text; // of a Search page; an empty one gives the root

    friend bool operator==(const Request &, const Request &) = default;
};

// The folder an address belongs to: "file:" addresses are local files; an address with a host
// after "scheme://" belongs to that host (no user, no port, lower case); anything else is other.
Site siteOf(QStringView address);
// The addresses of visited that belong to site, in list order: what deleting the folder removes.
QStringList addressesOf(const Site &site, const QStringList &visited);
// Whether a page shows address as a link: it starts with "http:", "https:", "ftp:" or "file:".
bool isLinkable(QStringView address);

QUrl url(const Request &request);
QUrl rootUrl();
QUrl siteUrl(const Site &site);
// An empty text gives the root page's address, since an empty search has no page.
QUrl searchUrl(const QString &text);

// Any address gives a page: another scheme, an unknown path, or a site or search whose parameter
// is missing, empty, not UTF-8 or longer than MaxParameterLength gives the root. The search text
// is trimmed (a text of blanks is empty). The first parameter of a name counts, and "+" is a
// space, as a submitted form writes it.
Request parseRequest(const QUrl &url);
inline constexpr qsizetype MaxParameterLength = 64 * 1024;

// The title known for a visited address; empty for none.
using Titles = std::function<QString(const QString &address)>;

// The page as UTF-8 HTML. language: 0 English, anything else Chinese. Without titles the page
// shows and searches the addresses alone.
QByteArray page(const Request &request, const QStringList &visited, int language,
                const Titles &titles = {});

} // namespace HistoryPages
