#pragma once

#include <QObject>
#include <QString>

#include "base/settingsstore.h"

// The interface language, stored as softlang: 0 English, 1 Chinese. Read once when the program
// builds its windows; set() stores the choice and every caption follows the changed signal. A
// stored value other than 0 or 1 is kept as stored, and the captions keep their designed text.
class Language final : public QObject
{
    Q_OBJECT
public:
    enum Value { English = 0, Chinese = 1 };
    static constexpr SettingKey<int> softlang{"softlang", Chinese};

    explicit Language(SettingsStore &settings, QObject *parent = nullptr);

    int value() const { return m_value; }
    // Stores the value and announces it, also when it is the same (the load applies it so).
    void set(int value);

    // The text for the current language; empty for a value other than 0 or 1, so that callers
    // keep the text they have.
    QString pick(const char *english, const char *chinese) const;
    static QString pick(int language, const char *english, const char *chinese);

signals:
    void changed(int value);

private:
    SettingsStore &m_settings;
    int m_value = Chinese;
};
