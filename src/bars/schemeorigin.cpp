/*
 * Allows loads with no initiator or one of the same scheme.
 */
#include "bars/schemeorigin.h"

namespace SchemeOrigin {

bool allows(const QUrl &initiator, const char *scheme)
{
    return initiator.isEmpty() || initiator.scheme() == QLatin1String(scheme);
}

} // namespace SchemeOrigin
