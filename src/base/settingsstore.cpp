/*
 * Keeps the per-user settings in one INI file through QSettings. Each write sets the value, syncs
 * the whole file, and then emits changed for each key whose text differed. A Batch raises
 * m_batchDepth so that save() only collects keys; endBatch() does the single deferred sync and
 * announcement when the outermost batch ends. The typed readers go through the static parsers,
 * which all build on toSingle.
 */
#include "base/settingsstore.h"

#include "base/storefile.h"

#include <QSettings>

#include <cmath>
#include <limits>

namespace {

// QSettings opens the file by name: what it finds there must be a regular file it can read whole
// without waiting, and never a link it would save through.
const QString &prepared(const QString &iniPath)
{
    // prepared() runs in the member initialiser, so the file is checked and set aside before
    // QSettings opens it.
    StoreFile::prepare(iniPath, SettingsStore::MaxFileBytes, QStringLiteral(".damaged"));
    return iniPath;
}

} // namespace

SettingsStore::SettingsStore(const QString &iniPath, std::unique_ptr<const StoreLock> lock)
    : m_settings(std::make_unique<QSettings>(prepared(iniPath), QSettings::IniFormat))
    , m_lock(std::move(lock))
{
}

void SettingsStore::save(const QList<QPair<QString, QString>> &changedKeys)
{
    // Inside a batch the keys are only collected, duplicates included, and the file is written
    // later by endBatch.
    if (m_batchDepth > 0) {
        m_savePending = true;
        m_pendingChanges += changedKeys;
        return;
    }
    // Clears what a killed writer left before the file is rewritten.
    if (m_lock)
        m_lock->clearStale(m_settings->fileName());
    // A link put in the file's place meanwhile is replaced, never written through.
    StoreFile::detachLink(m_settings->fileName());
    m_settings->sync();
    // Announced once the file holds every value.
    for (const auto &[section, key] : changedKeys)
        emit changed(section, key);
}

void SettingsStore::endBatch()
{
    // Only the end of the outermost batch saves, and only if a write happened. A nested batch
    // going from depth 2 to 1 returns, and an empty batch leaves m_savePending false, so nothing
    // is written.
    if (--m_batchDepth > 0 || !std::exchange(m_savePending, false))
        return;
    save(std::exchange(m_pendingChanges, {}));
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::ReadSetting(const QString &section, const QString &key,
                                   const QString &def) const
{
    const QVariant value = m_settings->value(section + QLatin1Char('/') + key);
    if (!value.isValid())
        return def;
    // A text with commas that another writer left unquoted comes back as a list.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
}

void SettingsStore::WriteSetting(const QString &section, const QString &key, const QString &value)
{
    const QString path = section + QLatin1Char('/') + key;
    // The old value is compared before setValue overwrites it; an unchanged value is still synced
    // but not announced.
    const bool differs = !m_settings->contains(path) || m_settings->value(path).toString() != value;
    m_settings->setValue(path, value);
    QList<QPair<QString, QString>> changedKeys;
    if (differs)
        changedKeys.append({section, key});
    save(changedKeys);
}

QString SettingsStore::text(const QString &key, const QString &def) const
{
    return ReadSetting(Setting, key, def);
}

std::optional<double> SettingsStore::toSingle(const QString &text)
{
    bool ok = false;
    // trimmed() lets " 12.5 " read as 12.5; infinite or NaN results are refused.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> SettingsStore::toNumber(const QString &text)
{
    const auto value = toSingle(text);
    // Values beyond int's range are refused, not wrapped. lround rounds halves away from zero, so
    // "2.5" gives 3 and "-2.5" gives -3.
    if (!value || std::abs(*value) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(std::lround(*value));
}

std::optional<bool> SettingsStore::toFlag(const QString &text)
{
    const QString t = text.trimmed();
    // The words are checked first, in any case, so "TRUE" and "false" match. After that, any
    // finite number counts: "0" and "0.0" are off, "-1" is on.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto value = toSingle(t))
        return *value != 0.0;
    return std::nullopt;
}

int SettingsStore::number(const QString &key, int def) const
{
    // A missing key gives empty text, which toNumber refuses, so def is returned.
    return toNumber(text(key)).value_or(def);
}

double SettingsStore::single(const QString &key, double def) const
{
    return toSingle(text(key)).value_or(def);
}

bool SettingsStore::flag(const QString &key, bool def) const
{
    return toFlag(text(key)).value_or(def);
}

void SettingsStore::setText(const QString &key, const QString &value)
{
    WriteSetting(Setting, key, value);
}

void SettingsStore::setTexts(const QList<QPair<QString, QString>> &values)
{
    QList<QPair<QString, QString>> differing;
    for (const auto &[key, value] : values) {
        const QString path = Setting + QLatin1Char('/') + key;
        // Every pair is set before the one save, so the synced file holds all of them; only keys
        // whose text changed are announced.
        if (!m_settings->contains(path) || m_settings->value(path).toString() != value)
            differing.append({Setting, key});
        m_settings->setValue(path, value);
    }
    save(differing);
}

void SettingsStore::setNumber(const QString &key, int value)
{
    setText(key, QString::number(value));
}

void SettingsStore::setFlag10(const QString &key, bool on)
{
    setText(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::setFlagTF(const QString &key, bool on)
{
    setText(key, on ? QStringLiteral("True") : QStringLiteral("False"));
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

void SettingsStore::onChange(std::initializer_list<QString> keys, QObject *context,
                             std::function<void()> apply)
{
    // Keys are matched case-insensitively, so onChange({"PageCnt"}) fires on a write to "pagecnt";
    // the connection ends when context is destroyed.
    const QStringList watched(keys.begin(), keys.end());
    connect(this, &SettingsStore::changed, context,
            [watched, apply = std::move(apply)](const QString &section, const QString &key) {
                if (section == Setting && watched.contains(key, Qt::CaseInsensitive))
                    apply();
            });
}
