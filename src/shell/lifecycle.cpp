/*
 * Runs the program's exit. The exit question goes through the prompter unless ClsNotTip is set.
 * runSteps calls the shell's registered steps in Step order and does StoreSettings and SaveFiles
 * itself over the areas. m_asking marks an open question and m_exiting a started unload. exit
 * refuses while either holds, and commitData saves without asking while a question is open.
 */
#include "shell/lifecycle.h"

#include "base/feature.h"
#include "base/language.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "window/windowsettings.h"

#include <optional>

Lifecycle::Lifecycle(SettingsStore &settings, const Language &language, Prompter &prompter)
    : m_settings(settings)
    , m_language(language)
    , m_prompter(prompter)
{
}

void Lifecycle::setStep(Step step, std::function<void()> run)
{
    // The two area steps are run by runSteps itself, so any function given for them is dropped.
    if (step != Step::StoreSettings && step != Step::SaveFiles)
        m_steps[size_t(step)] = std::move(run);
}

void Lifecycle::setAreas(std::vector<Feature *> areas)
{
    m_areas = std::move(areas);
}

QString Lifecycle::question(int language)
{
    if (language == Language::English)
        return QStringLiteral("Whether or not exit velaro?");
    if (language == Language::Chinese)
        return QStringLiteral("您确信要退出 ") + VersionInfo::productName()
               + QStringLiteral(" 浏览器吗？");
    return {};
}

bool Lifecycle::questionWaived() const
{
    return m_settings.number(WindowSettings::ClsNotTip) != 0;
}

bool Lifecycle::QueryUnload()
{
    if (questionWaived())
        return true;
    // The question is modal; an exit asked for meanwhile waits for its answer.
    m_asking = true;
    const bool yes = m_prompter.askYesNo(question(m_language.value()));
    m_asking = false;
    return yes;
}

void Lifecycle::Unload()
{
    if (m_exiting)
        return;
    m_exiting = true;
    runSteps(true);
}

bool Lifecycle::exit()
{
    if (m_asking || m_exiting)
        return false;
    if (!QueryUnload())
        return false;
    Unload();
    return true;
}

bool Lifecycle::commitData(const std::function<bool()> &allowsInteraction)
{
    // Once the unload has started, its own steps save everything, so the session may end.
    if (m_exiting)
        return true;
    // With the exit question already open the session cannot wait for its answer: save now.
    const bool ask = !m_asking && !questionWaived() && allowsInteraction && allowsInteraction();
    if (ask && !QueryUnload())
        return false;
    runSteps(false);
    return true;
}

void Lifecycle::runSteps(bool unload)
{
    // Whatever the steps store goes to the settings file in one save, before the unload.
    std::optional<SettingsStore::Batch> batch(m_settings.batch());
    // Step values index m_steps, so k counts through the steps in declaration order.
    for (size_t k = 0; k < m_steps.size(); ++k) {
        const auto step = Step(k);
        // Closing the batch here writes what the earlier steps stored before Unload runs.
        // commitData (unload false) still closes it and then stops, so it runs only the steps up
        // to SavePlacement.
        if (step == Step::Unload)
            batch.reset();
        if (step == Step::Unload && !unload)
            break;
        if (step == Step::StoreSettings) {
            for (const Feature *area : m_areas)
                area->saveState(m_settings);
        } else if (step == Step::SaveFiles) {
            for (Feature *area : m_areas)
                area->saveFiles();
        } else if (m_steps[k]) {
            m_steps[k]();
        }
    }
}
