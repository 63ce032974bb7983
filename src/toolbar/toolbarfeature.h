#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "toolbar/toolbarrules.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <span>

class ToolbarCustomizeDialog;
class QMenu;
class Language;
class MainToolbar;
class PageHistory;
class PageSet;
class Prompter;
class QToolBar;
class QWidget;
class SettingsStore;
class WindowBands;

// The main toolbar and its View > Toolbar commands: the band switch (viewtls1), the text
// switches (ViewShowText, ViewTextRight) and the customisation dialog (ViewCustomToolbar). The
// toolbar recaptions itself when the language changes and shows pictures only in full screen.
class ToolbarFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        WindowBands &bands;
        PageSet &pages;
        Prompter &prompter;
        // The main window: the toolbar's first parent and the dialogs' owner.
        QWidget *window = nullptr;
        // The pages' histories for the back and forward menus; null: Qt WebEngine's.
        PageHistory *history = nullptr;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit ToolbarFeature(Inputs inputs, QObject *parent = nullptr);
    ~ToolbarFeature() override;

    static std::span<const Action::Row> rows();

    // Built by bind(); the window places it and takes its height for the layout.
    QToolBar *toolbar() const;
    MainToolbar *mainToolbar() const;
    ToolbarRules::TextState textState() const { return m_text; }


    void bind(ActionRegistry &actions) override;
    // The toolbar band above the address bar.
    void attach(Frame &frame) override;
    // The text switches from the settings, then the hidden positions.
    void load() override;

    // The commands of the View menu.
    void ViewShowText();
    void ViewTextRight();
    // ToolbarCustomizeDialog, modal over the window; a second call raises the open one.
    void customise();
    ToolbarCustomizeDialog *customDialog() const;

    // ApplyToolbarCustom from the stored value.
    void applyCustom();
    // showhidetoolbartext: captions and the text's place from the switches.
    void applyText();

    // The most entries a back or forward menu lists.
    static constexpr int HistoryMenuLength = 15;

signals:
    // The toolbar's size may have changed: the window runs its layout.
    void layoutChanged();

protected:
    // A middle click on back or forward opens that entry in a new page.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void storeText();
    void showChecks();
    void watchHistoryButton(const QString &key, bool forward);
    void fillHistoryMenu(QMenu *menu, bool forward);
    void openHistoryInNewPage(bool forward);

    Inputs m_in;
    std::unique_ptr<PageHistory> m_ownHistory;
    PageHistory &m_history;
    ActionRegistry *m_actions = nullptr;
    QPointer<MainToolbar> m_toolbar;
    QPointer<ToolbarCustomizeDialog> m_dialog;
    ToolbarRules::TextState m_text;
};
