#pragma once

#include "pages/browserview.h"

#include <QStringList>

// A browser view scripted by the test: it records the calls it gets, and the test raises the
// engine's events through the helpers below.
class FakeBrowserView final : public BrowserView
{
    Q_OBJECT
public:
    using BrowserView::BrowserView;

    void Navigate(const QString &url, const QByteArray &postData = {}) override;
    void GoHome() override { m_calls << QStringLiteral("GoHome"); }
    void GoBack() override { m_calls << QStringLiteral("GoBack"); }
    void GoForward() override { m_calls << QStringLiteral("GoForward"); }
    void Stop() override { m_calls << QStringLiteral("Stop"); }
    void Refresh() override { m_calls << QStringLiteral("Refresh"); }

    QString LocationURL() const override { return m_location; }
    QString LocationName() const override { return m_title; }
    bool Busy() const override { return m_busy; }
    QWidget *widget() const override { return nullptr; }
    QByteArray historyState() const override { return history; }
    // "RestoreHistory <state>"; takes a non-empty state, whose page it then shows at the address
    // the state names.
    bool restoreHistory(const QByteArray &state) override;
    // The last address given to Navigate while it has not committed.
    QString requestedURL() const override { return m_location.isEmpty() ? m_requested : QString(); }
    // "Freeze" (when mayFreeze) and "Resume" (when frozen).
    bool freeze() override
    {
        if (!mayFreeze)
            return false;
        m_calls << QStringLiteral("Freeze");
        m_frozen = true;
        return true;
    }
    void resume() override
    {
        if (std::exchange(m_frozen, false))
            m_calls << QStringLiteral("Resume");
    }
    bool frozen() const override { return m_frozen; }

    // "Navigate <url>", "GoHome", "Stop", ...
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // Scripted engine behaviour.
    void setLocation(const QString &url) { m_location = url; }
    // Asks the handlers about a navigation; returns true when it was cancelled.
    bool raiseBeforeNavigate(const QString &url, bool mainFrame = true,
                             NavigationKind kind = NavigationKind::Link);
    BrowserView *raiseNewWindow();
    BrowserView *raiseNewBackgroundPage();
    void raiseTitle(const QString &title);
    void raiseLoad(const QString &url, const QString &title); // begin, navigated, title, complete

    // When set, Navigate commits the address at once (LocationURL follows).
    bool commitOnNavigate = true;
    // False for a page that must stay awake (one playing sound).
    bool mayFreeze = true;
    // What historyState gives; a test's stand-in for the engine's saved history.
    QByteArray history;

private:
    QString m_location;
    QString m_title;
    QString m_requested;
    bool m_busy = false;
    bool m_frozen = false;
    QStringList m_calls;
};

class FakeViewFactory final : public BrowserViewFactory
{
public:
    BrowserView *createView() override
    {
        auto *view = new FakeBrowserView;
        view->commitOnNavigate = commitOnNavigate;
        m_views << view;
        return view;
    }
    QList<FakeBrowserView *> views() const { return m_views; }
    // What the views made from now on do on Navigate.
    bool commitOnNavigate = true;

private:
    QList<FakeBrowserView *> m_views;
};
