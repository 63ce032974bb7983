#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Kills a process while it saves one of the program's stores. The test process starts itself
// again as the writer (runWriter() in its main), lets it save versions of a store one after the
// other, and kills it at a random moment of a later save; the test then reads the store as the
// next start would.
namespace KillHarness {

// Saves version n of a store; false when the save said it failed.
using Saver = std::function<bool(int n)>;

struct Store
{
    QString name;
    // Below the root: the store's file, or one of its files.
    QString file;
    // Written under the settings lock "<file>.lock".
    bool locked;
    // What version n holds, in the form read() gives it back.
    std::function<QStringList(int n)> content;
    // Opens the store below a root folder as the program does, ready to save versions.
    std::function<Saver(const QString &root)> open;
    // Reads the store as the next start does.
    std::function<QStringList(const QString &root)> read;
};

// The writer's side: when the arguments ask for a writer, saves versions of the named store of
// stores until it is killed, and gives the process's exit code; nothing otherwise.
std::optional<int> runWriter(int argc, char **argv, const QList<Store> &stores);

struct Kill
{
    // The last version the writer reported saved; 0 when it reported none.
    int lastSaved = 0;
    // Why the writer could not be run and killed mid-save; empty when it was.
    QString failure;
};

// Starts a writer of the named store below root, saving from version first on, and kills it at
// some moment after its first save.
Kill saveAndKill(const QString &name, const QString &root, int first);

// What a save leaves where the file system cannot hold an unnamed temporary file: a file named
// after the store's file and six random letters, holding part of its content (or of another
// save's, when the file is not there).
bool leaveTemporary(const QString &file);

// Where two readings first part, briefly.
QString firstDifference(const QStringList &read, const QStringList &expected);

// Padding that makes each save long enough to be killed in the middle of it.
QString filler(int size);
// count lines of pattern, its %1 the version and its %2 the line's number.
QStringList numbered(const QString &pattern, int n, int count);

} // namespace KillHarness
