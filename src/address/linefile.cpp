#include "linefile.h"

#include "base/storefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace LineFile {
namespace {

class LineDecoder
{
public:
    // The text of one line, and whether it was read without loss.
    QString decode(const QByteArray &bytes, bool *clean)
    {
        *clean = true;
        bool ascii = true;
        for (const char byte : bytes) {
            if (uchar(byte) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii)
            return QString::fromLatin1(bytes);
        m_utf8.resetState();
        QString text = m_utf8.decode(bytes);
        if (!m_utf8.hasError())
            return text;
        if (m_gb18030.isValid()) {
            m_gb18030.resetState();
            text = m_gb18030.decode(bytes);
            if (!m_gb18030.hasError())
                return text;
        }
        *clean = false;
        return QString::fromUtf8(bytes);
    }

private:
    // The file's byte-order mark is taken off before; a line's own U+FEFF is text.
    QStringDecoder m_utf8{QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                                      | QStringConverter::Flag::ConvertInitialBom};
    QStringDecoder m_gb18030{"GB18030", QStringConverter::Flag::Stateless};
};

} // namespace

ReadResult read(const QString &path, const Limits &limits,
                const std::function<bool(const QString &line)> &line)
{
    ReadResult result;
    // Only a regular file is read; a pipe in the file's place is skipped, never waited on.
    QFile file;
    if (!StoreFile::openRegular(file, path)) {
        if (StoreFile::occupied(path)
            || !StoreFile::openRegular(file, path + QStringLiteral(".bak")))
            return result;
    }
    result.found = true;

    LineDecoder decoder;
    QByteArray pending;
    bool skipping = false; // inside a line that is already too long
    bool afterCr = false;  // the last chunk ended in CR: a leading LF belongs to it
    bool first = true;
    qint64 total = 0;
    constexpr qint64 ChunkBytes = 256 * 1024;

    auto emitLine = [&](const QByteArray &bytes) {
        bool clean = true;
        const QString text = decoder.decode(bytes, &clean);
        if (!clean)
            result.incomplete = true;
        return line(text);
    };

    while (!file.atEnd()) {
        if (total >= limits.maxFileBytes) {
            result.incomplete = true;
            return result;
        }
        QByteArray chunk = file.read(qMin(ChunkBytes, limits.maxFileBytes - total));
        if (chunk.isEmpty())
            break;
        total += chunk.size();
        qsizetype start = 0;
        if (first) {
            first = false;
            if (chunk.startsWith("\xEF\xBB\xBF"))
                start = 3;
        }
        if (afterCr && start < chunk.size() && chunk.at(start) == '\n')
            ++start;
        afterCr = false;
        for (qsizetype i = start; i < chunk.size(); ++i) {
            const char c = chunk.at(i);
            if (c != '\n' && c != '\r')
                continue;
            if (!skipping) {
                pending.append(chunk.constData() + start, i - start);
                if (pending.size() > limits.maxLineBytes) {
                    result.incomplete = true;
                } else if (!emitLine(pending)) {
                    return result;
                }
            }
            pending.clear();
            skipping = false;
            if (c == '\r') {
                if (i + 1 < chunk.size()) {
                    if (chunk.at(i + 1) == '\n')
                        ++i;
                } else {
                    afterCr = true;
                }
            }
            start = i + 1;
        }
        if (!skipping && start < chunk.size()) {
            pending.append(chunk.constData() + start, chunk.size() - start);
            if (pending.size() > limits.maxLineBytes) {
                pending.clear();
                skipping = true;
                result.incomplete = true;
            }
        }
    }
    if (skipping)
        return result;
    if (pending.size() > limits.maxLineBytes)
        result.incomplete = true;
    else if (!pending.isEmpty())
        emitLine(pending);
    return result;
}

bool write(const QString &path, const QStringList &lines, const Limits &limits)
{
    // A link in the file's place is replaced, never written through.
    if (!StoreFile::detachLink(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    buffer.reserve(256 * 1024);
    // A first line that begins with U+FEFF would be read as a byte-order mark and lose it.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        buffer += "\xEF\xBB\xBF";
    // Never more than the reader takes: a line it would skip is left out, and the lines past its
    // limit (the last ones) are dropped.
    qint64 total = buffer.size();
    for (const QString &text : lines) {
        const QByteArray bytes = text.toUtf8();
        if (bytes.size() > limits.maxLineBytes)
            continue;
        total += bytes.size() + 2;
        if (total > limits.maxFileBytes)
            break;
        buffer += bytes;
        buffer += "\r\n";
        if (buffer.size() >= 256 * 1024) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    if (!file.commit())
        return false;
    QFile::remove(path + QStringLiteral(".bak"));
    return true;
}

void keepCopy(const QString &path, const QString &suffix)
{
    QString source = path;
    if (!StoreFile::occupied(source))
        source += QStringLiteral(".bak");
    StoreFile::copyAside(source, path + suffix);
}

} // namespace LineFile
