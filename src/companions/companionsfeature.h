#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>

#include <memory>
#include <span>

class ActionRegistry;
class CollectText;
class ExitSequence;
class FrmDl;
class Language;
class LoadActivity;
class PageSet;
class Prompter;
class SessionEnd;
class SettingsStore;

// The desktop companions: the drop zone with its tray icon (View > Drop Zone), the collected text,
// and the program's exit (File > Exit, the drop zone's close, the end of the desktop session).
class CompanionsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    CompanionsFeature(SettingsStore &settings, const Language &language, Prompter &prompter,
                      PageSet &pages,
                      const QString &appPath, QObject *parent = nullptr);
    ~CompanionsFeature() override;

    static std::span<const Action::Row> rows();

    FrmDl &dropZone() const { return *m_dropZone; }
    CollectText &collected() const { return *m_collect; }
    ExitSequence &exitSequence() const { return *m_exit; }

    void bind(ActionRegistry &actions) override;
    void load() override;
    // The tray icon comes first; the drop zone shows when View > Drop Zone is checked.
    void startup(const StatusLine &status) override;

    // Asks the exit question and, on Yes, ends the program.
    void exit();

private:
    SettingsStore &m_settings;
    std::unique_ptr<CollectText> m_collect;
    std::unique_ptr<FrmDl> m_dropZone;
    std::unique_ptr<LoadActivity> m_loadActivity;
    std::unique_ptr<ExitSequence> m_exit;
    std::unique_ptr<SessionEnd> m_sessionEnd;
    ActionRegistry *m_actions = nullptr;
};
