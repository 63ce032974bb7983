#pragma once

#include "base/actiontable.h"
#include "bars/barpages.h"
#include "base/feature.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <span>

class AddressLists;
class BarPanel;
class BarSchemeHandler;
class BarSwitch;
class ExplorerBar;
class HistoryBar;
class Language;
class PageSet;
class QToolBar;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWidget;
class SettingsStore;

// The explorer bar's commands and panels: View > Explorer with its five bars (Ctrl+E, R, M, T,
// H), the headers' close buttons, the search and mail bars over their pages in data/html, the
// history bar over the visited list, and the last bar brought back at the next start.
class BarsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        PageSet &pages;
        AddressLists &lists;
        QString appPath;
        // The pages' engine profile, which the bars share.
        QWebEngineProfile *profile = nullptr;
        // Whether the deferred start-up has finished: until then the bars' pages move freely.
        std::function<bool()> loadFinished;
        // The component update of the search and mail bars' pages; null: none.
        ComponentUpdates *components = nullptr;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit BarsFeature(Inputs inputs, QObject *parent = nullptr);
    ~BarsFeature() override;

    static std::span<const Action::Row> rows();

    BarSwitch &bars() const { return *m_bars; }
    // The panel the window places beside its pages.
    ExplorerBar &explorer() const { return *m_explorer; }
    // Loads a bar's page again after it was replaced; a bar not made yet loads it when it shows.
    void reload(BarPages::Page page);

    void bind(ActionRegistry &actions) override;
    // Places the explorer bar beside the pages; the bars other areas fill come from the frame.
    void attach(Frame &frame) override;
    // Copies in the bars' pages that are missing.
    void load(const StatusLine &status) override;
    // Brings back the bar shown when the program last ended.
    void startup(const StatusLine &status) override;
    // The bar shown, as BrowBar.
    void saveState(SettingsStore &settings) const override;

    // Where a log-in posted into a new window by the mail bar lands, post data included.
    void openMailWindow(QWebEngineNewWindowRequest &request);

private:
    QWidget *makePanel(int bar, QWidget *parent);
    QWidget *makeHistory(QWidget *parent);
    void showChecks(int bar);
    void retranslate();
    QWebEngineProfile *profile() const;

    Inputs m_in;
    std::unique_ptr<BarSwitch> m_bars;
    std::unique_ptr<ExplorerBar> m_explorer;
    BarPanel *m_panels[6] = {};
    HistoryBar *m_history = nullptr;
    BarSchemeHandler *m_scheme = nullptr;
    bool m_historyStale = false;
    ActionRegistry *m_actions = nullptr;
    Frame *m_frame = nullptr;
};
