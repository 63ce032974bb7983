#pragma once

#include <QUrl>

// Who may load the pages the program serves on a scheme of its own (the bars' pages, the history
// pages): the program itself, whose loads have no initiator, and the scheme's own pages. A
// request started by any other page (a web site, a local file, a page of the other scheme) is
// refused.
namespace SchemeOrigin {

bool allows(const QUrl &initiator, const char *scheme);

} // namespace SchemeOrigin
