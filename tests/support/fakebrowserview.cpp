/*
 * Records each call as a line in m_calls, and lets the test raise engine signals whose
 * out-parameters the connected handlers fill in.
 */
#include "fakebrowserview.h"

void FakeBrowserView::Navigate(const QString &url, const QByteArray &postData)
{
    // A non-empty postData adds " post" to the recorded call.
    m_calls << QStringLiteral("Navigate ") + url
                   + (postData.isEmpty() ? QString() : QStringLiteral(" post"));
    m_requested = url;
    if (commitOnNavigate)
        m_location = url;
}

bool FakeBrowserView::raiseBeforeNavigate(const QString &url, bool mainFrame, NavigationKind kind)
{
    // Starts uncancelled; any handler connected to beforeNavigate may set it through the pointer.
    bool cancel = false;
    emit beforeNavigate(url, mainFrame, kind, &cancel);
    return cancel;
}

BrowserView *FakeBrowserView::raiseNewWindow()
{
    // Stays null unless a handler supplies the view for the new window.
    BrowserView *target = nullptr;
    emit newWindow(&target);
    return target;
}

BrowserView *FakeBrowserView::raiseNewBackgroundPage()
{
    BrowserView *target = nullptr;
    emit newBackgroundPage(&target);
    return target;
}

bool FakeBrowserView::restoreHistory(const QByteArray &state)
{
    m_calls << QStringLiteral("RestoreHistory ") + QString::fromUtf8(state);
    // The call is recorded even for an empty state, which is refused and leaves history as it was.
    if (state.isEmpty())
        return false;
    history = state;
    return true;
}

void FakeBrowserView::raiseTitle(const QString &title)
{
    m_title = title;
    emit titleChange(title);
}

void FakeBrowserView::raiseLoad(const QString &url, const QString &title)
{
    m_busy = true;
    emit downloadBegin();
    // The location changes before navigateComplete while Busy is still true, so handlers see the
    // new address during the load.
    m_location = url;
    emit navigateComplete();
    raiseTitle(title);
    m_busy = false;
    emit downloadComplete();
}
