#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>

#include <memory>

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
    explicit FilterFeature(const Ground &ground, QObject *parent = nullptr);
    ~FilterFeature() override;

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
    PageEvents &m_events;
    AddressServices &m_address;
    std::unique_ptr<PageCommands> m_commands;
    QWidget *m_dialogParent;
    UrlFilter *m_filter;
    ActionRegistry *m_actions = nullptr;
};
