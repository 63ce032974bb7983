#pragma once

#include "base/storelock.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Records each time a store asks to clear its lock: the store's file, and what the file held at
// that moment, so that a test sees whether the ask came before the save.
class FakeStoreLock final : public StoreLock
{
public:
    struct Call
    {
        QString file;
        QByteArray held;
    };

    explicit FakeStoreLock(QList<Call> *calls) : m_calls(calls) {}

    void clearStale(const QString &file) const override
    {
        QFile read(file);
        m_calls->append({file, read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray()});
    }

private:
    QList<Call> *m_calls;
};
