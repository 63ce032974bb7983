#pragma once

#include "shell/keytable.h"

#include <QList>
#include <QObject>

class ActionRegistry;
class QMenu;
class QWidget;

// Sees the keys of one window before any page or control does: a key of the key table, built
// from the rows of the window's actions, is claimed and triggers its action. A right press on one of the bars offers the bars menu.
class WindowKeys final : public QObject
{
    Q_OBJECT
public:
    WindowKeys(QWidget *window, ActionRegistry &actions, QObject *parent = nullptr);
    ~WindowKeys() override;

    void setBarsMenu(QMenu *menu, const QList<QObject *> &sources);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    ActionRegistry &m_actions;
    const KeyTable m_keys;
    QMenu *m_barsMenu = nullptr;
    QList<QObject *> m_barsMenuSources;
};
