#pragma once

#include <QString>
#include <QTemporaryDir>

// Points every per-user folder the program uses (VELARO_APPPATH, XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_RUNTIME_DIR, HOME) into one temporary folder for the life of the object, so a
// test never touches the real home folder. Create it before anything reads those folders.
class TestEnv final
{
public:
    TestEnv();
    ~TestEnv();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    QString appPath() const { return root() + QStringLiteral("app/"); }
    QString configDir() const { return root() + QStringLiteral("config/velaro/"); }
    QString runtimeDir() const { return root() + QStringLiteral("runtime/"); }
    QString settingsFile() const { return configDir() + QStringLiteral("velaro.ini"); }

    // Writes a small file below the root and returns its absolute path.
    QString writeFile(const QString &relativePath, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[5];
};
