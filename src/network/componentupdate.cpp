/*
 * Implements the component download rules and the batch updater built on them. The free functions
 * build addresses, split bytes into lines, decide whether bytes are a bar page, check Ed25519
 * signatures with OpenSSL against trusted keys, write pages with QSaveFile and word the messages.
 * ComponentUpdater drives one DownloadClient through a fixed cycle per page: next starts the page
 * download, onDownloaded checks it and starts the .sig download, onSigned verifies it, and
 * finishPage installs it and moves on. m_fetchingSignature tells which of the two downloads a
 * finished result belongs to, and m_page holds the page's bytes between them. fail and cancel
 * reset that shared state so a later start begins clean.
 */
#include "network/componentupdate.h"

#include "base/storefile.h"

#include "base/language.h"
#include "base/settingsstore.h"
#include "network/downloadclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <openssl/evp.h>

#include <memory>
#include <utility>

namespace ComponentUpdate {

QUrl downloadUrl(const QUrl &server, const QString &fileName)
{
    QUrl url = server;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("update/vlro/") + fileName);
    // Any query or fragment of the server address is dropped, so the page and its .sig address
    // differ only in the path.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QStringList lines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // CR LF is folded first; replacing lone CR first would turn one CR LF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing line end is removed. "a\n\n" gives "a" and "", and the bytes "\n" give one
    // empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Only truly empty input gives no lines at all.
    if (text.isEmpty() && bytes.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

bool isComponent(const QByteArray &bytes)
{
    // The size limit is checked before any text conversion of the bytes.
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
    // The short-circuit order compares contents only when the file exists with the same size.
    // Identical bytes return true with changed left false and nothing written.
    const bool same = info.isFile() && info.size() == bytes.size()
                      && old.open(QIODevice::ReadOnly) && old.readAll() == bytes;
    old.close();
    if (same)
        return true;
    // A link in the page's place is replaced, never written through.
    QSaveFile out(target);
    // QSaveFile writes to a temporary file that commit() renames over the target. Any failing step
    // leaves the old page in place.
    if (!StoreFile::detachLink(target) || !out.open(QIODevice::WriteOnly)
        || out.write(bytes) != bytes.size() || !out.commit())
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

QList<QByteArray> parseKeys(const QString &text)
{
    // Any run of commas and white space separates entries, and SkipEmptyParts drops leading or
    // trailing separators.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QList<QByteArray> keys;
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        const auto decoded = QByteArray::fromBase64Encoding(
            entry.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        // Only strict base64 that decodes to exactly 32 bytes is accepted. Duplicates are dropped,
        // and the first occurrence keeps its place.
        if (decoded && decoded.decoded.size() == PublicKeyBytes
            && !keys.contains(decoded.decoded))
            keys.append(decoded.decoded);
    }
    return keys;
}

QList<QByteArray> trustedKeys(const SettingsStore &settings)
{
    return parseKeys(
        settings.ReadSetting(QStringLiteral("service"), QStringLiteral("UpdateKeys"), {}));
}

QByteArray signatureFrom(const QByteArray &file)
{
    // Exactly 64 bytes are taken as raw. Base64 text of a signature is 88 characters, so the two
    // forms cannot be confused.
    if (file.size() == SignatureBytes)
        return file;
    if (file.size() > MaxSignatureBytes)
        return {};
    // trimmed() lets the .sig text end with a line break.
    const auto decoded = QByteArray::fromBase64Encoding(
        file.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == SignatureBytes ? decoded.decoded : QByteArray();
}

namespace {

bool verifyWith(const QByteArray &data, const QByteArray &signature, const QByteArray &key)
{
    // Both OpenSSL objects are owned by unique_ptr, so every return path frees them.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(key.constData()),
                                    size_t(key.size())),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                           &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so the digest type is null and the data is verified in one
    // call by EVP_DigestVerify.
    if (!pkey || !context
        || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Only 1 means valid; 0 and negative error returns both count as a failed check.
    return EVP_DigestVerify(context.get(),
                            reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size()))
           == 1;
}

} // namespace

bool verify(const QByteArray &data, const QByteArray &signatureFile,
            const QList<QByteArray> &keys)
{
    const QByteArray signature = signatureFrom(signatureFile);
    // An unusable signature file fails at once, without trying any key.
    if (signature.isEmpty())
        return false;
    for (const QByteArray &key : keys) {
        // Keys of the wrong length are skipped, and the first key that verifies ends the search.
        if (key.size() == PublicKeyBytes && verifyWith(data, signature, key))
            return true;
    }
    return false;
}

Failure failureOf(DownloadClient::Error error)
{
    switch (error) {
    case DownloadClient::Error::NotAllowed:
        return Failure::NotAllowed;
    case DownloadClient::Error::Certificate:
        return Failure::Certificate;
    case DownloadClient::Error::TimedOut:
        return Failure::TimedOut;
    case DownloadClient::Error::HttpStatus:
        return Failure::HttpStatus;
    case DownloadClient::Error::TooLarge:
        return Failure::TooLarge;
    // An unexpected error, including None and Cancelled, is reported as a network failure.
    case DownloadClient::Error::None:
    case DownloadClient::Error::Network:
    case DownloadClient::Error::Cancelled:
        break;
    }
    return Failure::Network;
}

QString causeText(Failure failure, int language, int status)
{
    switch (failure) {
    case Failure::NotAllowed:
        return Language::pick(language,
                              "The update server's address must begin with https:// (plain http "
                              "only to this computer).",
                              "升级服务器的地址必须以 https:// 开头（http 只用于本机）。");
    case Failure::Certificate:
        return Language::pick(language,
                              "The update server's certificate was refused; the secure connection "
                              "failed.",
                              "升级服务器的证书未被接受，无法建立安全连接。");
    case Failure::Network:
        return Language::pick(language,
                              "The network is down or the update server cannot be reached.",
                              "网络不通或无法连接升级服务器，请检查网络后重试。");
    case Failure::TimedOut:
        return Language::pick(language,
                              "The update server did not answer in time; please try again later.",
                              "升级服务器没有及时响应，请稍后重试。");
    case Failure::HttpStatus:
        // %1 is filled with the HTTP status passed in; it is 0 for the other failures.
        return Language::pick(language, "The update server answered with error %1.",
                              "升级服务器返回错误 %1。")
            .arg(status);
    case Failure::TooLarge:
        return Language::pick(language, "The downloaded file is too large for a component.",
                              "下载的文件过大，不是有效的组件。");
    case Failure::EmptyOffline:
        return Language::pick(language, "The network is down; please dial up and try again.",
                              "网络不通，请先拨号然后重试。");
    case Failure::EmptyOnline:
        return Language::pick(language,
                              "The update server sent an empty file; please try again later.",
                              "升级服务器返回了空文件，请稍后重试。");
    case Failure::NotComponent:
        return Language::pick(language, "The downloaded file is not a valid component.",
                              "下载的文件不是有效的组件。");
    case Failure::NoSignature:
        return Language::pick(language,
                              "The component has no signature on the update server; nothing was "
                              "installed.",
                              "升级服务器上没有该组件的签名，组件未安装。");
    case Failure::BadSignature:
        return Language::pick(language,
                              "The component's signature is not valid for any trusted key; "
                              "nothing was installed.",
                              "组件的签名无效或不是由信任的密钥签署，组件未安装。");
    case Failure::NoKey:
        return Language::pick(language,
                              "No key for signed components is configured ([service] "
                              "UpdateKeys); nothing can be installed.",
                              "没有设置组件签名的信任密钥（[service] UpdateKeys），无法安装组件。");
    case Failure::WriteFailed:
        return Language::pick(language, "The component could not be written.",
                              "无法写入组件文件。");
    }
    // Reached only for a value outside the enum, which gives an empty cause.
    return {};
}

QString failureMessage(Failure failure, int language, int status)
{
    // The result is two lines: the general failure line, then the cause in the same language.
    return Language::pick(language, "Failed to download the update!", "下载更新升级文件失败！")
           + QLatin1Char('\n') + causeText(failure, language, status);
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

ComponentUpdater::ComponentUpdater(const QString &appPath, std::function<bool()> online,
                                   QObject *parent)
    : QObject(parent)
    , m_appPath(appPath)
    , m_online(std::move(online))
    , m_client(new DownloadClient(this))
{
    connect(m_client, &DownloadClient::progress, this, [this](qint64 received, qint64 total) {
        // Signature downloads report no progress, and an unknown total (0 or less) reports none
        // either. The cap at 99 keeps 100 for the moment after install. For example, 1500 of 3000
        // bytes gives 50.
        if (total > 0 && !m_fetchingSignature)
            emit progress(int(qBound(qint64(0), received * 100 / total, qint64(99))));
    });
    connect(m_client, &DownloadClient::finished, this, [this](const DownloadClient::Result &r) {
        // cancel() and fail() reset the state themselves, so a cancelled result is ignored here.
        if (r.error == DownloadClient::Error::Cancelled)
            return;
        // The flag, set only between the page download and the signature answer, routes the result
        // to the right step.
        if (m_fetchingSignature)
            onSigned(r);
        else
            onDownloaded(r);
    });
}

void ComponentUpdater::start(const QUrl &server, const QList<Page> &pages)
{
    // Any batch still running is dropped first, even when the new list turns out to be empty.
    cancel();
    if (pages.isEmpty())
        return;
    if (m_keys.isEmpty()) {
        // Nothing could be installed: no request is made.
        fail(ComponentUpdate::Failure::NoKey);
        return;
    }
    // The server is kept because each page's address and its .sig address are built from it later.
    m_server = server;
    m_pending = pages;
    next();
}

void ComponentUpdater::cancel()
{
    m_pending.clear();
    m_page.clear();
    m_fetchingSignature = false;
    m_client->cancel();
}

bool ComponentUpdater::isRunning() const
{
    return m_client->isRunning();
}

void ComponentUpdater::next()
{
    // Called with nothing pending, it returns without any signal.
    if (m_pending.isEmpty())
        return;
    m_current = m_pending.takeFirst();
    m_fetchingSignature = false;
    m_page.clear();
    emit componentStarted(m_current);
    // Progress is reset for each page, before its download starts.
    emit progress(0);
    m_client->start(ComponentUpdate::downloadUrl(m_server, BarPages::fileName(m_current)),
                    ComponentUpdate::MaxComponentBytes);
}

void ComponentUpdater::fail(ComponentUpdate::Failure failure, int status)
{
    // Clearing the pending pages is what ends the batch at the first failure.
    m_pending.clear();
    m_page.clear();
    m_fetchingSignature = false;
    emit failed(ComponentUpdate::failureMessage(failure, language(), status));
}

void ComponentUpdater::onDownloaded(const DownloadClient::Result &r)
{
    using ComponentUpdate::Failure;
    if (!r.ok()) {
        fail(ComponentUpdate::failureOf(r.error), r.status);
        return;
    }
    if (r.body.isEmpty()) {
        // Without an online callback, an empty body is reported as offline.
        fail(m_online && m_online() ? Failure::EmptyOnline : Failure::EmptyOffline);
        return;
    }
    if (!ComponentUpdate::isComponent(r.body)) {
        fail(Failure::NotComponent);
        return;
    }
    // The page's signature, from beside it on the same server.
    m_page = r.body;
    // The flag is set before the download starts, so its finished result is routed to onSigned.
    m_fetchingSignature = true;
    QUrl signature = ComponentUpdate::downloadUrl(m_server, BarPages::fileName(m_current));
    signature.setPath(signature.path() + QStringLiteral(".sig"));
    m_client->start(signature, ComponentUpdate::MaxSignatureBytes);
}

void ComponentUpdater::onSigned(const DownloadClient::Result &r)
{
    using ComponentUpdate::Failure;
    m_fetchingSignature = false;
    // A 404 is not treated as a server error; it falls through and is reported below as a missing
    // signature.
    if (!r.ok() && !(r.error == DownloadClient::Error::HttpStatus && r.status == 404)) {
        fail(ComponentUpdate::failureOf(r.error), r.status);
        return;
    }
    if (!r.ok() || r.body.isEmpty()) {
        fail(Failure::NoSignature);
        return;
    }
    // The check runs over the exact bytes kept from the page download.
    if (!ComponentUpdate::verify(m_page, r.body, m_keys)) {
        fail(Failure::BadSignature);
        return;
    }
    finishPage();
}

void ComponentUpdater::finishPage()
{
    bool changed = false;
    // std::exchange empties m_page before installing, so the bytes do not outlive the page either
    // way.
    const QByteArray page = std::exchange(m_page, {});
    if (!ComponentUpdate::install(BarPages::path(m_appPath, m_current), page, &changed)) {
        fail(ComponentUpdate::Failure::WriteFailed);
        return;
    }
    emit progress(100);
    // installed is signalled only when the file's bytes changed, so an identical page does not
    // make its bar reload.
    if (changed)
        emit installed(m_current);
    // succeeded is emitted only after the last page is installed; otherwise the next page starts.
    if (m_pending.isEmpty())
        emit succeeded();
    else
        next();
}

bool ComponentUpdater::restoreShipped(const QString &sourceFolder)
{
    bool allWritten = true;
    // Both pages are attempted even if the first fails. An unreadable source also counts as not
    // written.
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
