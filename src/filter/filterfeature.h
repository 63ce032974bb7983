#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>

#include <span>

class ActionRegistry;
class Language;
class PageCommands;
class PageSet;
class Prompter;
class QWidget;
class SettingsStore;
class UrlFilter;

// The URL filter's commands: the switch, F9 (also the tab menu's item), which adds the current
// page to the list after asking and closes it, and the list editor. Its start-up reads the list.
class FilterFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    FilterFeature(SettingsStore &settings, Language &language, Prompter &prompter, PageSet &pages,
                  PageCommands &commands, const QString &appPath, QWidget *dialogParent,
                  QObject *parent = nullptr);

    static std::span<const Action::Row> rows();
    UrlFilter &filter() const { return *m_filter; }

    void bind(ActionRegistry &actions) override;
    void load() override;
    void startup(const StatusLine &status) override;

    void addCurrentPage();
    // The list editor, modal over the window.
    void editList();

private:
    SettingsStore &m_settings;
    Language &m_language;
    Prompter &m_prompter;
    PageSet &m_pages;
    PageCommands &m_commands;
    QWidget *m_dialogParent;
    UrlFilter *m_filter;
    ActionRegistry *m_actions = nullptr;
};
