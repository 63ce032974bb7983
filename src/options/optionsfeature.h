#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <span>

class Language;
class OptionFrm;
class PageSet;
class Prompter;
class QWidget;
class SettingsStore;
class WindowBands;
struct OptionValues;

// Tools > Velaro 选项 (tooloption, also the toolbar's "option"): the options dialog, and OK's
// values applied to the objects that act on them: the page limit, the language, the tab row, and
// every switch that has a menu command, through that command.
class OptionsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        Prompter &prompter;
        PageSet &pages;
        WindowBands &bands;
        QString appPath;
        // The dialog's owner while it is shown.
        QWidget *window = nullptr;
        // Clears the address bar's records after its question (the dialog's Command2).
        std::function<void()> clearAddressRecords;
    };

    explicit OptionsFeature(Inputs inputs, QObject *parent = nullptr);
    ~OptionsFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;

    // The dialog, modal over the window while that is shown, else on its own; a second call
    // raises the open one.
    void showOptions();
    OptionFrm *dialog() const;

    // What OK does after writing the values.
    void apply(const OptionValues &values);

private:
    void setSwitch(const char *command, bool on);

    Inputs m_in;
    ActionRegistry *m_actions = nullptr;
    QPointer<OptionFrm> m_dialog;
};
