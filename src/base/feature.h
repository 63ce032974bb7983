#pragma once

#include <QString>

#include <functional>

class ActionRegistry;

// One area of the program as the window frame sees it. The assembly builds every area, gives it
// its collaborators through its constructor, and then calls these in order; an area overrides
// only what it takes part in.
class Feature
{
public:
    // Writes one line of the start-up progress on the splash.
    using StatusLine = std::function<void(const QString &)>;

    virtual ~Feature() = default;

    // Binds the handlers of the area's actions; once, before the window loads.
    virtual void bind(ActionRegistry &actions) { (void)actions; }
    // Applies the stored settings while the window loads, before it first shows.
    virtual void load() {}
    // The same, for an area that writes its steps on the splash.
    virtual void load(const StatusLine &status)
    {
        (void)status;
        load();
    }
    // Reads what the first page needs, before it opens (the deferred start-up). Work the first
    // frame does not need belongs on first use instead.
    virtual void startup(const StatusLine &status) { (void)status; }
};
