#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QWebEnginePage;
class QWebEngineView;

// A page shown over the whole screen at its own request (a video's full-screen button): the page
// moves into this window's view and goes back to its own view when the window closes. Esc asks
// the page to leave full screen.
class FullScreenWindow final : public QWidget
{
    Q_OBJECT
public:
    FullScreenWindow(QWebEnginePage *page, QWebEngineView *homeView, const QString &notice);
    ~FullScreenWindow() override;

    QWebEngineView *view() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWebEngineView *m_view;
    QLabel *m_notice;
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineView> m_homeView;
};
