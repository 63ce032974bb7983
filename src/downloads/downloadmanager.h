#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class DesktopOpener;
class DownloadItem;
class DownloadsWindow;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class SavePathChooser;

// The downloads of one engine profile: asks where to save each (the user's download folder and
// the suggested name first), follows it in the downloads window, and keeps it running whatever
// happens to the page that started it.
class DownloadManager final : public QObject
{
    Q_OBJECT
public:
    DownloadManager(QWebEngineProfile *profile, SavePathChooser &dialogs, DesktopOpener &desktop,
                    std::function<int()> language, QObject *parent = nullptr);
    ~DownloadManager() override;

    // The folder the save dialog starts in; the user's download folder unless set.
    void setDownloadFolder(const QString &folder) { m_folder = folder; }
    QString downloadFolder() const;

    QList<DownloadItem *> items() const { return m_items; }
    // Null until the first download.
    DownloadsWindow *window() const { return m_window.get(); }
    // Shows the downloads window, creating it when needed.
    void showWindow();

signals:
    void itemAdded(DownloadItem *item);

private:
    void onDownloadRequested(QWebEngineDownloadRequest *request);
    void track(QWebEngineDownloadRequest *request);
    int language() const;

    SavePathChooser &m_dialogs;
    DesktopOpener &m_desktop;
    std::function<int()> m_language;
    QString m_folder;
    QList<DownloadItem *> m_items;
    std::unique_ptr<DownloadsWindow> m_window;
};
