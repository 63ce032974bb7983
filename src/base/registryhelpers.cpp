#include "base/registryhelpers.h"

#include "base/prompter.h"
#include "base/storefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString Separator = QStringLiteral("\\");

// The file's own syntax uses "/" and "\" between groups, so both are escaped inside a part or a
// name, and "%" with them so the escape reads back. The default value (empty name) is "@".
QString escapePart(const QString &part)
{
    QString out;
    out.reserve(part.size());
    for (const QChar c : part) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            out += QLatin1String("%2F");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("%5C");
        else if (c == QLatin1Char('@'))
            out += QLatin1String("%40");
        else
            out += c;
    }
    return out;
}

QString unescapePart(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString storedName(const QString &valueName)
{
    return valueName.isEmpty() ? QStringLiteral("@") : escapePart(valueName);
}

QString shownName(const QString &stored)
{
    return stored == QLatin1String("@") ? QString() : unescapePart(stored);
}

} // namespace

Registry::Registry(const QString &storeFile, Prompter *prompter,
                   std::unique_ptr<const StoreLock> lock)
    : m_prompter(prompter)
    , m_lock(std::move(lock))
{
    // QSettings opens the file by name: a link is read and then replaced by a regular file, and
    // a pipe, socket or device (which would keep the start waiting) is moved aside. A folder
    // cannot be opened at all: it stays, and listing reports it.
    StoreFile::detachLink(storeFile);
    if (StoreFile::isNonRegular(storeFile) && !QFileInfo(storeFile).isDir())
        StoreFile::moveAside(storeFile, QStringLiteral(".damaged"));
    else if (QFileInfo(storeFile).size() > MaxStoreBytes)
        StoreFile::moveAside(storeFile, QStringLiteral(".oversized"));
    m_settings = std::make_unique<QSettings>(storeFile, QSettings::IniFormat);
    // A file that did not parse cleanly is rewritten from what could be read at the next change;
    // its bytes are kept beside it first, never over an earlier copy.
    if (m_settings->status() == QSettings::FormatError)
        StoreFile::copyAside(storeFile, storeFile + QStringLiteral(".damaged"));
}

Registry::~Registry() = default;

QString Registry::fileName() const
{
    return m_settings->fileName();
}

std::optional<QString> Registry::group(Root root, const QString &key) const
{
    if (m_lastGroup && root == m_lastRoot && key == m_lastKey)
        return m_lastGroup;
    if (key.startsWith(Separator) || key.endsWith(Separator) || key.contains(QLatin1String("\\\\")))
        return std::nullopt;
    QString path = root == HKEY_CLASSES_ROOT ? QStringLiteral("HKEY_CLASSES_ROOT")
                                             : QStringLiteral("HKEY_CURRENT_USER");
    if (key.isEmpty()) {
        m_lastRoot = root;
        m_lastKey = key;
        m_lastGroup = path;
        return path;
    }
    const QStringList parts = key.split(Separator);
    for (const QString &part : parts)
        path += QLatin1Char('/') + escapePart(part);
    m_lastRoot = root;
    m_lastKey = key;
    m_lastGroup = path;
    return path;
}

const QStringList &Registry::valueNames(const QString &group) const
{
    if (!m_listValid || m_listedGroup != group) {
        m_settings->beginGroup(group);
        m_listedNames = m_settings->childKeys();
        m_settings->endGroup();
        m_listedGroup = group;
        m_listValid = true;
    }
    return m_listedNames;
}

std::optional<QString> Registry::ReadRegValue(Root root, const QString &key,
                                              const QString &valueName) const
{
    const auto path = group(root, key);
    if (!path)
        return std::nullopt;
    const QVariant value = m_settings->value(*path + QLatin1Char('/') + storedName(valueName));
    if (!value.isValid())
        return std::nullopt;
    // A text with commas that a hand edit left unquoted reads back as a list.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

void Registry::WriteRegString(Root root, const QString &key, const QString &valueName,
                              const QString &text)
{
    const auto path = group(root, key);
    if (!path)
        return;
    m_settings->setValue(*path + QLatin1Char('/') + storedName(valueName), text);
    m_listValid = false;
}

bool Registry::DeleteRegValue(Root root, const QString &key, const QString &valueName)
{
    const auto path = group(root, key);
    if (!path)
        return false;
    const QString name = *path + QLatin1Char('/') + storedName(valueName);
    if (!m_settings->contains(name))
        return false;
    m_settings->remove(name);
    m_listValid = false;
    return true;
}

std::optional<QString> Registry::EnumRegValue(Root root, const QString &key, int index) const
{
    const auto path = group(root, key);
    if (!path)
        return std::nullopt;
    if (m_settings->status() == QSettings::AccessError) {
        if (m_prompter)
            m_prompter->inform(QStringLiteral("读取系统注册表时发生意外错误!"));
        return std::nullopt;
    }
    // A listing starts at 0: the names are read afresh then, since another store object (on
    // another thread) may have written the file.
    if (index == 0)
        m_listValid = false;
    const QStringList &names = valueNames(*path);
    if (index < 0 || index >= names.size())
        return std::nullopt;
    return key + Separator + shownName(names.at(index));
}

bool Registry::sync()
{
    if (m_lock)
        m_lock->clearStale(m_settings->fileName());
    StoreFile::detachLink(m_settings->fileName());
    m_settings->sync();
    return m_settings->status() != QSettings::AccessError;
}
