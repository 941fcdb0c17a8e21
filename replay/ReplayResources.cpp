/*
 * Registers the viewer's resources once, through a function-local static initializer.
 */
#include "ReplayResources.h"

#include <QtCore/QtGlobal>

void InitNimboReplayResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(NimboReplay);
        return true;
    }();
    (void)done;
}
