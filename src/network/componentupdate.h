#pragma once

#include "bars/barpages.h"
#include "network/downloadclient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class SettingsStore;

// The rules of a component download: where it comes from, when its bytes are a component, who
// may sign it, and how it replaces the page in data/html.
//
// A page is installed only with a detached Ed25519 signature of its exact downloaded bytes,
// fetched from the page's address with ".sig" appended (64 raw bytes, or their base64 text),
// made with one of the keys the program trusts:
//   [service]
//   UpdateKeys=<base64 of a raw 32-byte public key>, <another one>
// Keys are separated by commas and/or white space; an entry that is not a key is left out.
// scripts/sign-component makes the signature on the update server's side.
namespace ComponentUpdate {

inline constexpr qint64 MaxComponentBytes = 2 * 1024 * 1024;
inline constexpr qint64 MaxSignatureBytes = 1024;
inline constexpr int PublicKeyBytes = 32;
inline constexpr int SignatureBytes = 64;

// The page's download address: the server, "/" when it lacks one, "update/vlro/", the file name.
QUrl downloadUrl(const QUrl &server, const QString &fileName);
// The file's lines as UTF-8 text: CR LF, LF and CR each end one line; a final line end adds
// no empty line.
QStringList lines(const QByteArray &bytes);
bool isComponent(const QByteArray &bytes);
// Replaces the file atomically (QSaveFile), making its folder when missing. changed is set when
// the bytes differ from what was there. False when it could not be written: the old file stays.
bool install(const QString &target, const QByteArray &bytes, bool *changed = nullptr);

// What the update window is asked for: both pages (Tools menu), or the page of the bar whose
// update link was followed. The title is the window's caption.
struct Request
{
    QString title;
    std::optional<BarPages::Page> page; // none: both, chosen in the window

    static Request all();
    static Request single(BarPages::Page page);
};

// The trusted keys: from a setting's text, and from [service] UpdateKeys.
QList<QByteArray> parseKeys(const QString &text);
QList<QByteArray> trustedKeys(const SettingsStore &settings);
// The signature file's bytes as a 64-byte signature; empty when they are not one.
QByteArray signatureFrom(const QByteArray &file);
// True when signature (as the .sig file holds it) is one of data made with one of the keys.
bool verify(const QByteArray &data, const QByteArray &signatureFile,
            const QList<QByteArray> &keys);

// Why a page was not installed.
enum class Failure {
    NotAllowed,   // plain http to a host other than this computer, or no http(s) address
    Certificate,  // the secure connection was refused (the server's certificate)
    Network,      // no connection to the server
    TimedOut,     // the server went silent or took too long
    HttpStatus,   // the server answered with an error status
    TooLarge,     // more than a page may hold
    EmptyOffline, // nothing came, and this computer has no network
    EmptyOnline,  // nothing came from a server that is reachable
    NotComponent, // the bytes are not a bar page
    NoSignature,  // no signature file beside the page
    BadSignature, // a signature no trusted key made
    NoKey,        // no trusted key is configured
    WriteFailed,  // data/html could not be written
};
Failure failureOf(DownloadClient::Error error);

// The dialog's messages; language 0 English, 1 (or another value) Chinese. A failure's message
// is the failure line, a line break and its cause; status is the HTTP status of HttpStatus.
QString failureMessage(Failure failure, int language = 1, int status = 0);
QString causeText(Failure failure, int language = 1, int status = 0);
QString successMessage();
QString nothingChosenMessage();

} // namespace ComponentUpdate

// Downloads a batch of bar pages one after the other and installs each that passes the component
// test. The batch ends at the first failure, with its message; success is announced only when
// every page of the batch was installed. data/html is written only by a passing page.
class ComponentUpdater final : public QObject
{
    Q_OBJECT
public:
    using Page = BarPages::Page;

    // appPath ends in "/"; online tells whether this computer has a network (a dial-up
    // connection up, or an address of its own), which words the message for an empty download.
    ComponentUpdater(const QString &appPath, std::function<bool()> online,
                     QObject *parent = nullptr);

    DownloadClient &client() const { return *m_client; }

    // The keys a page's signature must be made with; none: nothing is installed.
    void setKeys(const QList<QByteArray> &keys) { m_keys = keys; }
    bool hasKeys() const { return !m_keys.isEmpty(); }
    // The language of the messages (0 English, 1 Chinese); Chinese until set.
    void setLanguage(std::function<int()> language) { m_language = std::move(language); }
    int language() const { return m_language ? m_language() : 1; }

    // Starts the batch from the server; an empty list does nothing.
    void start(const QUrl &server, const QList<Page> &pages);
    // Ends the batch at once, without a message.
    void cancel();
    bool isRunning() const;

    // Puts back the pages the program ships (found in sourceFolder) over both pages of data/html.
    // False when one could not be written.
    bool restoreShipped(const QString &sourceFolder = QStringLiteral(":/bars/"));

signals:
    void componentStarted(BarPages::Page page);
    void progress(int percent);
    // A page of data/html changed: its bar reloads.
    void installed(BarPages::Page page);
    void succeeded();
    void failed(const QString &message);

private:
    void next();
    void onDownloaded(const DownloadClient::Result &result);
    void onSigned(const DownloadClient::Result &result);
    void fail(ComponentUpdate::Failure failure, int status = 0);
    void finishPage();

    QString m_appPath;
    std::function<bool()> m_online;
    std::function<int()> m_language;
    QList<QByteArray> m_keys;
    DownloadClient *m_client;
    QByteArray m_page;          // the page's bytes while its signature is fetched
    bool m_fetchingSignature = false;
    QUrl m_server;
    QList<Page> m_pending;
    Page m_current = Page::Search;
};
