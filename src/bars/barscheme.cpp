#include "bars/barscheme.h"

#include "bars/barpages.h"
#include "bars/schemeorigin.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

constexpr qint64 MaxPageBytes = 4 * 1024 * 1024;

} // namespace

void registerBarScheme()
{
    const QByteArray name(BarPages::Scheme);
    if (QWebEngineUrlScheme::schemeByName(name).name() == name)
        return;
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure, so that the pages' forms to https sites are not insecure content; neither local
    // (the pages' navigations to web sites go as a web page's) nor readable by other origins.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

BarSchemeHandler::BarSchemeHandler(const QString &appPath, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_appPath(appPath)
{
}

void BarSchemeHandler::install(QWebEngineProfile *profile)
{
    if (profile && !profile->urlSchemeHandler(BarPages::Scheme))
        profile->installUrlSchemeHandler(BarPages::Scheme, this);
}

void BarSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    // Web pages may not load or frame the bars' pages.
    if (!SchemeOrigin::allows(job->initiator(), BarPages::Scheme)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const std::optional<BarPages::Page> page = BarPages::pageAt(job->requestUrl());
    if (!page) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QFile file(BarPages::path(m_appPath, *page));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *buffer = new QBuffer(job);
    buffer->setData(file.read(MaxPageBytes));
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html"), buffer);
}
