#pragma once

#include "base/frame.h"

#include <QFrame>
#include <QList>

class Language;
class PageSet;
class QLabel;
class QMenu;
class QMimeData;
class QProgressBar;
namespace WindowLayout {
struct Input;
struct Result;
}

// The status bar sbar1: the panels areas add (Frame::StatusPanel) left and right of the page's
// status text, the frame's own window count winlist (a click opens the Window menu above it) and
// the progress bar PBar1 over the panel that carries it. Panels show plain text.
class StatusBar final : public QFrame
{
    Q_OBJECT
public:
    // The window count's width and the bar's height in twips.
    static constexpr int WinlistPanelWidth = 900;
    static constexpr int WinlistPlace = 30;
    static constexpr int Height = 300;

    StatusBar(PageSet &pages, Language &language, QMenu *windowMenu, QWidget *parent);

    QLabel *addPanel(const Frame::StatusPanel &panel);

    // Fills in the bar's part of the layout input, and places the panels from the result.
    void describe(WindowLayout::Input &in) const;
    void placePanels(const WindowLayout::Input &in, const WindowLayout::Result &out);

signals:
    // Text or files dropped on the bar or its progress bar, to be opened.
    void dataDropped(const QMimeData &mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Placed
    {
        QLabel *label;
        int width;
        bool left;
        int place;
        bool carriesProgress;
    };

    void chglang();

    PageSet &m_pages;
    Language &m_language;
    QLabel *m_statusText = nullptr;
    QLabel *m_winlist = nullptr;
    QProgressBar *m_progress = nullptr;
    // Left panels in the order added, then right panels by place.
    QList<Placed> m_panels;
};
