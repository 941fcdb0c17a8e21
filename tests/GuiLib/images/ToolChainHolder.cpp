// A program that runs a tool chain and then ends the way a user ends the editor, for the test
// that no process of the run outlives it. Arguments: the tool-chain folder, the XML, and how it
// ends: "signal" waits to be terminated, "quit" leaves its event loop with the run going.
#include "images/MorvelGenerator.h"
#include "platform/ProcessGroups.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::EndProcessGroupsOnExit();
    if (argc != 4)
        return 2;
    // Never deleted: only the program's own end may stop the run.
    auto* generator = new MorvelGenerator();
    const bool quit = QByteArray(argv[3]) == "quit";
    if (!generator->Generate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), nullptr))
        return 3;
    QObject::connect(generator, &MorvelGenerator::Fail, &app, [] { std::exit(4); });
    // The script writes its shell's id into the tool-chain folder once it runs; then the program
    // leaves its loop, as the editor does when its last window closes.
    const QString started = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/shell.pid");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        QFile file(started);
        if (quit && file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n'))
            QCoreApplication::quit();
    });
    poll.start(10);
    return app.exec();
}
