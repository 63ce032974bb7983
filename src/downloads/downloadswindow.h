#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

class DesktopOpener;
class DownloadItem;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// One download in the downloads window: name, size, speed, progress, and open, show in folder and
// cancel buttons.
class DownloadRow final : public QFrame
{
    Q_OBJECT
public:
    DownloadRow(DownloadItem *item, DesktopOpener &desktop, std::function<int()> language,
                QWidget *parent = nullptr);

    DownloadItem *item() const { return m_item; }
    void refresh();

private:
    QPointer<DownloadItem> m_item;
    DesktopOpener &m_desktop;
    std::function<int()> m_language;
    QLabel *m_name;
    QLabel *m_size;
    QLabel *m_speed;
    QLabel *m_state;
    QProgressBar *m_progress;
    QPushButton *m_open;
    QPushButton *m_folder;
    QPushButton *m_cancel;
};

// The downloads of this run, newest first.
class DownloadsWindow final : public QWidget
{
    Q_OBJECT
public:
    DownloadsWindow(DesktopOpener &desktop, std::function<int()> language,
                    QWidget *parent = nullptr);

    void addItem(DownloadItem *item);
    QList<DownloadRow *> rows() const;
    // Captions in the current interface language.
    void retranslate();

private:
    int language() const;

    DesktopOpener &m_desktop;
    std::function<int()> m_language;
    QVBoxLayout *m_list;
};
