#pragma once

#include <QList>

class PageSet;
class Prompter;

// The commands that move between pages, close them, and stop, reload or move back and forward
// in them, whichever menu, key, tab-row click or window-bar button asks for them.
class PageCommands final
{
public:
    PageCommands(PageSet &pages, Prompter &prompter);

    // Closes the current page; the last blank page is never closed, and closing the last page
    // that shows anything leaves a blank one.
    void Close();
    // Asks first; leaves exactly one page, blank unless the last one left was blank already.
    void CloseAll();
    void CloseAllButCurrent();
    void Previous();
    void Next();

    void Stop();
    void StopAll();
    void Refresh();
    void RefreshAll();
    void Back();
    void Forward();
    void Home();

    // The tab under a right click: the one whose left edge is the last at or left of x, the first
    // when x is left of every tab, the last beyond the last. Positions are 1-based; 0 with no tabs.
    static int tabAt(const QList<int> &leftEdges, int x);

private:
    PageSet &m_pages;
    Prompter &m_prompter;
};
