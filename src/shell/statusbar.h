#pragma once

#include <QFrame>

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

// The status bar sbar1: the collect panel switch coll, the page's status text, the local address
// proc, the dial-up state dial, the window count winlist (a click opens the Window menu above it),
// Inet (a double click opens the Internet options) and the progress bar PBar1. Texts that come from outside (an address service, a connection's
// name) are shown as plain text.
class StatusBar final : public QFrame
{
    Q_OBJECT
public:
    // Panel widths and the bar's height in twips, beside the "status" panel that takes the rest.
    static constexpr int ProcPanelWidth = 1800;
    static constexpr int WinlistPanelWidth = 900;
    static constexpr int CollPanelWidth = 360;
    static constexpr int DialPanelWidth = 1650;
    static constexpr int InetPanelWidth = 1000;
    static constexpr int Height = 300;

    StatusBar(PageSet &pages, Language &language, QMenu *windowMenu, QWidget *parent);

    // Fills in the bar's part of the layout input, and places the panels from the result.
    static void describe(WindowLayout::Input &in);
    void placePanels(const WindowLayout::Input &in, const WindowLayout::Result &out);

    void setProc(const QString &text, const QString &toolTip);
    void setDial(const QString &text, const QString &toolTip);

signals:
    void collClicked();
    void procDoubleClicked();
    void dialDoubleClicked();
    void inetDoubleClicked();
    // Text or files dropped on the bar or its progress bar, to be opened.
    void dataDropped(const QMimeData &mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void chglang();

    PageSet &m_pages;
    Language &m_language;
    QLabel *m_coll;
    QLabel *m_statusText;
    QLabel *m_proc;
    QLabel *m_dial;
    QLabel *m_inet;
    QLabel *m_winlist;
    QProgressBar *m_progress;
};
