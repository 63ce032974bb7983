/*
 * decode and encode are paired, so encode's bytes decode back to the same text. readFile opens
 * through StoreFile::openRegular, reads through readAtMost and leaves the caller's buffer
 * untouched on any failure.
 */
#include "base/localtext.h"

#include "base/storefile.h"

#include <QFile>
#include <QStringDecoder>

namespace LocalText {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // The mark is taken off above; a U+FEFF after it is text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    // Only bytes that are not valid UTF-8 reach this point.
    QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
    if (gb18030.isValid())
        return gb18030.decode(view);
    // Without a GB18030 codec, the bytes are read as UTF-8 with invalid sequences replaced.
    return QString::fromUtf8(view);
}

QByteArray encode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return text.startsWith(QChar(0xFEFF)) ? "\xEF\xBB\xBF" + bytes : bytes;
}

QByteArray readAtMost(QIODevice &device, qint64 maxBytes)
{
    constexpr qint64 Step = 1024 * 1024;
    QByteArray bytes;
    while (bytes.size() < maxBytes) {
        // Each read asks for at most 1 MiB. An empty chunk, at the end or on an error, ends the
        // loop.
        const QByteArray chunk = device.read(qMin(Step, maxBytes - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

bool readFile(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    QFile file;
    if (!StoreFile::openRegular(file, path))
        return false;
    // One byte more than allowed tells an oversized file from one of exactly maxBytes.
    const QByteArray content = readAtMost(file, maxBytes + 1);
    // With maxBytes 10, an 11-byte file gives 11 bytes here and fails, while a 10-byte file
    // succeeds.
    if (content.size() > maxBytes || file.error() != QFileDevice::NoError)
        return false;
    *bytes = content;
    return true;
}

} // namespace LocalText
