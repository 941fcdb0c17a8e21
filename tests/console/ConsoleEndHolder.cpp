// Starts what the console starts and then waits to be ended the way the console is, for the
// tests of what a terminating signal leaves running or unwritten. Arguments: "qualify" and a log
// file starts the qualification's analysis script on it; "sibling" and a program name starts
// that program of the program folder; "record" and a record name opens the first port directly
// in the console's window and records into that name.
#include "Dialog/RecordSetFileName.h"
#include "console/Kelvane.h"
#include "console/QualifyScript.h"
#include "console/ReadLoop.h"
#include "console/SiblingPrograms.h"
#include "console/UserLog.h"
#include "platform/AppDir.h"
#include "platform/GroupedProcess.h"
#include "platform/ProcessGroups.h"

#include <log4cplus/initializer.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <unistd.h>

#include <memory>
#include <string>

namespace {

void Say(const std::string& text)
{
    const std::string line = text + "\n";
    (void)!::write(STDOUT_FILENO, line.data(), line.size());
}

// Answers the record-name dialog once it is up.
void AnswerRecordName(const QString& name)
{
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, name] {
        auto* dialog = qobject_cast<RecordSetFileName*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        dialog->ui.lineEdit->setText(name);
        dialog->ui.spinBoxSize->setValue(dialog->ui.spinBoxSize->maximum());
        dialog->ui.pushButton->click();
    });
    poll->start(10);
}

// Says "recording" once the recording runs, then "handled" and the lines recorded each time the
// window is back in its event loop: by then the read loop is through with those lines.
void Record(Kelvane& window, const QString& name)
{
    QTimer::singleShot(0, &window, [&window, name] {
        window.ui.action_Direct_Mode->trigger();
        AnswerRecordName(name);
        window.ui.action_Record->trigger();
        Say(window.Reader().Recording() ? "recording" : "not recording");
    });
    auto reported = std::make_shared<int>(-1);
    QObject::connect(
        &window.Reader(), &ReadLoop::LineHandled, &window,
        [&window, reported] {
            const int count = window.Reader().recorder().Count();
            if (count != *reported)
                Say("handled " + std::to_string(*reported = count));
        },
        Qt::QueuedConnection);
}

} // namespace

int main(int argc, char** argv)
{
    log4cplus::Initializer logging;
    QApplication app(argc, argv);
    // As the console's main does.
    platform::EndProcessGroupsOnExit();
    AttachUserLog(platform::AppFile(QStringLiteral("User.log")));
    if (argc != 3)
        return 2;
    const QByteArray mode = argv[1];
    const QString argument = QString::fromLocal8Bit(argv[2]);
    platform::GroupedProcess script;
    std::unique_ptr<Kelvane> window;
    if (mode == "qualify") {
        if (!StartQualifyScript(script, argument))
            return 3;
    } else if (mode == "sibling") {
        if (!StartSiblingProgram(argument))
            return 3;
    } else if (mode == "record") {
        window = std::make_unique<Kelvane>();
        window->show();
        Record(*window, argument);
    } else {
        return 2;
    }
    return app.exec();
}
