/*
 * Only constructs the object; its single signal needs no further code.
 */
#include "base/arealinks.h"

AreaLinks::AreaLinks(QObject *parent)
    : QObject(parent)
{
}
