#pragma once

#include <QList>
#include <QString>

class BrowserView;

// A page's history as the back and forward buttons' menus show it.
class PageHistory
{
public:
    struct Entry
    {
        QString title;
        QString url;
        // Steps from the current entry: -1 is the one Back goes to, 1 the one Forward goes to.
        int offset = 0;
    };

    virtual ~PageHistory() = default;

    // The entries before (or after) the current one, nearest first, at most limit of them.
    virtual QList<Entry> entries(const BrowserView &view, bool forward, int limit) const = 0;
    // Goes offset steps back (negative) or forward in the page's own history; false when the
    // history has no such entry.
    virtual bool go(BrowserView &view, int offset) = 0;
};

// The history of views shown by Qt WebEngine.
class WebEnginePageHistory final : public PageHistory
{
public:
    QList<Entry> entries(const BrowserView &view, bool forward, int limit) const override;
    bool go(BrowserView &view, int offset) override;
};
