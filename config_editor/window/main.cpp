#include "config_editor/window/CommandLine.h"
#include "config_editor/window/NimboConfig.h"
#include "platform/ProcessGroups.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A tool chain still running when the editor ends goes with it.
    platform::EndProcessGroupsOnExit();
    // Stored before the window exists, so its first load opens this document.
    StoreDocumentArgument(argc, argv);
    NimboConfig window;
    window.show();
    return app.exec();
}
