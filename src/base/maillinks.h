#pragma once

#include <QUrl>

// A "mailto:" address goes to the desktop's mail program; it never becomes a page.
inline bool isMailAddress(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
}
