#pragma once

#include "bars/barpages.h"
#include "base/actiontable.h"
#include "base/feature.h"
#include "network/componentupdate.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <span>

class ActionRegistry;
class ClientAddressQuery;
class ComponentUpdater;
class ComponentUpdates;
class DialUp;
class AddressQueryWindow;
class DialerWindow;
class Language;
class Prompter;
class QLabel;
class QWidget;
class SettingsStore;
class ShellRunner;
class VersionChecker;

// The program's conversations with the outside as the window sees them: Tools > 拨号连接 and the
// "dial" panel, the component update and the version check, the local address in the "proc"
// panel and the address query tool.
class NetworkFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        Prompter &prompter;
        ShellRunner &shell;
        QString appPath; // ends in "/"
        QWidget *dialogParent = nullptr;
        // Opens an address in the current page (the version check's product page).
        std::function<void(const QUrl &)> openPage;
        // NetworkManager's bus.
        QDBusConnection bus = QDBusConnection::systemBus();
        // Where the bars' update links and replaced pages meet the updater; null: none.
        ComponentUpdates *components = nullptr;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit NetworkFeature(Inputs inputs, QObject *parent = nullptr);
    ~NetworkFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    void load() override;
    void startup(const StatusLine &status) override;
    // The "proc" and "dial" panels of the status bar.
    void attach(Frame &frame) override;

    DialUp &dialUp() const { return *m_dialUp; }
    ClientAddressQuery &clientAddress() const { return *m_address; }
    ComponentUpdater &updater() const { return *m_updater; }

    // The "dial" panel in the interface language.
    QString dialPanelText() const;
    QString dialPanelToolTip() const;
    // The "proc" panel: empty while toolshowip is off. Plain text: it comes from a server.
    QString procPanelText() const;
    QString procPanelToolTip() const;

    // tooldial and a double click on "dial": hang up after asking when a dial-up connection is
    // up, else the dialer.
    void connectOrHangUp();
    // The tray's "dial": the dialer window, or the message that there is none.
    void showDialer();
    // ToolNewDial and toolMngdial.
    void newConnection();
    void connectionSettings();
    // toolsIPList (F12), the toolbar's "iplist", the tray's "ip" and a double click on "proc"
    // while the display is on: the outside query program when one is in the program folder,
    // otherwise the address query window. The window, while open.
    bool openAddressTool();
    AddressQueryWindow *addressTool() const;
    void procDoubleClicked();
    QString addressToolPath() const;
    // toolUpdate, or a bar's update link.
    void showUpdate(const ComponentUpdate::Request &request);
    // aboutVer.
    void showVersionCheck();

signals:
    void dialPanelChanged();
    void procPanelChanged();
    // A bar's page in data/html was replaced: that bar reloads.
    void componentInstalled(BarPages::Page page);

private:
    void informNoDialer();

    Inputs m_in;
    QUrl m_makerSite;
    QUrl m_updateServer;
    DialUp *m_dialUp;
    ClientAddressQuery *m_address;
    ComponentUpdater *m_updater;
    VersionChecker *m_checker;
    QPointer<DialerWindow> m_dialer;
    QPointer<AddressQueryWindow> m_addressTool;
    ActionRegistry *m_actions = nullptr;
    QLabel *m_procPanel = nullptr;
    QLabel *m_dialPanel = nullptr;
    QLabel *m_dialPicture = nullptr;
};
