#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Text files the program reads and writes itself, and files carried over from older installations.
namespace LocalText {

// UTF-8 with or without a byte-order mark; bytes that are not valid UTF-8 are read as GB18030.
QString decode(const QByteArray &bytes);
// UTF-8 that decode gives back whole: a text that begins with U+FEFF gets a byte-order mark in
// front, since decode takes the first one off.
QByteArray encode(const QString &text);

// Reads at most maxBytes from a device in steps, so that a large limit reserves no memory a small
// file does not need.
QByteArray readAtMost(QIODevice &device, qint64 maxBytes);
// Reads at most maxBytes from the file at path; false when it cannot be opened, is not a regular
// file (a pipe is never waited on), is larger than maxBytes or fails while reading.
bool readFile(const QString &path, qint64 maxBytes, QByteArray *bytes);

} // namespace LocalText
