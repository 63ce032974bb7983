/*
 * Keeps the language in m_value, read once at construction. set() writes and announces it. A
 * change written by other code is announced only when it differs from m_value and is 0 or 1.
 */
#include "base/language.h"

#include "base/settingsstore.h"

Language::Language(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_value(settings.number(softlang))
{
    // The options dialog wrote the language: every caption follows, as after the menu's choice.
    settings.onChange({softlang.key()}, this, [this] {
        const int value = m_settings.number(softlang);
        // A stored 2 is ignored here, so m_value keeps the last choice.
        if (value == m_value || (value != English && value != Chinese))
            return;
        m_value = value;
        emit changed(value);
    });
}

void Language::set(int value)
{
    // m_value changes before the store, so the change handler then finds the value equal and does
    // not announce it a second time.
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
    return QString::fromUtf8(language == English ? english : chinese);
}

QString Language::pick(int language, const QString &english, const QString &chinese)
{
    return language == English ? english : chinese;
}
