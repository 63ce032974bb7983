/*
 * Shows an engine page full screen by setting it on a view of its own, with a short notice on top.
 * It returns the page to its original view on destruction. The page and the home view are both
 * held by QPointer, so either may already be gone by then.
 */
#include "engine/fullscreenwindow.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int NoticeMs = 3000;

} // namespace

// No parent, so this is a top-level window that can cover the whole screen.
FullScreenWindow::FullScreenWindow(QWebEnginePage *page, QWebEngineView *homeView,
                                   const QString &notice)
    : QWidget(nullptr)
    , m_view(new QWebEngineView(this))
    , m_notice(new QLabel(this))
    , m_page(page)
    , m_homeView(homeView)
{
    setObjectName(QStringLiteral("fullscreenwindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(page);

    auto *leave = new QAction(this);
    leave->setShortcut(Qt::Key_Escape);
    leave->setShortcutContext(Qt::WindowShortcut);
    // The guard skips the action if the page was deleted while this window lived.
    connect(leave, &QAction::triggered, this, [this] {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::ExitFullScreen);
    });
    addAction(leave);

    m_notice->setObjectName(QStringLiteral("fullscreennotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setText(notice);
    m_notice->setStyleSheet(QStringLiteral(
        "background: rgba(0, 0, 0, 180); color: white; padding: 8px 16px; border-radius: 4px;"));
    m_notice->adjustSize();
    // The timer is bound to the label, so it is dropped if the label is destroyed first.
    QTimer::singleShot(NoticeMs, m_notice, &QLabel::hide);

    showFullScreen();
    // The notice is not in the layout; raising it after showing keeps it above the view that fills
    // the window.
    m_notice->raise();
    m_view->setFocus();
}

void FullScreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Recentred on each resize, 24 pixels from the top; e.g. a 1920-wide window and a 300-wide
    // notice put it at x 810.
    m_notice->move((width() - m_notice->width()) / 2, 24);
}

FullScreenWindow::~FullScreenWindow()
{
    // The page goes back to the view it came from before this window's view is destroyed.
    if (m_page && m_homeView)
        m_homeView->setPage(m_page);
}
