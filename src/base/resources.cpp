/*
 * Runs Q_INIT_RESOURCE only once, on the first call, through a static's initialiser.
 */
#include "base/resources.h"

#include <QtGlobal>

void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(done);
}
