#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the targets share: the application object some classes want, and a private folder that
// file readers read their input from. HOME and the XDG folders point into it as well, so nothing
// a reader does reaches the user's own files. Both are made by the one LLVMFuzzerInitialize in
// fuzzinput.cpp, which every target links.
namespace FuzzInput {

QByteArray bytes(const uint8_t *data, size_t size);
// A path directly inside the private folder, for what lasts the whole run.
QString path(const QString &name);

// A new, empty folder inside the private one; the previous one is removed. Each input gets its
// own: Qt keeps settings files it has parsed in a cache keyed by their name, so a file written
// again under an old name might be answered from that cache instead of being read.
QString freshFolder();

// Replaces the file at path with bytes and returns path.
QString write(const QString &path, const QByteArray &bytes);
QByteArray read(const QString &path);

} // namespace FuzzInput

// The harness's own check failed: prints what differed and aborts, so libFuzzer keeps the input.
[[noreturn]] void fuzzFailure(const char *what, const QString &detail = {});
