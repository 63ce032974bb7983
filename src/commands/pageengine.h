#pragma once

#include <QString>

#include <functional>

class BrowserView;

// The page's own edit commands.
enum class EditCommand { Cut, Copy, Paste, SelectAll };

// What the properties dialog tells about a page, as its document says. Texts come from the page
// and are shown as plain text only.
struct PageFacts
{
    QString title;
    QString contentType;
    QString characterSet;
    QString lastModified;
    QString referrer;
    int links = -1; // -1: not known
    int images = -1;
};

// What the page commands ask of a page's engine beyond the browser view: its edit commands, its
// selection, saving it and finding in it. A view whose engine cannot do a thing answers false.
class PageEngine
{
public:
    enum class SaveFormat { Complete, HtmlOnly, SingleFile };

    virtual ~PageEngine() = default;

    virtual bool edit(BrowserView &view, EditCommand command) = 0;
    virtual QString selectedText(const BrowserView &view) const = 0;
    // Starts saving the page to path; the downloads window shows the transfer.
    virtual bool save(BrowserView &view, const QString &path, SaveFormat format) = 0;
    // Highlights text in the page and steps to its next (or previous) place; found gets the place
    // shown (from 1) and the number of places, 0 and 0 when there is none. An empty text ends the
    // search and takes the highlight away.
    using Found = std::function<void(int active, int total)>;
    virtual bool find(BrowserView &view, const QString &text, bool backward, Found found) = 0;
    // Reads the page's facts where the page's own scripts can neither see the reading nor change
    // what it reads; ready is not called when the page goes first.
    using FactsReady = std::function<void(const PageFacts &facts)>;
    virtual bool readFacts(BrowserView &view, FactsReady ready) = 0;
};
