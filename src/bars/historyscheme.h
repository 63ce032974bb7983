#pragma once

#include "bars/historypages.h"

#include <QStringList>
#include <QWebEngineUrlSchemeHandler>

#include <functional>

class QWebEngineProfile;

// Registers the history pages' scheme with the engine. Call it before the application object
// exists, as the engine reads its schemes when it starts.
void registerHistoryScheme();

// Serves the history pages from the visited list, its titles and the interface language of the
// moment.
class HistorySchemeHandler final : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using Visited = std::function<QStringList()>;
    using Language = std::function<int()>;

    HistorySchemeHandler(Visited visited, HistoryPages::Titles titles, Language language,
                         QObject *parent = nullptr);

    // Makes profile answer the scheme through this handler.
    void install(QWebEngineProfile *profile);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    Visited m_visited;
    HistoryPages::Titles m_titles;
    Language m_language;
};
