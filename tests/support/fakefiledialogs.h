#pragma once

#include "base/filedialogs.h"

// Answers every chooser with the result the test set (cancelled unless set) and records the
// requests it got.
class FakeFileDialogs final : public FileDialogs
{
public:
    Result ShowOpen(const Request &request) override;
    Result ShowSave(const Request &request) override;

    Result result;
    QList<Request> openRequests;
    QList<Request> saveRequests;
};
