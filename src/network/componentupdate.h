#pragma once

#include "bars/barpages.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class DownloadClient;

// The rules of a component download: where it comes from, when its bytes are a component, and
// how it replaces the page in data/html.
namespace ComponentUpdate {

inline constexpr qint64 MaxComponentBytes = 2 * 1024 * 1024;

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

// The dialog's messages.
QString failureMessage();                  // a download that failed or is not a component
QString emptyMessage(bool dialConnected);  // a download that came back empty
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

    // appPath ends in "/"; dialConnected tells whether a dial-up connection is up, which words
    // the message for an empty download.
    ComponentUpdater(const QString &appPath, std::function<bool()> dialConnected,
                     QObject *parent = nullptr);

    DownloadClient &client() const { return *m_client; }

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
    void onDownloaded(const QByteArray &body, bool ok);

    QString m_appPath;
    std::function<bool()> m_dialConnected;
    DownloadClient *m_client;
    QUrl m_server;
    QList<Page> m_pending;
    Page m_current = Page::Search;
};
