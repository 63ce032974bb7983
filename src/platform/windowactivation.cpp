/*
 * Raises and activates the first visible top-level window whose upper-cased title contains the
 * upper-cased text, so "edit" matches a window titled "Editor - Notes".
 */
#include "windowactivation.h"

#include <QApplication>
#include <QWidget>

bool ActivateByTitle(const QString &text)
{
    const QString wanted = text.toUpper();
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->windowTitle().toUpper().contains(wanted)) {
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    return false;
}
