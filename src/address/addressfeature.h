#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>

#include <span>

class ActionRegistry;
class AddressServices;
class SettingsStore;

// The address bar's commands: the switches of the Tools menu (keyword service, typed addresses in
// a new page) and New > Clipboard Link; its start-up reads the last visit and the address lists.
class AddressFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        AddressServices &address;
        // Where the options dialog writes the Tools menu's switches.
        SettingsStore &settings;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit AddressFeature(Inputs inputs, QObject *parent = nullptr);

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    void load() override;
    void startup(const StatusLine &status) override;

    // Opens the clipboard's address as a new page beside the shown ones.
    void openClipboardLink();

private:
    AddressServices &m_address;
    ActionRegistry *m_actions = nullptr;
};
