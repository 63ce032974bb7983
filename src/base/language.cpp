#include "base/language.h"

#include "base/settingsstore.h"

Language::Language(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_value(settings.number(softlang))
{
}

void Language::set(int value)
{
    m_value = value;
    m_settings.setNumber(softlang, value);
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
