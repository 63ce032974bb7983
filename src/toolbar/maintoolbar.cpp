/*
 * Builds the main toolbar from the registry's layout, one entry in m_positions per 1-based layout
 * position. A position is a separator, the registry's action for that key, or a disabled
 * placeholder when the row or the action is missing. Each action follows the enabled state of the
 * command its row triggers. Drop-down rows get a menu filled from the table's child rows, while
 * back and forward get an empty menu here. applyCustom and applyText later index m_positions by
 * the same positions.
 */
#include "toolbar/maintoolbar.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "base/menuorder.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using Action::Kind;
using Action::Owner;

namespace {

// The desktop theme's picture where one is installed, else our own.
const char *themeName(const QString &key)
{
    // Maps toolbar keys to icon theme names.
    static const struct
    {
        const char *key;
        const char *theme;
    } Names[] = {
        {"back", "go-previous"},          {"forward", "go-next"},
        {"stop", "process-stop"},         {"refresh", "view-refresh"},
        {"home", "go-home"},              {"new", "document-new"},
        {"search", "edit-find"},          {"fav", "bookmark-new"},
        {"mail", "mail-message-new"},     {"favie", "emblem-favorite"},
        {"hist", "document-open-recent"}, {"fullscr", "view-fullscreen"},
        {"print", "document-print"},      {"iplist", "network-wired"},
        {"tran", "accessories-dictionary"}, {"tools", "applications-utilities"},
        {"option", "preferences-system"},
    };
    for (const auto &name : Names) {
        if (key == QLatin1String(name.key))
            return name.theme;
    }
    // An empty name means no theme picture; addRow tests its first character.
    return "";
}

} // namespace

MainToolbar::MainToolbar(ActionRegistry &actions, QWidget *parent)
    : QToolBar(parent)
    , m_actions(actions)
    , m_layout(actions.table())
{
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    // m_positions is indexed by position minus one.
    for (int position = 1; position <= m_layout.count(); ++position) {
        m_positions << (m_layout.isSeparator(position) ? addSeparator()
                                                       : addRow(m_layout.keyAt(position)));
    }
}

QAction *MainToolbar::addRow(const QString &key)
{
    const Action::Row *row = m_actions.table().find(Owner::MainToolbar, key);
    QAction *action = m_actions.action(Owner::MainToolbar, key);
    // A position needs both a table row and a registered action; otherwise it gets a placeholder.
    if (!row || !action) {
        // A table without the row still keeps the position.
        action = new QAction(key, this);
        action->setEnabled(false);
        addAction(action);
        return action;
    }
    if (const char *theme = themeName(key); *theme)
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(theme), action->icon()));
    follow(action, row->triggers);
    // Back and forward get their menus of the page's history, filled each time they open.
    const bool history = key == QLatin1String("back") || key == QLatin1String("forward");
    const bool dropDown = row->kind == Kind::DropDownButton || history;
    if (dropDown) {
        auto *menu = new QMenu(this);
        menu->setObjectName(key);
        if (!history)
            fillMenu(menu, key);
        action->setMenu(menu);
    }
    addAction(action);
    if (dropDown) {
        // The button exists only after addAction. MenuButtonPopup keeps a click for the action and
        // the arrow for the menu.
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return action;
}

void MainToolbar::fillMenu(QMenu *menu, const QString &parent)
{
    // Place rows mark named spots instead of adding items; separators and items are reported to
    // marks as they are added.
    MenuOrder::PlaceMarks marks(menu);
    for (const Action::Row *row : m_actions.table().children(Owner::MainToolbar, parent)) {
        if (row->kind == Kind::Place) {
            marks.place(row->name);
            continue;
        }
        if (row->kind == Kind::Separator) {
            marks.added(menu->addSeparator());
            continue;
        }
        QAction *item = m_actions.action(Owner::MainToolbar, QString::fromLatin1(row->name));
        // Rows with no registered action are skipped here, unlike toolbar positions, which get
        // placeholders.
        if (!item)
            continue;
        follow(item, row->triggers);
        menu->addAction(item);
        marks.added(item);
    }
}

void MainToolbar::follow(QAction *action, const char *command)
{
    // An empty command name leaves the action as it is.
    if (!*command)
        return;
    QAction *target = m_actions.action(QString::fromLatin1(command));
    if (!target) {
        action->setEnabled(false);
        return;
    }
    action->setEnabled(target->isEnabled());
    // The action is the receiver, so the link ends when either action is destroyed.
    connect(target, &QAction::enabledChanged, action, &QAction::setEnabled);
    // A pressed button shows the state of its command, also when the command refused.
    if (action->isCheckable()) {
        // After a click, the checked state is copied from the command.
        connect(action, &QAction::triggered, action,
                [action, target] { action->setChecked(target->isChecked()); });
    }
}

QAction *MainToolbar::positionAction(int position) const
{
    // value gives nullptr for position 0 or past the end.
    return m_positions.value(position - 1);
}

QMenu *MainToolbar::dropDown(const QString &key) const
{
    for (QAction *action : m_positions) {
        // Matches the action's object name; the first match wins, and its menu is null when it has
        // none.
        if (action->objectName() == key)
            return action->menu();
    }
    return nullptr;
}

QString MainToolbar::captionEntry(int position, int language) const
{
    // Separators give the separator mark, and a key with no row gives the key itself.
    if (m_layout.isSeparator(position))
        return ToolbarRules::SeparatorMark;
    const Action::Row *row = m_actions.table().find(Owner::MainToolbar, m_layout.keyAt(position));
    if (!row)
        return m_layout.keyAt(position);
    return Language::pick(language, row->english, row->chinese);
}

void MainToolbar::applyCustom(const QString &custom)
{
    // isHidden decides each 1-based position from the custom string; separators are hidden the
    // same way.
    for (int position = 1; position <= m_layout.count(); ++position)
        m_positions[position - 1]->setVisible(!ToolbarRules::isHidden(custom, position));
}

void MainToolbar::applyText(ToolbarRules::TextPlace place, int language)
{
    using ToolbarRules::TextPlace;
    const bool right = place == TextPlace::Right;
    for (int position = 1; position <= m_layout.count(); ++position) {
        if (m_layout.isSeparator(position))
            continue;
        // Language values other than 0 and 1 show the Chinese captions, without blanks.
        const QString shown = ToolbarRules::shownCaption(captionEntry(position, language),
                                                         language, right);
        m_positions[position - 1]->setIconText(shown);
    }
    // Each of the three text places maps to one Qt tool button style.
    switch (place) {
    case TextPlace::Under:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case TextPlace::Right:
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    case TextPlace::None:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    }
}
