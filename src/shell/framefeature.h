#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>

#include <span>

class ActionRegistry;
class Language;
class PageSet;
class SettingsStore;
class WindowBands;

// The window frame's own commands: the menus that hold every area's items, the band switches and
// the tab row's style, full screen, and the interface language.
class FrameFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    explicit FrameFeature(const Ground &ground, QObject *parent = nullptr);

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    // Applies the stored language (storing it again) and shows the switches; every start ends
    // out of full screen, whatever was stored.
    void load() override;
    // The bands' hidden flags and the splitter.
    void saveState(SettingsStore &settings) const override;

private:
    void showBands();
    void showLanguage(int language);

    SettingsStore &m_settings;
    Language &m_language;
    WindowBands &m_bands;
    PageSet &m_pages;
    ActionRegistry *m_actions = nullptr;
};
