/*
 * Registers the compiled-in resources once, on the first call only.
 */
#include "qtlib/KelvaneResources.h"

#include <QtCore/QtGlobal>

void InitKelvaneResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(Kelvane);
        return true;
    }();
    (void)done;
}
