/*
 * Puts the user's tools into two menus and runs them. bind keeps the registry, looks up the
 * toolbar's tools button and hooks the customise item to showDialog; load, and each saved() from
 * the editor, calls reload, which deletes the old tool items, rereads the file and inserts one
 * item per tool in the expanded-tools submenu and in the button's drop-down. Each item runs its
 * own copy of its tool through ToolLauncher, and web addresses open in a new page.
 */
#include "tools/toolsfeature.h"

#include "toolbar/toolbarcommands.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "base/menuorder.h"
#include "base/prompter.h"
#include "pages/pageset.h"
#include "platform/filenames.h"
#include "tools/toolseditor.h"
#include "tools/toolicons.h"
#include "tools/toollauncher.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace {

using Action::Kind;

// The submenu under ToolMnu and its first item, the customise command; reload names the tool items
// from softlist(2) on, after it.
const Action::Row Rows[] = {
    {.name = "toolstools", .parent = "ToolMnu", .kind = Kind::SubMenu, .english = "Expanded &Tools", .chinese = "用户自定制工具(&T)"},
    {.name = "softlist(0)", .parent = "toolstools", .english = "Tools &Custom...", .chinese = "工具定制..."},
};

// A menu shows "&" as an access-key mark unless it is doubled.
QString menuText(const QString &name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

ToolsFeature::Inputs ToolsFeature::Inputs::from(const Ground &ground)
{
    return Inputs{ground.language, ground.prompter, ground.fileDialogs, ground.shell,
                  ground.pages,    ground.appPath,  ground.dialogParent};
}

ToolsFeature::ToolsFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
{
}

ToolsFeature::~ToolsFeature()
{
    // The QPointer is null for any item a menu has already deleted, and deleting null does
    // nothing.
    for (const QPointer<QAction> &item : std::as_const(m_items))
        delete item.data();
    delete m_dialog;
}

std::span<const Action::Row> ToolsFeature::rows()
{
    return Rows;
}

QString ToolsFeature::listPath() const
{
    return existingPathAnyCase(m_in.appPath, SoftList::FileName);
}

ToolsEditor *ToolsFeature::dialog() const
{
    return m_dialog;
}

void ToolsFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    m_toolsButton = actions.command(ToolbarCommands::ToolsButton);
    // Only the customise command is bound here; the tool items are connected one by one as reload
    // makes them.
    actions.on("softlist(0)", [this] { showDialog(); });
}

void ToolsFeature::load()
{
    reload();
}

QAction *ToolsFeature::makeItem(QObject *parent, const QString &name, const QString &text,
                                const SoftList::Tool &tool)
{
    auto *item = new QAction(text, parent);
    item->setObjectName(name);
    item->setData(tool.path);
    item->setIcon(ToolIcons::iconFor(tool.path));
    // The item keeps the tool it runs, whatever the list holds by then.
    connect(item, &QAction::triggered, this, [this, tool] { run(tool); });
    m_items.append(item);
    return item;
}

void ToolsFeature::reload()
{
    for (const QPointer<QAction> &item : std::as_const(m_items))
        delete item.data();
    m_items.clear();
    m_tools = SoftList::read(listPath());
    // Before bind there is no registry, so only m_tools is refreshed and the menus are built on a
    // later reload.
    if (!m_actions)
        return;

    QAction *submenu = m_actions->action(QStringLiteral("toolstools"));
    QMenu *toolsMenu = submenu ? submenu->menu() : nullptr;
    QAction *button = m_toolsButton.action();
    QMenu *dropDown = button ? button->menu() : nullptr;
    // Both menus keep the tools in their place, whatever follows it.
    QAction *menuEnd = MenuOrder::placeEnd(toolsMenu, MenuOrder::ToolsList);
    // Each tool goes in before the end action placeEnd returns; QMenu::insertAction appends when
    // that action is null.
    QAction *dropDownEnd = MenuOrder::placeEnd(dropDown, MenuOrder::ToolsList);
    for (int i = 0; i < m_tools.size(); ++i) {
        const SoftList::Tool &tool = m_tools.at(i);
        if (toolsMenu) {
            toolsMenu->insertAction(menuEnd,
                                    makeItem(toolsMenu, QStringLiteral("softlist(%1)").arg(i + 2),
                                             menuText(tool.name), tool));
        }
        if (dropDown) {
            // The drop-down numbers its items from 1 with an access key: a third tool named Notes
            // shows as "&3.Notes" with object name soft2.
            dropDown->insertAction(dropDownEnd,
                                   makeItem(dropDown, QStringLiteral("soft%1").arg(i),
                                            QStringLiteral("&%1.").arg(i + 1) + menuText(tool.name),
                                            tool));
        }
    }
}

void ToolsFeature::openPage(const QUrl &url)
{
    // Opens the address's text in a new page of the page set.
    m_in.pages.gotopage(PageSet::NewPage, url.toString());
}

void ToolsFeature::run(const SoftList::Tool &tool)
{
    auto open = [this](const QUrl &url) { openPage(url); };
    if (!ToolLauncher::run(tool.path, m_in.runner, open)) {
        m_in.prompter.inform(
            ToolLauncher::failedMessage(m_in.language.value(), tool.name, tool.path),
            Prompter::Icon::Warning);
    }
}

void ToolsFeature::showDialog()
{
    // A visible editor is brought forward instead of a second one being opened.
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // One that was closed may still wait for its deletion.
    delete m_dialog;
    m_dialog = new ToolsEditor({listPath(), m_in.language.value(), m_in.prompter, m_in.dialogs,
                              m_in.runner, [this](const QUrl &url) { openPage(url); }},
                             m_in.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Only a successful OK emits saved, so cancelling leaves both menus as they were.
    connect(m_dialog, &ToolsEditor::saved, this, &ToolsFeature::reload);
    m_dialog->show();
}
