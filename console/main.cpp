#include "console/Kelvane.h"
#include "console/UserLog.h"
#include "platform/AppDir.h"

#include <log4cplus/initializer.h>

#include <QApplication>

int main(int argc, char** argv)
{
    log4cplus::Initializer logging;
    QApplication app(argc, argv);
    AttachUserLog(platform::AppFile(QStringLiteral("User.log")));
    Kelvane window;
    window.show();
    return app.exec();
}
