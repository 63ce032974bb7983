/*
 * An application-wide event filter that catches key presses meant for one window. Keys mapped in
 * the key table are sent to the action registry, and right presses on the registered bar objects
 * open the bars menu. The key table is a member built once from the registry's table, so later
 * changes to that table are not seen.
 */
#include "shell/windowkeys.h"

#include "base/actionregistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

WindowKeys::WindowKeys(QWidget *window, ActionRegistry &actions, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_actions(actions)
    , m_keys(actions.table())
{
    // Installed on the application so keys reach the filter before the focused widget, page views
    // included; the destructor removes it.
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    qApp->removeEventFilter(this);
}

void WindowKeys::setBarsMenu(QMenu *menu, const QList<QObject *> &sources)
{
    m_barsMenu = menu;
    m_barsMenuSources = sources;
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Accepting ShortcutOverride keeps a QShortcut from taking the key, which then comes back as a
    // KeyPress. The action runs only on that KeyPress, so it fires once per press.
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys for other top-level windows pass through untouched.
        if (!widget || widget->window() != m_window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString action = m_keys.actionFor(key->key(), key->modifiers());
        if (action.isEmpty())
            return false;
        // Claims the key so that neither a page nor a shortcut takes it first.
        event->accept();
        if (type == QEvent::KeyPress)
            m_actions.trigger(action);
        return true;
    }
    // Nothing happens until setBarsMenu has given a menu.
    if (type == QEvent::MouseButtonPress && m_barsMenu
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
        && m_barsMenuSources.contains(watched)) {
        m_barsMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    return false;
}
