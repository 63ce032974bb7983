#include "platform/desktopservicesopener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopServicesOpener::openUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Web addresses stay in the program: the desktop might start another browser, or this one.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return false;
    return QDesktopServices::openUrl(url);
}
