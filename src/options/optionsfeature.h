#pragma once

#include "base/actiontable.h"
#include "base/command.h"
#include "base/feature.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <span>

class Language;
class OptionsDialog;
class Prompter;
class QWidget;
class SettingsStore;

// Tools > Velaro 选项 (tooloption, also the toolbar's "option"): the options dialog. OK writes
// every value in one save; each area that acts on a value (the page limit, the language, the tab
// row, the switches of the menus) follows the change of its own keys.
class OptionsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        Prompter &prompter;
        QString appPath;
        // The dialog's owner while it is shown.
        QWidget *window = nullptr;
        // Clears the address bar's records after its question (the dialog's Command2).
        std::function<void()> clearAddressRecords;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit OptionsFeature(Inputs inputs, QObject *parent = nullptr);
    ~OptionsFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;

    // The dialog, modal over the window while that is shown, else on its own; a second call
    // raises the open one.
    void showOptions();
    OptionsDialog *dialog() const;

private:
    Inputs m_in;
    // The filter list's editor, which a button of the dialog opens.
    Command m_editFilterList;
    QPointer<OptionsDialog> m_dialog;
};
