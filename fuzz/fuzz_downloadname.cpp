// The file name a server suggests for a download (its Content-Disposition or the address's last
// part), as UTF-8: the name it is saved under by default, and the path proposed in a folder where
// that name, and the first few numbered ones, are taken.
#include "downloads/downloadnaming.h"
#include "fuzzinput.h"

#include <QSet>

namespace {

const QString Folder = QStringLiteral("/home/user/Downloads");

// What a name the program saves under never is: empty, a path, hidden, padded with blanks, holding
// control characters, or longer than a file name may be.
void checkName(const QString &name, const QString &suggested)
{
    bool control = false;
    for (const QChar c : name)
        control = control || c.category() == QChar::Other_Control || c == QChar::Null;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')) || name != name.trimmed() || control
        || name.toUtf8().size() > 255)
        fuzzFailure("an unsafe file name", suggested + " -> " + name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString suggested = QString::fromUtf8(FuzzInput::bytes(data, size));
    const QString name = DownloadNaming::safeFileName(suggested);
    checkName(name, suggested);
    if (DownloadNaming::safeFileName(name) != name)
        fuzzFailure("a safe name is changed again", name + " -> " + DownloadNaming::safeFileName(name));

    // The name and the next few numbered ones are taken: the proposal is a free, safe name in the
    // folder.
    QSet<QString> taken{Folder + QLatin1Char('/') + name};
    QString path;
    for (size_t round = 0; round < 1 + size % 4; ++round) {
        path = DownloadNaming::proposedPath(Folder, suggested,
                                            [&taken](const QString &p) { return taken.contains(p); });
        if (taken.contains(path) || !path.startsWith(Folder + QLatin1Char('/')))
            fuzzFailure("a proposed path that is taken or outside the folder", path);
        checkName(path.mid(Folder.size() + 1), suggested);
        taken.insert(path);
    }
    DownloadNaming::isProgramFile(path);
    return 0;
}
