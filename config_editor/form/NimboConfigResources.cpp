/*
 * Registers the NimboConfig resources once, guarded by a function-local static.
 */
#include "config_editor/form/NimboConfigResources.h"

#include <QtCore/QtGlobal>

void InitNimboConfigResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(NimboConfig);
        return true;
    }();
    (void)done;
}
