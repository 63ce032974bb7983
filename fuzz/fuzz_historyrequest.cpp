// An address the history bar's view asks its scheme for, as text (a page's link, a submitted
// search, an address typed or dropped): the request it names, the request's own address, and the
// page built for it over a visited list that holds the address too.
#include "bars/historypages.h"
#include "fuzzinput.h"

namespace {

using HistoryPages::Request;

QString describe(const Request &request)
{
    return QStringLiteral("page %1 site %2 '%3' text '%4'")
        .arg(int(request.page))
        .arg(int(request.site.kind))
        .arg(request.site.host, request.text);
}

// Every link of a page leads to a page of the scheme or to an address a page may show as a link.
void checkLinks(const QByteArray &html, const QString &address)
{
    static const QByteArray Href = " href=\"";
    for (qsizetype at = html.indexOf(Href); at >= 0; at = html.indexOf(Href, at + 1)) {
        const qsizetype start = at + Href.size();
        const qsizetype end = html.indexOf('"', start);
        if (end < 0)
            fuzzFailure("a link without its closing quote", address);
        const QString target = QString::fromUtf8(html.mid(start, end - start));
        const bool own = target.startsWith(QLatin1String(HistoryPages::Scheme) + ':');
        // Attribute values are escaped: "&amp;" stands for "&" and so on, which no scheme holds.
        if (!own && !HistoryPages::isLinkable(target))
            fuzzFailure("a page links to an address it may not show as a link", target);
    }
    if (html.contains("<script") || html.contains("<SCRIPT"))
        fuzzFailure("a page holds a script", address);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    for (const QUrl &url : {QUrl(text), QUrl::fromEncoded(bytes)}) {
        const Request request = HistoryPages::parseRequest(url);
        if (request.page == Request::Page::Search
            && (request.text.isEmpty() || request.text != request.text.trimmed()
                || request.text.size() > HistoryPages::MaxParameterLength))
            fuzzFailure("a search for an empty, untrimmed or overlong text", describe(request));
        if (request.page == Request::Page::Site && request.site.kind == HistoryPages::Site::Kind::Host
            && (request.site.host.isEmpty() || request.site.host != request.site.host.toLower()))
            fuzzFailure("a site page for an empty or upper-case host", describe(request));

        // The request's own address names it again, as a page's link or form would.
        const QUrl own = HistoryPages::url(request);
        const Request again = HistoryPages::parseRequest(own);
        if (!(again == request))
            fuzzFailure("a request's address names another request",
                        describe(request) + " -> " + own.toString() + " -> " + describe(again));

        const QStringList visited{text, QStringLiteral("http://www.example.com/a"),
                                  QStringLiteral("file:///home/user/a.html"),
                                  QStringLiteral("about:blank")};
        checkLinks(HistoryPages::page(request, visited, int(size % 2)), text);
    }
    return 0;
}
