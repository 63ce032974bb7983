/*
 * Points five environment variables at folders inside one temporary directory for as long as a
 * TestEnv lives. The constructor saves each old value, creates each folder and sets the variable.
 * The destructor restores each saved value, or unsets any variable that had none.
 */
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char *const Variables[] = {"VELARO_APPPATH", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_RUNTIME_DIR", "HOME"};
}

TestEnv::TestEnv()
{
    for (int i = 0; i < 5; ++i)
        m_saved[i] = qgetenv(Variables[i]);
    const QString values[] = {appPath(), root() + QStringLiteral("config"),
                              root() + QStringLiteral("data"), runtimeDir(),
                              root() + QStringLiteral("home")};
    for (int i = 0; i < 5; ++i) {
        QDir().mkpath(values[i]);
        qputenv(Variables[i], values[i].toUtf8());
    }
    // Restricted to its owner, as the XDG base directory rules require of the runtime folder.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TestEnv::~TestEnv()
{
    for (int i = 0; i < 5; ++i) {
        // A null saved value marks a variable that was not set, so it is removed rather than set
        // to empty.
        if (m_saved[i].isNull())
            qunsetenv(Variables[i]);
        else
            qputenv(Variables[i], m_saved[i]);
    }
}

QString TestEnv::writeFile(const QString &relativePath, const QByteArray &content) const
{
    // relativePath takes no leading slash, since root() already ends in one; "a/b.txt" creates a/
    // first. The path is returned even when the file could not be opened.
    const QString path = root() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
