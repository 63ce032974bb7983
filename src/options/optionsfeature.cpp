#include "options/optionsfeature.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "options/optionfrm.h"
#include "options/optionvalues.h"
#include "pages/pageset.h"
#include "window/windowbands.h"

#include <QAction>
#include <QWidget>

namespace {

using Action::Kind;

const Action::Row Rows[] = {
    {.parent = "ToolMnu", .order = 590, .kind = Kind::Separator},
    {.name = "tooloption", .parent = "ToolMnu", .order = 600, .english = "&Velaro Option...", .chinese = "Velaro 选项(&Q)..."},
    {.owner = Action::Owner::TrayMenu, .name = "setup", .order = 90, .english = "Option...", .chinese = "Velaro选项...", .triggers = "tooloption"},
};

} // namespace

OptionsFeature::OptionsFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
{
}

OptionsFeature::~OptionsFeature()
{
    delete m_dialog;
}

std::span<const Action::Row> OptionsFeature::rows()
{
    return Rows;
}

OptionFrm *OptionsFeature::dialog() const
{
    return m_dialog;
}

void OptionsFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    actions.on("tooloption", [this] { showOptions(); });
}

void OptionsFeature::showOptions()
{
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // One that was closed may still wait for its deletion.
    delete m_dialog;
    ActionRegistry *actions = m_actions;
    OptionFrm::Hooks hooks{m_in.clearAddressRecords, [actions] {
                               if (actions)
                                   actions->trigger(QStringLiteral("tooleditblank"));
                           }};
    QWidget *window = m_in.window;
    const bool owned = window && window->isVisible() && !window->isMinimized();
    m_dialog = new OptionFrm(m_in.settings, m_in.prompter, m_in.appPath, std::move(hooks),
                             owned ? window : nullptr);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (owned)
        m_dialog->setWindowModality(Qt::ApplicationModal);
    connect(m_dialog, &OptionFrm::saved, this, &OptionsFeature::apply);
    m_dialog->show();
}

void OptionsFeature::setSwitch(const char *command, bool on)
{
    if (!m_actions)
        return;
    QAction *action = m_actions->action(QString::fromLatin1(command));
    if (action && action->isCheckable() && action->isChecked() != on)
        m_actions->trigger(QString::fromLatin1(command));
}

void OptionsFeature::apply(const OptionValues &values)
{
    m_in.pages.setPageLimit(values.PageLimit, values.pageCount());
    if (values.softlang == Language::English || values.softlang == Language::Chinese)
        m_in.language.set(values.softlang);
    // Each announces the change, and the window lays out its tab row with the stored width.
    m_in.bands.setFlatTabs(values.TabStyle);
    m_in.bands.setTabsAtBottom(values.TabPosBottom);
    setSwitch("tool3721", values.ChnUrl);
    setSwitch("toolblankused", values.BlackUrl);
    setSwitch("ToolNew", values.NavNew);
    setSwitch("favCol", values.FavMnuCol);
    // Text on the right is always shown, so its check mark stays on.
    setSwitch("ViewTextRight", values.TextRight);
    setSwitch("ViewShowText", values.ToolShowText || values.TextRight);
}
