#pragma once

#include <QString>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// Registers the scheme the search and mail bars show their pages on. Call it before the
// application object exists, as the engine reads its schemes when it starts.
void registerBarScheme();

// Serves "search.htm" and "email.htm" from data/html of the application folder on the bar scheme.
// The pages are not local files to the engine, so what they send to web sites (a search, a log-in
// into a new page) goes like any web page's, while they still cannot read local files. Only the
// bars' own loads and the bar pages themselves reach it.
class BarSchemeHandler final : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    explicit BarSchemeHandler(const QString &appPath, QObject *parent = nullptr);

    // Makes profile answer the scheme through this handler, unless one is installed there.
    void install(QWebEngineProfile *profile);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_appPath;
};
