#pragma once

#include "commands/pageengine.h"

class QWebEngineView;

// The page engine of views shown by Qt WebEngine.
class WebEnginePageEngine final : public PageEngine
{
public:
    // The engine's view behind a browser view; null for a view of another kind.
    static QWebEngineView *engineView(const BrowserView &view);

    bool edit(BrowserView &view, EditCommand command) override;
    QString selectedText(const BrowserView &view) const override;
    bool save(BrowserView &view, const QString &path, SaveFormat format) override;
    bool find(BrowserView &view, const QString &text, bool backward, Found found) override;
    bool readFacts(BrowserView &view, FactsReady ready) override;
};
