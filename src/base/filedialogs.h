#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The open and save file choosers. The program's windows get one at construction, so tests can
// answer for the user. Filters keep the program's own form, label and patterns joined by "|":
//   HTML 文件|*.HTM;*.HTML|所有文件|*.*
// and filter indexes count those pairs from 1.
class FileDialogs
{
public:
    struct Request
    {
        QString title;
        QString initialFolder;
        QString fileName; // proposed name; an absolute path also picks the folder
        QString filter;
        int filterIndex = 1;         // the pair shown first
        QString defaultExtension;    // without the dot; added to bare names by ShowSave only
        bool fileMustExist = false;  // ShowOpen: refuse names that do not exist
        bool multiSelect = false;    // ShowOpen: several existing files at once
        bool overwritePrompt = true; // ShowSave: ask before replacing a file
    };

    struct Result
    {
        bool accepted = false;
        QStringList files;   // absolute paths, empty when cancelled
        int filterIndex = 0; // the pair chosen last; 0 when the request had no usable filter

        QString file() const { return files.value(0); }
    };

    // One entry of the chooser's filter list.
    struct NameFilter
    {
        QString text;        // "HTML 文件 (*.HTM *.HTML *.htm *.html)"
        int filterIndex = 0; // the pair it came from; 0 for the fallback entry
        bool everyFile = false;
    };

    virtual ~FileDialogs() = default;

    virtual Result ShowOpen(const Request &request) = 0;
    virtual Result ShowSave(const Request &request) = 0;

    // The filter list for the chooser. Every pattern is offered as written, in upper case and in
    // lower case; "*.*" and "*" become "*". Blanks around items are ignored, a pair without a
    // label shows its patterns alone, a pair without patterns (also a last label with nothing
    // after it) is dropped. A filter left with no pair gives the single entry "*" (index 0).
    static QList<NameFilter> nameFilters(const QString &filter);
    // The extension ShowSave adds to a bare name while the pair at filterIndex is chosen: the
    // request's default extension, or nothing when that pair stands for every file.
    static QString defaultSuffix(const Request &request, int filterIndex);
    // fileName with that extension added when its last part holds no ".".
    static QString withDefaultExtension(const QString &fileName, const Request &request,
                                        int filterIndex);
};
