#include "console/Kelvane.h"
#include "console/UserLog.h"
#include "platform/AppDir.h"
#include "platform/ProcessGroups.h"

#include <log4cplus/initializer.h>

#include <QApplication>

int main(int argc, char** argv)
{
    log4cplus::Initializer logging;
    QApplication app(argc, argv);
    // A tool chain still running when the console ends goes with it.
    platform::EndProcessGroupsOnExit();
    AttachUserLog(platform::AppFile(QStringLiteral("User.log")));
    Kelvane window;
    window.show();
    return app.exec();
}
