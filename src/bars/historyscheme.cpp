#include "bars/historyscheme.h"

#include "bars/historypages.h"
#include "bars/schemeorigin.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void registerHistoryScheme()
{
    const QByteArray name(HistoryPages::Scheme);
    if (QWebEngineUrlScheme::schemeByName(name).name() == name)
        return;
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // LocalScheme: like file:, only pages of a scheme with LocalAccessAllowed may link to, frame,
    // fetch or navigate to it, so a web page cannot reach the user's history. The history pages
    // themselves need LocalAccessAllowed to move between each other; what else that would let
    // them reach (files) the bar's view settings, the pages' policy and its navigation rules keep
    // out. Without CorsEnabled no other origin may read the pages, and SecureScheme keeps the
    // engine from treating them as insecure content.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme
                    | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

HistorySchemeHandler::HistorySchemeHandler(Visited visited, HistoryPages::Titles titles,
                                           Language language, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_visited(std::move(visited))
    , m_titles(std::move(titles))
    , m_language(std::move(language))
{
}

void HistorySchemeHandler::install(QWebEngineProfile *profile)
{
    if (profile && !profile->urlSchemeHandler(HistoryPages::Scheme))
        profile->installUrlSchemeHandler(HistoryPages::Scheme, this);
}

void HistorySchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    // The engine already keeps web pages out; a request started by a page of another scheme
    // (a local file, say) is refused here as well.
    if (!SchemeOrigin::allows(job->initiator(), HistoryPages::Scheme)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const HistoryPages::Request request = HistoryPages::parseRequest(job->requestUrl());
    const QStringList visited = m_visited ? m_visited() : QStringList();
    const int language = m_language ? m_language() : 1;
    auto *buffer = new QBuffer(job);
    buffer->setData(HistoryPages::page(request, visited, language, m_titles));
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html; charset=utf-8"), buffer);
}
