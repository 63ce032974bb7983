/*
 * Records each request in its list and returns the preset result.
 */
#include "fakefiledialogs.h"

FileDialogs::Result FakeFileDialogs::ShowOpen(const Request &request)
{
    openRequests << request;
    return result;
}

FileDialogs::Result FakeFileDialogs::ShowSave(const Request &request)
{
    saveRequests << request;
    return result;
}
