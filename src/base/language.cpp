#include "base/language.h"

#include "base/settingsstore.h"

namespace {
const QString Key = QStringLiteral("softlang");
}

Language::Language(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_value(settings.number(Key, Chinese))
{
}

void Language::set(int value)
{
    m_value = value;
    m_settings.setNumber(Key, value);
    emit changed(value);
}

QString Language::pick(const char *english, const char *chinese) const
{
    return pick(m_value, english, chinese);
}

QString Language::pick(int language, const char *english, const char *chinese)
{
    if (language == English)
        return QString::fromUtf8(english);
    if (language == Chinese)
        return QString::fromUtf8(chinese);
    return {};
}
