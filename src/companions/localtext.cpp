/*
 * Turns file bytes into text, trying strict UTF-8 before GB18030, and reads a file only if it fits
 * within a byte limit.
 */
#include "localtext.h"

#include <QFile>
#include <QStringDecoder>

namespace LocalText {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // A leading three-byte mark is dropped before decoding.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
    // Without a GB18030 codec, the bytes are decoded as UTF-8 anyway, with invalid sequences
    // replaced.
    if (gb18030.isValid())
        return gb18030.decode(view);
    return QString::fromUtf8(view);
}

bool readFile(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than allowed tells an oversized file from one of exactly maxBytes.
    const QByteArray content = file.read(maxBytes + 1);
    // With maxBytes 100, a 101-byte read fails. *bytes is left untouched on any failure.
    if (content.size() > maxBytes || file.error() != QFileDevice::NoError)
        return false;
    *bytes = content;
    return true;
}

} // namespace LocalText
