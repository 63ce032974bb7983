/*
 * Holds the filter switch, the list and a hash counting each entry's compared form. setEntries is
 * the one place both are replaced, so the hash always matches the list. Reading and writing go
 * through ReadBlackList and WriteBlackList.
 */
#include "urlfilter.h"

#include "blacklistfile.h"
#include "base/language.h"
#include "base/prompter.h"

#include <QFile>

UrlFilter::UrlFilter(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_path(filePath)
{
}

void UrlFilter::setEnabled(bool on)
{
    // No signal is sent when the value is unchanged.
    if (m_enabled == on)
        return;
    m_enabled = on;
    emit enabledChanged(on);
}

void UrlFilter::setEntries(QStringList entries)
{
    m_entries = std::move(entries);
    m_index.clear();
    m_index.reserve(m_entries.size());
    for (const QString &entry : std::as_const(m_entries))
        ++m_index[compared(entry)];
}

void UrlFilter::load()
{
    BlackListContent content = ReadBlackList(m_path);
    // The oversized original is copied aside before the shortened list replaces the entries.
    if (content.truncated) {
        const QString aside = m_path + QStringLiteral(".full");
        QFile::remove(aside);
        QFile::copy(m_path, aside);
    }
    setEntries(std::move(content.entries));
}

bool UrlFilter::IsBlockedUrl(const QString &address) const
{
    // This is an exact lookup: the address itself is neither trimmed nor lower-cased here.
    return m_enabled && m_index.contains(address);
}

UrlFilter::AddResult UrlFilter::addCurrentPage(const QString &location, Prompter &prompter)
{
    const QString s = location.toLower();
    if (s == QLatin1String("about:blank")) {
        prompter.inform(QStringLiteral("地址 ") + s + QStringLiteral(" 不是一个有效的连接。"));
        return AddResult::NotALink;
    }
    if (!prompter.askYesNo(QStringLiteral("地址 ") + s
                           + QStringLiteral(" 将被加入网页过滤列表，是否继续？")))
        return AddResult::Declined;

    QStringList entries = m_entries;
    // Only the first case-insensitive match is removed, so re-adding moves the entry to the end.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).toLower() == s) {
            entries.removeAt(i);
            break;
        }
    }
    // An empty address is never stored, so the list keeps agreeing with its file.
    if (!s.isEmpty())
        entries.append(s);
    setEntries(std::move(entries));
    // The live list has already changed, so the page stays blocked even when this write fails.
    return WriteBlackList(m_path, m_entries) ? AddResult::Added : AddResult::AddedNotSaved;
}

bool UrlFilter::store(const QStringList &list)
{
    if (!WriteBlackList(m_path, list))
        return false;
    // Reading back drops the lines the file never keeps, such as blank lines and about:blank.
    load();
    return true;
}

QString UrlFilter::saveFailedMessage(int language) const
{
    if (language == Language::English)
        return QStringLiteral("The blacklist could not be saved to %1.").arg(m_path);
    return QStringLiteral("无法保存网页过滤列表文件 %1。").arg(m_path);
}
