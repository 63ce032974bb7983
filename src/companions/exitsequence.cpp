/*
 * Runs the program's exit. exit() asks the question unless ClsNotTip is set, and Unload then runs
 * the steps once, in enum order, with every settings write before the unload grouped into one
 * batch. commitData runs the same steps up to the unload when the desktop session ends. m_asking
 * and m_exiting keep a second exit from starting while the question is open or the steps are
 * running.
 */
#include "exitsequence.h"

#include "base/language.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"

ExitSequence::ExitSequence(SettingsStore &settings, const Language &language, Prompter &prompter)
    : m_settings(settings)
    , m_language(language)
    , m_prompter(prompter)
{
}

void ExitSequence::setStep(Step step, std::function<void()> run)
{
    // StoreSettings is built into runSteps, so a function given for it is dropped.
    if (step != Step::StoreSettings)
        m_steps[size_t(step)] = std::move(run);
}

void ExitSequence::setStateSource(std::function<ExitState()> source)
{
    m_stateSource = std::move(source);
}

QString ExitSequence::question(int language)
{
    if (language == Language::English)
        return QStringLiteral("Whether or not exit velaro?");
    if (language == Language::Chinese)
        return QStringLiteral("您确信要退出 ") + VersionInfo::productName()
               + QStringLiteral(" 浏览器吗？");
    return {};
}

bool ExitSequence::QueryUnload()
{
    // Any non-zero ClsNotTip skips the question and counts as Yes.
    if (m_settings.number(ExitSettings::ClsNotTip) != 0)
        return true;
    // The question is modal; an exit asked for meanwhile waits for its answer.
    m_asking = true;
    const bool yes = m_prompter.askYesNo(question(m_language.value()));
    m_asking = false;
    return yes;
}

void ExitSequence::Unload()
{
    // m_exiting is never cleared once set, so a second Unload does nothing.
    if (m_exiting)
        return;
    m_exiting = true;
    runSteps(true);
}

bool ExitSequence::exit()
{
    if (m_asking || m_exiting)
        return false;
    if (!QueryUnload())
        return false;
    Unload();
    return true;
}

bool ExitSequence::commitData(const std::function<bool()> &allowsInteraction)
{
    if (m_exiting)
        return true;
    // With the exit question already open the session cannot wait for its answer: save now.
    const bool ask = !m_asking && m_settings.number(ExitSettings::ClsNotTip) == 0
                     && allowsInteraction && allowsInteraction();
    if (ask && !QueryUnload())
        return false;
    runSteps(false);
    return true;
}

void ExitSequence::runSteps(bool unload)
{
    // Whatever the steps store goes to the settings file in one save, before the unload.
    std::optional<SettingsStore::Batch> batch(m_settings.batch());
    for (size_t k = 0; k < m_steps.size(); ++k) {
        const auto step = Step(k);
        // The batch ends just before the unload step, so the settings are written even when that
        // step is skipped or quits the program.
        if (step == Step::Unload)
            batch.reset();
        if (step == Step::Unload && !unload)
            break;
        if (step == Step::StoreSettings) {
            // Without a state source, nothing is stored for this step.
            if (m_stateSource)
                storeState(m_settings, m_stateSource());
        } else if (m_steps[k]) {
            m_steps[k]();
        }
    }
}

void ExitSequence::storeState(SettingsStore &settings, const ExitState &state)
{
    // One save for all of them: the settings file is rewritten once, whatever its size.
    QList<QPair<QString, QString>> values;
    const auto flag = [&values](const SettingKey<bool> &key, bool on) {
        // Flags are stored as the texts True and False.
        values.append({key.key(), on ? QStringLiteral("True") : QStringLiteral("False")});
    };
    const auto number = [&values](const SettingKey<int> &key, int value) {
        values.append({key.key(), QString::number(value)});
    };
    if (state.barsHidden) {
        using namespace ExitSettings;
        const SettingKey<bool> keys[] = {showtoolbar, showurlbar, showwinbar, showstatusbar};
        for (size_t k = 0; k < 4; ++k)
            flag(keys[k], (*state.barsHidden)[k]);
    }
    if (state.spleft)
        number(ExitSettings::spleft, *state.spleft);
    if (state.dropPosition) {
        number(ExitSettings::DropLeft, state.dropPosition->x());
        number(ExitSettings::DropTop, state.dropPosition->y());
    }
    if (state.collPanel)
        flag(ExitSettings::CollPanel, *state.collPanel);
    if (state.collGeometry) {
        number(ExitSettings::CollTop, state.collGeometry->y());
        number(ExitSettings::CollLeft, state.collGeometry->x());
        number(ExitSettings::CollWidth, state.collGeometry->width());
        number(ExitSettings::CollHeight, state.collGeometry->height());
    }
    if (state.browBar) {
        // Values outside 1 to 5 are stored as 0, so 7 becomes 0.
        const bool bar = *state.browBar >= 1 && *state.browBar <= 5;
        number(ExitSettings::BrowBar, bar ? *state.browBar : 0);
    }
    // An ExitState with every value absent writes nothing.
    if (!values.isEmpty())
        settings.setTexts(values);
}
