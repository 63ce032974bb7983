/*
 * Builds one QAction for each named, non-separator row of the action table, keyed by owner and
 * name, then makes each repeating row trigger its target by name. on and onToggled bind handlers
 * by name and record the action as bound. command records each name that is asked for.
 * unboundNames and unservedCommands check the table and those requests against the bound set. A
 * lookup by name alone prefers the menu bar's action, then the first row of that name in table
 * order.
 */
#include "base/actionregistry.h"

#include "base/language.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace {

// An owner of value 2 and the name "copy" give "2/copy", so equal names under different owners
// stay apart.
QString keyOf(Action::Owner owner, const QString &name)
{
    return QString::number(int(owner)) + QLatin1Char('/') + name;
}

bool checkable(Action::Kind kind)
{
    return kind == Action::Kind::Check || kind == Action::Kind::CheckButton;
}

// A caption that carries its key's text aligns it with ideographic spaces; the menu must not
// show the key a second time.
bool captionShowsKey(const Action::Row &row)
{
    // Either language's caption counts, because a shortcut is set once for both languages.
    return QString::fromUtf8(row.chinese).contains(QChar(0x3000))
        || QString::fromUtf8(row.english).contains(QChar(0x3000));
}

} // namespace

ActionRegistry::ActionRegistry(const ActionTable &table, QObject *parent)
    : QObject(parent)
    , m_table(table)
{
    for (const Action::Row *row : table.rows()) {
        // A row without a name gets no action, so action() and retranslate pass it by.
        if (row->kind == Action::Kind::Separator || !*row->name)
            continue;
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(row->name));
        action->setCheckable(checkable(row->kind));
        // A row whose caption shows its key gets no shortcut at all, so the key neither appears
        // twice nor triggers the action.
        if (*row->key && !captionShowsKey(*row))
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row->key)));
        action->setVisible(!row->hidden);
        if (*row->icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(row->icon))));
        // A later row with the same owner and name replaces the earlier entry, and the earlier
        // action stays a child of the registry.
        m_actions.insert(keyOf(row->owner, action->objectName()), action);
    }
    // A repeated command triggers the original, so its handler is bound once.
    for (const Action::Row *row : table.rows()) {
        if (!*row->triggers)
            continue;
        // The repeat is found under the row's own owner. The target is looked up by name only when
        // the repeat fires, so it is taken from the menu bar first.
        QAction *repeat = action(row->owner, QString::fromLatin1(row->name));
        const QString target = QString::fromLatin1(row->triggers);
        if (repeat)
            connect(repeat, &QAction::triggered, this, [this, target] { trigger(target); });
    }
    // Captions start in Chinese until the owner calls retranslate.
    retranslate(Language::Chinese);
}

ActionRegistry::~ActionRegistry() = default;

QAction *ActionRegistry::action(Action::Owner owner, const QString &name) const
{
    return m_actions.value(keyOf(owner, name));
}

QAction *ActionRegistry::action(const QString &name) const
{
    if (QAction *item = action(Action::Owner::MenuBar, name))
        return item;
    // The first row with this name decides the owner. If that row has no action, null comes back
    // even when a later owner has one.
    for (const Action::Row *row : m_table.rows()) {
        if (QLatin1String(row->name) == name)
            return action(row->owner, name);
    }
    return nullptr;
}

void ActionRegistry::on(const char *name, std::function<void()> handler)
{
    if (QAction *item = action(QString::fromLatin1(name))) {
        // The lambda drops the checked flag of triggered, so a plain handler also fits a checkable
        // action.
        connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
        // Recorded for the two reports. Binding twice connects twice but adds a single set entry.
        m_bound.insert(item);
    }
}

void ActionRegistry::onToggled(const char *name, std::function<void(bool)> handler)
{
    if (QAction *item = action(QString::fromLatin1(name))) {
        // triggered passes the action's new checked state straight to the handler.
        connect(item, &QAction::triggered, this, std::move(handler));
        m_bound.insert(item);
    }
}

bool ActionRegistry::trigger(const QString &name)
{
    QAction *item = action(name);
    // A disabled action also gives false and does not run.
    if (!item || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

Command ActionRegistry::command(const char *name)
{
    const QString key = QString::fromLatin1(name);
    // Each name is recorded once, in the order it was first asked for.
    if (!m_requested.contains(key))
        m_requested << key;
    // Wraps the action found now; with none, its trigger returns false.
    return Command(action(key));
}

bool Command::trigger() const
{
    if (!m_action || !m_action->isEnabled())
        return false;
    m_action->trigger();
    return true;
}

void ActionRegistry::setChecked(const char *name, bool checked)
{
    if (QAction *item = action(QString::fromLatin1(name)))
        item->setChecked(checked);
    for (const Action::Row *row : m_table.rows()) {
        // Only rows that repeat exactly this name and are checkable follow the state. A row with
        // an empty triggers never matches a non-empty name.
        if (qstrcmp(row->triggers, name) == 0 && checkable(row->kind)) {
            if (QAction *repeat = action(row->owner, QString::fromLatin1(row->name)))
                repeat->setChecked(checked);
        }
    }
}

QStringList ActionRegistry::unboundNames() const
{
    QStringList names;
    for (const Action::Row *row : m_table.rows()) {
        if (row->kind == Action::Kind::Separator || row->kind == Action::Kind::SubMenu)
            continue;
        // A repeating row counts as bound when its target is. A missing target gives a null
        // action, which is never in m_bound, so the row is reported.
        const QString target = QString::fromLatin1(*row->triggers ? row->triggers : row->name);
        if (!m_bound.contains(action(target)))
            names << Action::ownerName(row->owner) + QLatin1Char('/') + QLatin1String(row->name);
    }
    return names;
}

QStringList ActionRegistry::unservedCommands() const
{
    QStringList names;
    for (const QString &name : m_requested) {
        const Action::Row *row = nullptr;
        // The first row of that name under any owner decides.
        for (const Action::Row *candidate : m_table.rows()) {
            if (QLatin1String(candidate->name) == name) {
                row = candidate;
                break;
            }
        }
        // A row that repeats another is served by that one's handler.
        const QString target = row && *row->triggers ? QString::fromLatin1(row->triggers) : name;
        // A name with no row is reported even when some action of that name has a handler.
        if (!row || !m_bound.contains(action(target)))
            names << name;
    }
    return names;
}

void ActionRegistry::retranslate(int language)
{
    for (const Action::Row *row : m_table.rows()) {
        QAction *item = action(row->owner, QString::fromLatin1(row->name));
        if (!item)
            continue;
        item->setText(Language::pick(language, row->english, row->chinese));
        // A row with no tip in either language leaves the tooltip as it was.
        if (*row->tipEnglish || *row->tipChinese)
            item->setToolTip(Language::pick(language, row->tipEnglish, row->tipChinese));
    }
}
