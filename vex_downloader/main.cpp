/*
 * Starts Qt, shows one downloader window and runs the event loop.
 */
#include "Vex_Downloader.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Vex_Downloader window;
    window.show();
    return app.exec();
}
