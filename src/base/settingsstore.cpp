#include "base/settingsstore.h"

#include "platform/settingslock.h"

#include <QSettings>

#include <cmath>
#include <limits>

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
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
    m_settings->setValue(section + QLatin1Char('/') + key, value);
    clearStaleSettingsLock(m_settings->fileName());
    m_settings->sync();
}

QString SettingsStore::text(const QString &key, const QString &def) const
{
    return ReadSetting(Setting, key, def);
}

std::optional<double> SettingsStore::toSingle(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> SettingsStore::toNumber(const QString &text)
{
    const auto value = toSingle(text);
    if (!value || std::abs(*value) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(std::lround(*value));
}

std::optional<bool> SettingsStore::toFlag(const QString &text)
{
    const QString t = text.trimmed();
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
    for (const auto &[key, value] : values)
        m_settings->setValue(Setting + QLatin1Char('/') + key, value);
    clearStaleSettingsLock(m_settings->fileName());
    m_settings->sync();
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
