#pragma once

#include <QObject>
#include <QString>

#include "base/settingsstore.h"

// The interface language, stored as softlang: 0 English, 1 Chinese. Read once when the program
// builds its windows; set() stores the choice and every caption follows the changed signal. A
// stored value other than 0 or 1 is kept as stored, and the captions show their Chinese text.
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

    // The one way to choose a text by language: the English one for English, the Chinese one for
    // any other value. The texts are UTF-8.
    QString pick(const char *english, const char *chinese) const;
    static QString pick(int language, const char *english, const char *chinese);
    static QString pick(int language, const QString &english, const QString &chinese);

signals:
    void changed(int value);

private:
    SettingsStore &m_settings;
    int m_value = Chinese;
};
