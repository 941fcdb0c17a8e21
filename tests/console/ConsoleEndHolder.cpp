// Starts what the console starts and then waits to be ended the way the console is, for the
// tests of what a terminating signal leaves running. Arguments: "qualify" and a log file starts
// the qualification's analysis script on it; "sibling" and a program name starts that program
// of the program folder.
#include "console/QualifyScript.h"
#include "console/SiblingPrograms.h"
#include "platform/GroupedProcess.h"
#include "platform/ProcessGroups.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // As the console's main does.
    platform::EndProcessGroupsOnExit();
    if (argc != 3)
        return 2;
    const QByteArray mode = argv[1];
    const QString argument = QString::fromLocal8Bit(argv[2]);
    platform::GroupedProcess script;
    if (mode == "qualify") {
        if (!StartQualifyScript(script, argument))
            return 3;
    } else if (mode == "sibling") {
        if (!StartSiblingProgram(argument))
            return 3;
    } else {
        return 2;
    }
    return app.exec();
}
