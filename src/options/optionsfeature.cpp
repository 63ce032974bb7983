/*
 * Provides the options actions, a Tools menu entry and a tray entry that triggers it, and opens
 * the options dialog for tooloption. bind has to run before the dialog opens so that the filter
 * editor command is set. The dialog is held in a QPointer, deletes itself on close, and only one
 * is shown at a time.
 */
#include "options/optionsfeature.h"

#include "filter/filtercommands.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "options/optionsdialog.h"
#include "options/optionvalues.h"
#include "address/addressservices.h"

#include <QAction>
#include <QWidget>

namespace {

using Action::Kind;

const Action::Row Rows[] = {
    {.name = "tooloption", .parent = "ToolMnu", .english = "&Velaro Option...", .chinese = "Velaro 选项(&Q)..."},
    {.owner = Action::Owner::TrayMenu, .name = "setup", .english = "Option...", .chinese = "Velaro选项...", .triggers = "tooloption"},
};

} // namespace

OptionsFeature::Inputs OptionsFeature::Inputs::from(const Ground &ground)
{
    // The clear hook keeps a pointer to ground.address, which therefore has to outlive this
    // feature.
    return Inputs{ground.settings, ground.language, ground.prompter, ground.appPath,
                  ground.dialogParent,
                  [address = &ground.address] { address->clearAddressRecords(); }};
}

OptionsFeature::OptionsFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
{
}

OptionsFeature::~OptionsFeature()
{
    // An open dialog is deleted with the feature; the QPointer is null once the dialog has deleted
    // itself.
    delete m_dialog;
}

std::span<const Action::Row> OptionsFeature::rows()
{
    return Rows;
}

OptionsDialog *OptionsFeature::dialog() const
{
    return m_dialog;
}

void OptionsFeature::bind(ActionRegistry &actions)
{
    m_editFilterList = actions.command(FilterCommands::EditList);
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
    // The command is copied into the hook so that the dialog's button does not reach back into
    // this feature.
    const Command editFilterList = m_editFilterList;
    OptionsDialog::Hooks hooks{m_in.clearAddressRecords,
                               [editFilterList] { editFilterList.trigger(); }};
    QWidget *window = m_in.window;
    // Without a visible, unminimized window, for example from the tray entry while the window is
    // hidden, the dialog is top level and not modal.
    const bool owned = window && window->isVisible() && !window->isMinimized();
    m_dialog = new OptionsDialog(m_in.settings, m_in.prompter, m_in.appPath, std::move(hooks),
                             owned ? window : nullptr);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (owned)
        m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->show();
}
