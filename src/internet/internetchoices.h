#pragma once

#include "base/settingsstore.h"

#include <QList>
#include <QNetworkProxy>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

// The program's own connection, kept in its settings file and never in the desktop's:
//   [setting]
//   ProxyMode=2          0 the desktop's proxy settings, 1 no proxy, 2 the proxy below
//   ProxyHost=proxy.example.org
//   ProxyPort=3128
// It is made the application proxy of Qt, which the engine and every network request follow.
struct ProxyChoice
{
    enum class Mode { System = 0, Direct = 1, Manual = 2 };
    enum class Problem { NoHost, BadHost, BadPort };

    static constexpr SettingKey<int> ProxyMode{"ProxyMode", int(Mode::System)};
    static constexpr SettingKey<int> ProxyPort{"ProxyPort", 0};
    static inline const QString ProxyHost = QStringLiteral("ProxyHost");

    Mode mode = Mode::System;
    QString host; // only for Manual
    int port = 0; // 1-65535, only for Manual

    // The choice as stored. A mode out of range counts as System; host and port come as stored,
    // so that the dialog shows them even when they are not usable.
    static ProxyChoice read(const SettingsStore &settings);
    // The dialog's fields made a choice: for Manual a host name or IP address and a port of
    // 1-65535; the fields do not matter for the other modes.
    static std::variant<ProxyChoice, Problem> parse(Mode mode, const QString &host,
                                                    const QString &port);
    // What the user reads for a problem, in the interface language (Chinese for any value other
    // than English).
    static QString message(Problem problem, const QString &host, int language);

    bool usable() const;
    // The values to store. Host and port are stored with every mode, when sound, so that a
    // return to Manual finds them.
    QList<QPair<QString, QString>> writes() const;
    // The proxy the program uses: a Manual choice that is not usable (a hand-edited file) falls
    // back to the desktop's settings.
    void apply() const;
};

// The home page field: its text shown for the stored [setting] HomePage, and the text a typed
// address is stored as.
namespace HomePageChoice {

inline const QString Blank = QStringLiteral("about:blank");

// The address the program opens as its home page.
QString shown(const SettingsStore &settings);
// The value to store for the field's text: empty (the shipped start page) for an empty field or
// the start page's address; the address as the browser reads it for a web, file or blank page;
// no value for anything else.
std::optional<QString> toStore(const QString &typed);
QString badAddressMessage(const QString &typed, int language);

} // namespace HomePageChoice
