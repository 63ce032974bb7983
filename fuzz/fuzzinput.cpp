/*
 * Gives every fuzz target a private temporary folder and hands it each input as bytes or as a file
 * inside that folder. LLVMFuzzerInitialize calls init once, which creates the folder, points HOME,
 * the XDG folders and VELARO_APPPATH into it, and then creates the application object. Each target
 * then calls freshFolder for every input and writes its bytes there, and fuzzFailure ends the
 * process when a check fails.
 */
#include "fuzzinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzInput {
namespace {

QTemporaryDir &privateDir()
{
    // Static, so the folder lives as long as the process; QTemporaryDir replaces the XXXXXX with a
    // unique name and removes the folder when it is destroyed.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velaro-fuzz-XXXXXX"));
    return dir;
}

void init(int *argc, char ***argv)
{
    QTemporaryDir &dir = privateDir();
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: no private folder in %s\n", qPrintable(QDir::tempPath()));
        std::exit(1);
    }
    const QByteArray root = QFile::encodeName(dir.path());
    for (const char *folder : {"home", "config", "data", "runtime"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    // The variables are set before QCoreApplication is constructed, and each one points into the
    // folder made above.
    qputenv("HOME", root + "/home");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("VELARO_APPPATH", root + "/home");
    // Lives as long as the process; Qt's own globals outlive it anyway.
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
}

} // namespace

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString path(const QString &name)
{
    return QDir(privateDir().path()).filePath(name);
}

QString freshFolder()
{
    static int runs = 0;
    const QDir root(privateDir().path());
    // Only the previous input's folder is removed: the first call creates run-1, and the second
    // deletes run-1 and creates run-2.
    if (runs > 0)
        QDir(root.filePath(QStringLiteral("run-%1").arg(runs))).removeRecursively();
    ++runs;
    const QString folder = root.filePath(QStringLiteral("run-%1").arg(runs));
    root.mkpath(folder);
    return folder;
}

QString write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFailure("could not write the input file", path);
    return path;
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FuzzInput

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::init(argc, argv);
    return 0;
}

void fuzzFailure(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", qUtf8Printable(detail.left(2000)));
    std::abort();
}
