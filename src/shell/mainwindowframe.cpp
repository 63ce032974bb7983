/*
 * Implements the Frame interface through which areas place their bands, status panels and explorer
 * bars into the main window. Each change that affects the layout ends in Form_Resize.
 */
#include "shell/mainwindow.h"

#include "address/addressbar.h"
#include "shell/splitterhandle.h"
#include "shell/statusbar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

// What the areas put into the window: their bands and status-bar panels, and the few things of
// the window they may ask for.

QWidget *MainWindow::window() const
{
    // The frame's window is the main window itself.
    return const_cast<MainWindow *>(this);
}

QLineEdit *MainWindow::addressEdit() const
{
    return m_addressRow->combo()->lineEdit();
}

void MainWindow::setBand(Band band, QWidget *widget)
{
    switch (band) {
    case Band::MainToolbar:
        // A widget that is not a QToolBar clears m_mainToolbar and returns before any layout.
        m_mainToolbar = qobject_cast<QToolBar *>(widget);
        if (!m_mainToolbar)
            return;
        m_mainToolbar->setParent(m_central);
        m_mainToolbar->setMovable(false);
        break;
    case Band::FindBar:
        m_findBar = widget;
        widget->setParent(m_browseFrame);
        widget->hide();
        // The filter lets eventFilter lay out again whenever the find bar shows or hides.
        widget->installEventFilter(this);
        break;
    case Band::ExplorerBar:
        m_explorer = widget;
        widget->setParent(m_browseFrame);
        widget->hide();
        // Raised so the splitter strip stays above the newly parented explorer bar.
        m_splitter->raise();
        break;
    }
    Form_Resize();
}

void MainWindow::setExplorerOpen(bool open)
{
    m_explorerOpen = open;
    Form_Resize();
}

QLabel *MainWindow::addStatusPanel(const StatusPanel &panel)
{
    QLabel *label = m_statusBar->addPanel(panel);
    Form_Resize();
    return label;
}

void MainWindow::relayout()
{
    Form_Resize();
}

void MainWindow::focusPage()
{
    focusCurrentPage();
}

void MainWindow::addExplorerBar(int number, ExplorerBarMaker maker)
{
    // A second bar under the same number replaces the first.
    m_explorerBars.insert(number, std::move(maker));
}

Frame::ExplorerBarMaker MainWindow::explorerBar(int number) const
{
    // An unknown number gives a default-constructed maker.
    return m_explorerBars.value(number);
}

void MainWindow::activateIfVisible()
{
    if (isVisible())
        activateWindow();
}
