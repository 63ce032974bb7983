#pragma once

#include <QObject>

// What one area tells others without either naming the other.
class AreaLinks final : public QObject
{
    Q_OBJECT
public:
    explicit AreaLinks(QObject *parent = nullptr);

signals:
    // A dialog that could cover the drop zone closed.
    void dialogClosed();
};
