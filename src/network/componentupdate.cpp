#include "network/componentupdate.h"

#include "network/downloadclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ComponentUpdate {

QUrl downloadUrl(const QUrl &server, const QString &fileName)
{
    QUrl url = server;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("update/vlro/") + fileName);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QStringList lines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty() && bytes.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

bool isComponent(const QByteArray &bytes)
{
    return bytes.size() <= MaxComponentBytes && BarPages::isComponent(lines(bytes));
}

bool install(const QString &target, const QByteArray &bytes, bool *changed)
{
    if (changed)
        *changed = false;
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile old(target);
    const bool same = info.isFile() && info.size() == bytes.size()
                      && old.open(QIODevice::ReadOnly) && old.readAll() == bytes;
    old.close();
    if (same)
        return true;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    if (changed)
        *changed = true;
    return true;
}

Request Request::all()
{
    return {QStringLiteral("更新 搜索/邮件 组件"), std::nullopt};
}

Request Request::single(BarPages::Page page)
{
    return {page == BarPages::Page::Search ? QStringLiteral("下载更新搜索引擎")
                                           : QStringLiteral("下载更新邮件系统"),
            page};
}

QString failureMessage()
{
    return QStringLiteral("下载更新升级文件失败！\n网络不通或升级服务器忙，请稍后重试。");
}

QString emptyMessage(bool dialConnected)
{
    return QStringLiteral("下载更新升级文件失败！\n")
           + (dialConnected ? QStringLiteral("升级服务器忙，请稍后重试。")
                            : QStringLiteral("网络不通，请先拨号然后重试。"));
}

QString successMessage()
{
    return QStringLiteral("恭喜您，组件下载更新成功！");
}

QString nothingChosenMessage()
{
    return QStringLiteral("您没有选择要更新的组件，请选择您要更新的组件。");
}

} // namespace ComponentUpdate

ComponentUpdater::ComponentUpdater(const QString &appPath, std::function<bool()> dialConnected,
                                   QObject *parent)
    : QObject(parent)
    , m_appPath(appPath)
    , m_dialConnected(std::move(dialConnected))
    , m_client(new DownloadClient(this))
{
    connect(m_client, &DownloadClient::progress, this, [this](qint64 received, qint64 total) {
        if (total > 0)
            emit progress(int(qBound(qint64(0), received * 100 / total, qint64(99))));
    });
    connect(m_client, &DownloadClient::finished, this, [this](const DownloadClient::Result &r) {
        if (r.error == DownloadClient::Error::Cancelled)
            return;
        onDownloaded(r.body, r.ok());
    });
}

void ComponentUpdater::start(const QUrl &server, const QList<Page> &pages)
{
    cancel();
    m_server = server;
    m_pending = pages;
    next();
}

void ComponentUpdater::cancel()
{
    m_pending.clear();
    m_client->cancel();
}

bool ComponentUpdater::isRunning() const
{
    return m_client->isRunning();
}

void ComponentUpdater::next()
{
    if (m_pending.isEmpty())
        return;
    m_current = m_pending.takeFirst();
    emit componentStarted(m_current);
    emit progress(0);
    m_client->start(ComponentUpdate::downloadUrl(m_server, BarPages::fileName(m_current)),
                    ComponentUpdate::MaxComponentBytes);
}

void ComponentUpdater::onDownloaded(const QByteArray &body, bool ok)
{
    QString message;
    bool changed = false;
    if (ok && body.isEmpty())
        message = ComponentUpdate::emptyMessage(m_dialConnected && m_dialConnected());
    else if (!ok || !ComponentUpdate::isComponent(body)
             || !ComponentUpdate::install(BarPages::path(m_appPath, m_current), body, &changed))
        message = ComponentUpdate::failureMessage();
    if (!message.isEmpty()) {
        m_pending.clear();
        emit failed(message);
        return;
    }
    emit progress(100);
    if (changed)
        emit installed(m_current);
    if (m_pending.isEmpty())
        emit succeeded();
    else
        next();
}

bool ComponentUpdater::restoreShipped(const QString &sourceFolder)
{
    bool allWritten = true;
    for (Page page : {Page::Search, Page::Mail}) {
        QFile source(QDir(sourceFolder).filePath(BarPages::fileName(page)));
        bool changed = false;
        if (!source.open(QIODevice::ReadOnly)
            || !ComponentUpdate::install(BarPages::path(m_appPath, page), source.readAll(),
                                         &changed)) {
            allWritten = false;
            continue;
        }
        if (changed)
            emit installed(page);
    }
    return allWritten;
}
