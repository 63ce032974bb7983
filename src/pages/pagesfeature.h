#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "pages/pagecommands.h"

#include <QObject>

#include <span>

class ActionRegistry;
class Language;
class PageSet;
class Prompter;
class SettingsStore;

// The page commands as the user reaches them: the File and View menus' page items, the new-page
// switches of the Tools menu, the tab menu and the window bar.
class PagesFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    PagesFeature(PageSet &pages, Prompter &prompter, Language &language, SettingsStore &settings,
                 QObject *parent = nullptr);

    static std::span<const Action::Row> rows();
    PageCommands &commands() { return m_commands; }

    void bind(ActionRegistry &actions) override;
    // The page limit and always activate new window, from the settings.
    void load() override;

private:
    void showAlwaysActivate(bool on);

    PageSet &m_pages;
    Language &m_language;
    SettingsStore &m_settings;
    PageCommands m_commands;
    ActionRegistry *m_actions = nullptr;
};
