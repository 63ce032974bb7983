#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

// The per-user store of named text values, one INI file:
//   [setting]
//   Run=1
//   softlang=0
// Every value is text. The typed readers return the caller's default for a value that is absent
// or cannot be read as their type, so a hand-edited or damaged file never stops the program.
class SettingsStore final
{
public:
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();

    static inline const QString Setting = QStringLiteral("setting");
    static inline const QString Web = QStringLiteral("web");

    QString ReadSetting(const QString &section, const QString &key, const QString &def) const;
    void WriteSetting(const QString &section, const QString &key, const QString &value);

    // Section "setting" shortcuts.
    QString text(const QString &key, const QString &def = {}) const;
    // An integer, or def when the text is not a number (a decimal fraction is rounded).
    int number(const QString &key, int def) const;
    // A position or size in twips, stored as a single-precision number.
    double single(const QString &key, double def) const;
    // "True"/"False" in any case, or a number (non-zero is on); def for anything else.
    bool flag(const QString &key, bool def) const;

    void setText(const QString &key, const QString &value);
    void setNumber(const QString &key, int value);
    void setFlag10(const QString &key, bool on);   // "1" / "0"
    void setFlagTF(const QString &key, bool on);   // "True" / "False"

    QString fileName() const;

    // The text forms, shared with every reader of stored values.
    static std::optional<int> toNumber(const QString &text);
    static std::optional<double> toSingle(const QString &text);
    static std::optional<bool> toFlag(const QString &text);

private:
    std::unique_ptr<QSettings> m_settings;
};
