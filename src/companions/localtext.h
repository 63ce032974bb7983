#pragma once

#include <QByteArray>
#include <QString>

// Text files the program reads and writes itself, and files carried over from older installations.
namespace LocalText {

// UTF-8 with or without a byte-order mark; bytes that are not valid UTF-8 are read as GB18030.
QString decode(const QByteArray &bytes);

// Reads at most maxBytes from the file at path; false when it cannot be opened, is larger than
// maxBytes or fails while reading.
bool readFile(const QString &path, qint64 maxBytes, QByteArray *bytes);

} // namespace LocalText
