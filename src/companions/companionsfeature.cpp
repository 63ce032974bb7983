#include "companions/companionsfeature.h"

#include "base/actionregistry.h"
#include "base/settingsstore.h"
#include "companions/collecttext.h"
#include "companions/droprules.h"
#include "companions/exitsequence.h"
#include "companions/frmdl.h"
#include "companions/loadactivity.h"
#include "platform/filenames.h"
#include "platform/sessionend.h"

#include <QAction>

namespace {

using Action::Kind;

const Action::Row Rows[] = {
    {.name = "viewdrop", .parent = "ViewMnu", .order = 430, .kind = Kind::Check, .english = "&Drop Zone\u3000\u3000\u3000Ctrl+Y", .chinese = "悬浮窗(&D)\u3000\u3000\u3000\u3000Ctrl+Y"},
    {.parent = "FileMnu", .order = 850, .kind = Kind::Separator},
    {.name = "exitmnu", .parent = "FileMnu", .order = 900, .english = "E&xit", .chinese = "退出(&X)", .key = "Ctrl+Q"},
};

} // namespace

CompanionsFeature::CompanionsFeature(SettingsStore &settings, const Language &language,
                                     Prompter &prompter, PageSet &pages, const QString &appPath,
                                     QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_collect(std::make_unique<CollectText>(existingPathAnyCase(appPath, QStringLiteral("coll.txt"))))
    , m_dropZone(std::make_unique<FrmDl>(settings))
    , m_loadActivity(std::make_unique<LoadActivity>(pages))
    , m_exit(std::make_unique<ExitSequence>(settings, language, prompter))
{
    m_collect->load();
    CollectText *collect = m_collect.get();
    PageSet *pageSet = &pages;
    m_dropZone->setDropHandler([pageSet, collect](const DropData &data) {
        DropRules::AcceptDrop(data, *pageSet, [collect](const QString &piece) {
            collect->collect(piece);
        });
    });
    connect(m_loadActivity.get(), &LoadActivity::busyChanged, m_dropZone.get(), &FrmDl::setBusy);
    connect(m_dropZone.get(), &FrmDl::exitRequested, this, &CompanionsFeature::exit);
    m_exit->setStep(ExitSequence::Step::SaveCollected, [collect] { collect->save(); });
    // Logging out asks the exit question when the session lets us, and saves in any case.
    ExitSequence *exit = m_exit.get();
    m_sessionEnd = std::make_unique<SessionEnd>(
        [exit](const SessionEnd::AllowsInteraction &allows) { return exit->commitData(allows); },
        [exit] { exit->Unload(); });
}

CompanionsFeature::~CompanionsFeature()
{
    m_sessionEnd.reset();
    m_dropZone.reset();
}

std::span<const Action::Row> CompanionsFeature::rows()
{
    return Rows;
}

void CompanionsFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    actions.onToggled("viewdrop", [this](bool shown) { m_dropZone->viewdrop(shown); });
    actions.on("exitmnu", [this] { exit(); });
}

void CompanionsFeature::load()
{
    m_actions->setChecked("viewdrop", m_settings.flag(FrmDl::DropZone));
}

void CompanionsFeature::startup(const StatusLine &)
{
    m_dropZone->AddIconToTray();
    m_dropZone->setVisible(m_actions->action(QStringLiteral("viewdrop"))->isChecked());
}

void CompanionsFeature::exit()
{
    m_exit->exit();
}
