/*
 * Registers the icon resources once, through a static initializer.
 */
#include "console/KelvaneIcons.h"

#include <QtCore/QtGlobal>

void InitKelvaneIcons()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(LantryIcons);
        return true;
    }();
    (void)done;
}
