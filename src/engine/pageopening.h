#pragma once

#include <QString>

class QUrl;
class QWebEngineProfile;

namespace PageOpening {

// True for an address the engine cannot show itself and would pass to some desktop program:
// a scheme that is neither the engine's own nor one registered with it or the profile. Mail
// addresses count too; their callers hand them on before asking this.
bool isExternalScheme(const QUrl &url, const QWebEngineProfile *profile);

// A script for the page's main frame, run apart from the page's own scripts, that sends the
// user's link clicks and form submissions to a new window while window.__velaroNewPage is true
// there. The engine then opens them through its new-window request, so a form keeps its method
// and body, and both keep the page as their initiator.
QString newPageModeScript();
// Sets that switch in the document the page shows now.
QString newPageModeSwitch(bool on);

} // namespace PageOpening
