#include "config_editor/window/CommandLine.h"
#include "config_editor/window/NimboConfig.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Stored before the window exists, so its first load opens this document.
    StoreDocumentArgument(argc, argv);
    NimboConfig window;
    window.show();
    return app.exec();
}
