#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <span>

class InternetOptionsDialog;
class QLabel;
class Language;
class PageSet;
class Prompter;
class QWebEngineProfile;
class QWidget;
class SettingsStore;

// Tools > Internet options (viewinet, also a double click on the status panel "Inet"): the home
// page, clearing the engine's cache and cookies and the visited addresses, and the program's
// proxy, which is applied at start-up and after every OK.
class InternetOptionsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        Prompter &prompter;
        PageSet &pages;
        // The pages' profile; null: the engine's default profile.
        QWebEngineProfile *profile = nullptr;
        // Clears the address bar's records after its question.
        std::function<void()> clearAddressRecords;
        // The dialog's owner while it is shown.
        QWidget *window = nullptr;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit InternetOptionsFeature(Inputs inputs, QObject *parent = nullptr);
    ~InternetOptionsFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    // Makes the stored proxy the program's.
    void load() override;
    // The status panel "Inet", whose double click opens the dialog; the frame learns when the
    // dialog closes.
    void attach(Frame &frame) override;

    InternetOptionsDialog *dialog() const;

public slots:
    // The dialog, modal over the window while that is shown, else on its own; a second call
    // raises the open one.
    void showOptions();

signals:
    // The dialog was closed, by OK or otherwise: what it covered may come back on top.
    void closed();

private:
    QWebEngineProfile *profile() const;

    Inputs m_in;
    QLabel *m_panel = nullptr;
    QPointer<InternetOptionsDialog> m_dialog;
};
