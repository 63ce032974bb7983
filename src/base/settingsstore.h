#pragma once

#include "base/storelock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class QSettings;

// A setting's key and its default, declared once by the area that owns it:
//   inline constexpr SettingKey<int> PageCnt{"PageCnt", 15};
// A default computed at run time (a position centred on the screen) is passed where it is read.
template <typename T>
struct SettingKey
{
    const char *name;
    T def;

    QString key() const { return QString::fromLatin1(name); }
};

// The per-user store of named text values, one INI file:
//   [setting]
//   Run=1
//   softlang=0
// Every value is text. The typed readers return the caller's default for a value that is absent
// or cannot be read as their type, so a hand-edited or damaged file never stops the program.
class SettingsStore final : public QObject
{
    Q_OBJECT
public:
    // Only a regular file of at most this size is read. Anything else in its place (a bigger file,
    // a pipe, a folder) is set aside as iniPath + ".damaged" (then ".damaged.1", … never replacing
    // an earlier one) and the defaults are used; a symbolic link is read, then replaced by a
    // regular file, so no save writes through it.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // lock clears what a killed writer left before each write; without one nothing is cleared.
    explicit SettingsStore(const QString &iniPath, std::unique_ptr<const StoreLock> lock = {});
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

    // The same, by declared key.
    int number(const SettingKey<int> &key) const { return number(key.key(), key.def); }
    bool flag(const SettingKey<bool> &key) const { return flag(key.key(), key.def); }
    double single(const SettingKey<double> &key) const { return single(key.key(), key.def); }
    template <typename T>
    void setNumber(const SettingKey<T> &key, int value) { setNumber(key.key(), value); }
    template <typename T>
    void setFlag10(const SettingKey<T> &key, bool on) { setFlag10(key.key(), on); }
    template <typename T>
    void setFlagTF(const SettingKey<T> &key, bool on) { setFlagTF(key.key(), on); }

    void setText(const QString &key, const QString &value);
    // Several [setting] values in one save, so the file holds all of them or none.
    void setTexts(const QList<QPair<QString, QString>> &values);
    void setNumber(const QString &key, int value);
    void setFlag10(const QString &key, bool on);   // "1" / "0"
    void setFlagTF(const QString &key, bool on);   // "True" / "False"

    QString fileName() const;

    // While one is alive, writes are kept and saved in one go when the last one ends, and only
    // then announced: the exit stores everything with one rewrite of the file.
    class [[nodiscard]] Batch
    {
    public:
        explicit Batch(SettingsStore &store) : m_store(&store) { ++store.m_batchDepth; }
        Batch(Batch &&other) noexcept : m_store(std::exchange(other.m_store, nullptr)) {}
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        Batch &operator=(Batch &&) = delete;
        ~Batch()
        {
            if (m_store)
                m_store->endBatch();
        }

    private:
        SettingsStore *m_store;
    };
    Batch batch() { return Batch(*this); }

    // Runs whenever one of the [setting] keys is written with another value than it had, by
    // anyone: the way an area applies its keys when the options dialog or another area changes
    // them.
    void onChange(std::initializer_list<QString> keys, QObject *context,
                  std::function<void()> apply);

    // The text forms, shared with every reader of stored values.
    static std::optional<int> toNumber(const QString &text);
    static std::optional<double> toSingle(const QString &text);
    static std::optional<bool> toFlag(const QString &text);

signals:
    // A value was written that differs from the one stored before; after the file is saved.
    void changed(const QString &section, const QString &key);

private:
    // Saves, or marks a save for the end of the batch; then announces the keys (at once, or at
    // the batch's end).
    void save(const QList<QPair<QString, QString>> &changedKeys);
    void endBatch();

    int m_batchDepth = 0;
    bool m_savePending = false;
    QList<QPair<QString, QString>> m_pendingChanges;

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<const StoreLock> m_lock;
};
