#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "pages/pagecommands.h"
#include "pages/pagerest.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <span>

class ActionRegistry;
class Language;
class PageSet;
class Prompter;
class SettingsStore;

// The page commands as the user reaches them: the File and View menus' page items, the new-page
// switches of the Tools menu, the Window menu's closed pages, the tab menu and the window bar.
class PagesFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    explicit PagesFeature(const Ground &ground, QObject *parent = nullptr);
    ~PagesFeature() override;

    // The closed pages the Window menu lists; the list keeps more for the reopen key.
    static constexpr int MenuPages = 10;
    static constexpr int SaveDelayMs = 200;

    static std::span<const Action::Row> rows();
    PageCommands &commands() { return m_commands; }

    void bind(ActionRegistry &actions) override;
    // The page limit and always activate new window, from the settings.
    void load() override;
    // Fills the Window menu's list of closed pages, once the window has its menus.
    void attach(Frame &frame) override;
    // Reads the closed pages kept by the last run.
    void startup(const StatusLine &status) override;
    // Writes the closed pages.
    void saveFiles() override;
    void applyPageLimit();

private:
    void showAlwaysActivate(bool on);
    void showClosed();
    void saveClosed();

    PageSet &m_pages;
    Language &m_language;
    SettingsStore &m_settings;
    PageCommands m_commands;
    // Hidden pages rest; restored pages load when first shown.
    PageRest m_rest;
    ActionRegistry *m_actions = nullptr;
    // ClosedPages.ini in the data folder.
    const QString m_closedPath;
    // Nothing is written before the last run's list was read.
    bool m_closedRead = false;
    QTimer m_saveTimer;
};
