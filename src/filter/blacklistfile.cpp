#include "blacklistfile.h"

#include "base/localtext.h"
#include "base/storefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// A list of a million ordinary addresses fits well below this; anything larger is not a list the
// program wrote, and only its head is read.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

const QString Blank = QStringLiteral("about:blank");

// UTF-8 as written here; a line that is not valid UTF-8 was written in the Chinese code page
// (GB18030) by a list carried over from another system.
QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030", QStringDecoder::Flag::Stateless);
    return gb.isValid() ? QString(gb.decode(bytes)) : text;
}

void appendLine(QStringList &entries, QStringView text)
{
    const QString line = text.trimmed().toString();
    if (!isSkippedBlackListLine(line))
        entries.append(line);
}

// Calls lineFn with each line of text; lines end in CR LF, LF or CR.
template<typename View, typename LineFn>
void forEachLine(View text, LineFn lineFn)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = text.at(i);
        if (c != '\n' && c != '\r')
            continue;
        lineFn(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < size && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lineFn(text.sliced(start));
}

} // namespace

bool isSkippedBlackListLine(const QString &trimmed)
{
    return trimmed.isEmpty() || trimmed.compare(Blank, Qt::CaseInsensitive) == 0;
}

BlackListContent ReadBlackList(const QString &path)
{
    BlackListContent content;
    // Only a regular file is read: a pipe in its place reads as an empty list, without waiting.
    QFile file;
    const QString source = StoreFile::occupied(path) ? path : path + QStringLiteral(".bak");
    if (!StoreFile::openRegular(file, source))
        return content;

    QByteArray bytes = LocalText::readAtMost(file, MaxFileBytes);
    if (!file.atEnd()) {
        content.truncated = true;
        // Keep whole lines only.
        const qsizetype end = qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(end < 0 ? 0 : end + 1);
    }
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);

    // The file's byte-order mark is taken off above; a U+FEFF after it is text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString whole = utf8.decode(view);
    if (!utf8.hasError()) {
        forEachLine(QStringView(whole),
                    [&](QStringView line) { appendLine(content.entries, line); });
    } else {
        forEachLine(view, [&](QByteArrayView line) {
            appendLine(content.entries, decodeLine(line));
        });
    }
    return content;
}

bool WriteBlackList(const QString &path, const QStringList &list)
{
    QByteArray bytes;
    for (const QString &entry : list) {
        const QString line = entry.trimmed();
        if (isSkippedBlackListLine(line))
            continue;
        // A first line that begins with U+FEFF would be read as a byte-order mark and lose it.
        if (bytes.isEmpty() && line.startsWith(QChar(0xFEFF)))
            bytes += "\xEF\xBB\xBF";
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    // A link in the file's place is replaced, never written through.
    if (!StoreFile::detachLink(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}
