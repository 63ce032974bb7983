#pragma once

#include "base/filedialogs.h"

#include <QPointer>
#include <QWidget>

// The file choosers of Qt, modal over the window given at construction (or on their own when it
// is gone).
class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent = nullptr);

    Result ShowOpen(const Request &request) override;
    Result ShowSave(const Request &request) override;

private:
    Result show(const Request &request, bool save);

    QPointer<QWidget> m_parent;
};
