#include "downloads/downloadmanager.h"

#include "downloads/downloaditem.h"
#include "downloads/downloadnaming.h"
#include "downloads/downloadswindow.h"
#include "downloads/downloadtexts.h"
#include "downloads/savepathchooser.h"
#include "pages/browserview.h"
#include "platform/xdglocations.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

DownloadManager::DownloadManager(QWebEngineProfile *profile, SavePathChooser &dialogs,
                                 DesktopOpener &desktop, std::function<int()> language,
                                 QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_desktop(desktop)
    , m_language(std::move(language))
{
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            &DownloadManager::onDownloadRequested);
}

DownloadManager::~DownloadManager() = default;

QString DownloadManager::downloadFolder() const
{
    return m_folder.isEmpty() ? userDownloadFolder() : m_folder;
}

int DownloadManager::language() const
{
    return m_language ? m_language() : 1;
}

void DownloadManager::onDownloadRequested(QWebEngineDownloadRequest *request)
{
    if (request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    // A transfer the engine resumes after an interruption comes back as a new request for the
    // same download: it keeps its name and is not asked about again.
    for (DownloadItem *item : std::as_const(m_items)) {
        if (item->id() == request->id() && item->state() != DownloadItem::State::Completed) {
            item->adopt(request);
            if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
                request->accept();
            return;
        }
    }
    // Saving a page: the caller already chose the file.
    if (request->isSavePageDownload()) {
        request->accept();
        track(request);
        return;
    }
    // The page the download came from learns it, once this request has been dealt with (the
    // question below may outlive the request).
    if (QWebEnginePage *page = request->page()) {
        if (auto *view = qobject_cast<BrowserView *>(page->parent()))
            QMetaObject::invokeMethod(view, &BrowserView::downloadStarted, Qt::QueuedConnection);
    }

    const QString folder = downloadFolder();
    QDir().mkpath(folder);
    const QString proposed = DownloadNaming::proposedPath(folder, request->suggestedFileName());
    QPointer<QWebEngineDownloadRequest> guard(request);
    const QString chosen =
        m_dialogs.chooseSavePath(DownloadTexts::text(DownloadTexts::Text::SaveTitle, language()), proposed);
    // The question runs an event loop in which the engine may have dropped the request.
    if (!guard || request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    if (chosen.isEmpty()) {
        request->cancel();
        return;
    }
    const QFileInfo target(chosen);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    // The engine writes to a temporary name beside the target and renames it only when the whole
    // file has arrived, so a failed or cancelled download leaves nothing under this name.
    request->accept();
    track(request);
}

void DownloadManager::track(QWebEngineDownloadRequest *request)
{
    auto *item = new DownloadItem(request, this);
    m_items.append(item);
    showWindow();
    m_window->addItem(item);
    emit itemAdded(item);
}

void DownloadManager::showWindow()
{
    if (!m_window)
        m_window = std::make_unique<DownloadsWindow>(m_desktop, m_language);
    m_window->retranslate();
    m_window->show();
    m_window->raise();
}
