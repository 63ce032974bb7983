#pragma once

#include <QTabBar>
#include <QTimer>

class PageSet;

// The tab row: two left clicks on the same tab within the desktop's double-click time ask to
// close it, a middle click closes the tab under the pointer, a right press selects the tab under
// the pointer before asking for the menu, and a tab dragged along the row moves its page.
class TabRow final : public QTabBar
{
    Q_OBJECT
public:
    explicit TabRow(QWidget *parent = nullptr);

    // Mirrors the pages: a tab per page with its caption, tooltip and picture, in the pages' order;
    // a click on a tab selects its page, a middle click closes it, a drag moves it.
    void follow(PageSet &pages);

    // Flat buttons instead of tabs; a fixed tab width in pixels (0 for widths that follow the text).
    void setAppearance(bool flat, int fixedWidth);
    // Forgets a first click, as closing a page does.
    void clearClick();

signals:
    void closeRequested();
    // A middle click on the tab at position (1-based).
    void closeTabRequested(int position);
    // position is 1-based; the tab there is already selected.
    void contextMenuRequested(int position, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QTimer m_clickWindow; // Timer5
    bool m_clickPending = false;
    int m_clickedTab = 0;
    bool m_dragging = false; // the row moved a tab itself, the pages follow
};
