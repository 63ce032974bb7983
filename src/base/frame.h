#pragma once

#include <QObject>

#include <functional>

class QLabel;
class QLineEdit;
class QToolBar;
class QWidget;

// What the frame announces to the areas, and what an area asks of the program through it.
class FrameEvents final : public QObject
{
    Q_OBJECT
signals:
    // An area asks for the program's exit (File > Exit, closing the drop zone, the tray's exit).
    void exitRequested();
    // A dialog that could cover the drop zone closed.
    void dialogClosed();
    // The window came forward for an address or a start handed over by another instance.
    void raisedFromHandoff();
    // The program unloads: the last step of the exit, just before the event loop ends.
    void unloading();
};

// What the main window's frame offers the areas: places for their bands and status-bar panels,
// and the few things of the window an area may ask for. An area puts its parts in when the
// assembly attaches it; the frame lays them out with its own bands.
class Frame
{
public:
    // The bands an area may fill, one area each.
    enum class Band {
        MainToolbar, // Toolbar1, above the address bar
        FindBar,     // under the page it searches, while shown
        ExplorerBar, // left of the page area, beside the splitter, while open
    };

    // A panel of the status bar beside the page's status text. Panels on the left stand before
    // the text; the others after it, in the order of their place, around the frame's own window
    // count (place 30).
    struct StatusPanel
    {
        const char *name = "";  // object name
        int width = 0;          // twips
        bool left = false;
        int place = 0;
        // The panel over which the page's progress bar is drawn.
        bool carriesProgress = false;
        // A picture of resources/icons/, without ".svg"; else the panel shows plain text.
        const char *icon = "";
        std::function<void()> clicked;
        std::function<void()> doubleClicked;
    };

    virtual ~Frame() = default;

    // The main window: the owner of the areas' dialogs.
    virtual QWidget *window() const = 0;
    // The address box of the address bar.
    virtual QLineEdit *addressEdit() const = 0;

    virtual void setBand(Band band, QWidget *widget) = 0;
    // The explorer bar band opens or closes.
    virtual void setExplorerOpen(bool open) = 0;
    // The panel's label, owned by the status bar; its text is plain text.
    virtual QLabel *addStatusPanel(const StatusPanel &panel) = 0;

    // Lays the bands out again after an area's band changed its size.
    virtual void relayout() = 0;
    // Gives the keyboard back to the page shown.
    virtual void focusPage() = 0;

    // ---- Explorer bars ---------------------------------------------------------------------
    // An area fills a bar of the explorer bar with its own content; the explorer bar's owner
    // gives it the bar's header, its row in View > Explorer and its place.

    // A bar's content and, where it has them, the tools of its header.
    struct ExplorerBarContent
    {
        QWidget *content = nullptr;
        QToolBar *tools = nullptr;
    };
    // Makes the content when the bar first shows.
    using ExplorerBarMaker = std::function<ExplorerBarContent()>;

    // number: the bar's row in View > Explorer, the value the window keeps as the bar shown.
    virtual void addExplorerBar(int number, ExplorerBarMaker maker) = 0;
    // The maker an area added for bar number; empty while none did.
    virtual ExplorerBarMaker explorerBar(int number) const = 0;
    // ---- end of explorer bars --------------------------------------------------------------

    // ---- The main window's showing and the program's lifecycle ----
    // The drop zone's and the tray's toggle: shows a hidden window, restores a minimised one and
    // hides a shown one.
    virtual void ShowHide() {}
    // The main window takes the keyboard back when it is shown.
    virtual void activateIfVisible() {}
    // The frame's announcements; areas also pass their exit requests and closed dialogs here.
    FrameEvents &frameEvents() { return m_frameEvents; }

private:
    FrameEvents m_frameEvents;
};
