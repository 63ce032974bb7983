/*
 * Implements FileDialogs with a QFileDialog. ShowOpen and ShowSave both go through show, which
 * maps the request's flags to Qt's modes. show then translates between the request's filter
 * indexes and the dialog's filter texts in both directions, and keeps the save suffix in line with
 * the chosen filter.
 */
#include "platform/qtfiledialogs.h"

#include <QFileDialog>

QtFileDialogs::QtFileDialogs(QWidget *parent)
    : m_parent(parent)
{
}

FileDialogs::Result QtFileDialogs::ShowOpen(const Request &request)
{
    return show(request, false);
}

FileDialogs::Result QtFileDialogs::ShowSave(const Request &request)
{
    return show(request, true);
}

FileDialogs::Result QtFileDialogs::show(const Request &request, bool save)
{
    QFileDialog dialog(m_parent, request.title);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (request.multiSelect)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else if (request.fileMustExist)
            dialog.setFileMode(QFileDialog::ExistingFile);
        else
            dialog.setFileMode(QFileDialog::AnyFile);
    }

    // Each entry pairs a shown filter text with the request's own filterIndex. The filter that
    // matches request.filterIndex is preselected, and without a match the first one is.
    const QList<NameFilter> entries = nameFilters(request.filter);
    QStringList texts;
    qsizetype shown = 0;
    for (const NameFilter &entry : entries) {
        if (entry.filterIndex == request.filterIndex)
            shown = texts.size();
        texts << entry.text;
    }
    dialog.setNameFilters(texts);
    // Requires nameFilters to return at least one entry.
    dialog.selectNameFilter(texts.at(shown));
    // A text the dialog reports that is not in the list maps to the first entry's index.
    const auto filterIndexOf = [&entries, &texts](const QString &text) {
        const qsizetype position = texts.indexOf(text);
        return entries.at(position < 0 ? 0 : position).filterIndex;
    };

    if (save) {
        // Follows the chosen pair, so that a name saved under "every file" stays as typed.
        dialog.setDefaultSuffix(defaultSuffix(request, entries.at(shown).filterIndex));
        // The dialog's lifetime bounds the captured references, since exec runs while all of them
        // are alive.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &request, &filterIndexOf](const QString &text) {
                             dialog.setDefaultSuffix(defaultSuffix(request, filterIndexOf(text)));
                         });
    }
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    // A cancelled dialog, or one that returns no file, gives an empty Result.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    Result result;
    result.files = dialog.selectedFiles();
    if (result.files.isEmpty())
        return {};
    result.accepted = true;
    result.filterIndex = filterIndexOf(dialog.selectedNameFilter());
    // A desktop chooser may ignore the default suffix; the rule is the same, so this adds
    // nothing when the chooser already did it.
    if (save)
        result.files.first() =
            withDefaultExtension(result.files.first(), request, result.filterIndex);
    return result;
}
