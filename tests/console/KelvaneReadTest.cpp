/*
 * Drives the main window's line reading through a simulated bridge and checks what reaches the
 * drawing scene, the record file and the overflow status. The fixture's helpers stream lines and
 * block until the ReadLoop has emitted LineHandled once per line. They also queue the answer to
 * the record-name modal before the Record action opens it, and bring the normal view into a
 * recording state. The tests cover drawing a touch, the record file's header and body, a state
 * switch ending a recording, and refused or cancelled names. They also cover an over-long line, a
 * burst while the GUI thread sleeps, view switches during a stream, and the record viewer.
 */
#include "ConsoleFixture.h"

#include "Dialog/RecordSetFileName.h"
#include "Dialog/RecordView.h"
#include "console/ReadLoop.h"
#include "device/TuneInitDevice.h"
#include "qtlib/DisplayView.h"
#include "qtlib/NormalFlagScene.h"

#include <QGraphicsScene>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThread>

namespace {

// Adds helpers that pace the simulated bridge against the window's ReadLoop and prefill the
// record-name dialog before it opens.
class KelvaneRead : public ConsoleFixture
{
protected:
    // Streams the lines and waits until the window has handled them all.
    void Stream(const std::vector<std::string>& lines)
    {
        // The spy is attached before streaming so no LineHandled emitted while StreamLines runs is
        // missed. The const_cast is needed because Reader() hands back a const reference and
        // QSignalSpy takes a non-const sender.
        QSignalSpy handled(const_cast<ReadLoop*>(&window->Reader()), &ReadLoop::LineHandled);
        sim.StreamLines(lines, 500);
        // Uses >= so that lines handled from earlier traffic still end the wait. An ASSERT inside
        // a void helper only returns from the helper, which is why callers wrap RecordNormalView
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Waits([&] { return handled.count() >= int(lines.size()); }));
    }

    // Answers the record-name dialog with a name and a line limit.
    void AnswerRecordName(const QString& name, int lines = 5000)
    {
        // OnModal registers the answer before the action that opens the dialog is triggered,
        // because the dialog runs modally and blocks the test until it closes. name and lines are
        // captured by value because the lambda runs after this helper has returned.
        OnModal([name, lines](QWidget* widget) {
            // If a different modal appears, the test fails here instead of clicking into the wrong
            // dialog.
            auto* dialog = qobject_cast<RecordSetFileName*>(widget);
            ASSERT_NE(dialog, nullptr);
            dialog->ui.lineEdit->setText(name);
            dialog->ui.spinBoxSize->setValue(lines);
            QTest::mouseClick(dialog->ui.pushButton, Qt::LeftButton);
        });
    }

    // The normal view past its first line, recording into name.
    void RecordNormalView(const QString& name)
    {
        OpenToUserMode();
        window->ui.actionNormal->trigger();
        Stream({"( 0,F00"}); // the state leaves its first phase
        // The answer must be queued before Record is triggered, because that trigger opens the
        // name dialog modally.
        AnswerRecordName(name);
        window->ui.action_Record->trigger();
        // A failure here returns only from the helper; the ASSERT_NO_FATAL_FAILURE at the call
        // sites ends the test too.
        ASSERT_TRUE(window->Reader().Recording());
    }

    // Twelve zero fields placed between the leading and trailing fields of every touch line the
    // tests build, so all tests produce identical lines.
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,";
};

TEST_F(KelvaneRead, NormalViewDrawsStreamedTouches)
{
    OpenToUserMode();
    window->ui.actionNormal->trigger();
    // The normal view must be the current state before streaming, or the scene cast below would
    // find another scene type.
    ASSERT_STREQ(window->CurrentState()->ClassName(), "CoreNormalFlag");
    // The two touch lines differ only in the number after 254: 200, then 400.
    Stream({"( 0,F00", "( 1,254,200,300" + zeros + "100,0,F00", "( 1,254,400,300" + zeros + "100,0,F00"});
    // dynamic_pointer_cast yields null if the view shows another scene type, which the ASSERT
    // turns into a failure instead of a crash.
    auto scene =
        boost::dynamic_pointer_cast<morvel_gui_qtlib::NormalFlagScene>(window->View()->CurrentScene());
    ASSERT_TRUE(scene);
    // Maps the last line's raw 400,300 into scene coordinates using the scene's scale and offset.
    // For example, scaleX 2 and left 10 put x at 810.
    const QPointF touch(400 * scene->scaleX + scene->left, 300 * scene->scaleY + scene->top);
    // A 6x6 box around the point tolerates rounding; any item inside it means the last streamed
    // touch was drawn.
    EXPECT_GT(window->View()->scene()->items(QRectF(touch - QPointF(3, 3), QSizeF(6, 6))).size(), 0);
    // The heartbeat progress bar rising above 0 shows that the status bar saw lines arrive.
    EXPECT_GT(window->Status().progressHeartbeat->value(), 0);
}

TEST_F(KelvaneRead, RecordingWritesTheHeaderAndTheLines)
{
    OpenToUserMode();
    window->ui.actionNormal->trigger();
    Stream({"( 0,F00"}); // the state leaves its first phase
    AnswerRecordName("touches");
    window->ui.action_Record->trigger();
    // Record is a checkable action; being checked means the name was accepted and recording began.
    ASSERT_TRUE(window->ui.action_Record->isChecked());
    EXPECT_EQ(window->ui.action_Record->text(), "Stop Record");
    EXPECT_EQ(log.Count("Record start"), 1);
    // The lines streamed while recording are what the file body must end with.
    Stream({"( 1,254,200,300" + zeros + "100,0,F00", "( 0,F00"});
    // Triggering Record again stops recording, so the file can be read next.
    window->ui.action_Record->trigger();
    EXPECT_EQ(window->ui.action_Record->text(), "Record");
    EXPECT_EQ(log.Count("Record stop"), 1);

    // Record files go under RecordFiles, with .log appended to the given name.
    const QByteArray bytes = app.read("RecordFiles/touches.log");
    // The header starts with the state's class name. Header lines end in \r\r\n while recorded
    // lines end in \r\n alone.
    EXPECT_TRUE(bytes.startsWith("Start class morvel_gui::CoreNormalFlag\r\r\nx_res:"));
    // Five header line ends; the recorded lines, which end in \r\n alone, do not add to this
    // count.
    EXPECT_EQ(bytes.count("\r\r\n"), 5);
    EXPECT_TRUE(
        bytes.endsWith(QByteArray::fromStdString("( 1,254,200,300" + zeros + "100,0,F00\r\n( 0,F00\r\n")));
}

TEST_F(KelvaneRead, ANewStateEndsTheRecording)
{
    // Wrapped so that a failed assertion inside the helper also ends this test.
    ASSERT_NO_FATAL_FAILURE(RecordNormalView("switch"));
    // Triggering Normal again sets up a new state even though it is the same view.
    window->ui.actionNormal->trigger();
    Stream({"( 0,F00"}); // first line of the new state
    // Both the action and the ReadLoop must agree that recording stopped.
    EXPECT_FALSE(window->ui.action_Record->isChecked());
    EXPECT_FALSE(window->Reader().Recording());
}

struct NameCase
{
    const char* name;
};

class KelvaneRecordName : public KelvaneRead, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(KelvaneRecordName, UnsafeNamesAreRefusedWithAWarning)
{
    OpenToUserMode();
    AnswerRecordName(GetParam().name);
    window->ui.action_Record->trigger();
    EXPECT_FALSE(window->ui.action_Record->isChecked());
    EXPECT_EQ(window->ui.action_Record->text(), "Record");
    EXPECT_FALSE(window->Reader().Recording());
    // Exactly one warning per refused name. The file checks below cover a name escaping the folder
    // through ../x and an empty name producing RecordFiles/.log.
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Warning);
    EXPECT_FALSE(QFileInfo::exists(app.file("x.log")));
    EXPECT_FALSE(QFileInfo::exists(app.file("RecordFiles/.log")));
}

// Empty, parent-relative, nested and bare parent names, each expected to be refused.
INSTANTIATE_TEST_SUITE_P(Names, KelvaneRecordName,
                         ::testing::Values(NameCase{""}, NameCase{"../x"}, NameCase{"sub/x"},
                                           NameCase{".."}));

TEST_F(KelvaneRead, CancelledNameLeavesRecordingOff)
{
    OpenToUserMode();
    // Escape rejects the name dialog, which counts as cancelling.
    OnModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    window->ui.action_Record->trigger();
    EXPECT_FALSE(window->ui.action_Record->isChecked());
    // The tooltip, and not only the text, is back to Record.
    EXPECT_EQ(window->ui.action_Record->toolTip(), "Record");
    // A cancel is silent, unlike the refused names above, which warn.
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(KelvaneRead, ALineLongerThanTheBufferIsAnOverflowCountedAndLogged)
{
    ASSERT_NO_FATAL_FAILURE(RecordNormalView("long"));
    // SendLines does not wait for LineHandled, so the next step polls the overflow button instead.
    // The 10240 bytes carry no line end and exceed the 8192-byte limit named in the log.
    sim.SendLines({"( 0,F00", std::string(10240, 'x')});
    // The overflow button's style turns red once a line is dropped.
    ASSERT_TRUE(Waits([&] { return window->Status().buttonOverflow->styleSheet().contains("red"); }));
    // One dropped line is counted and logged once, with both the per-event total and the total
    // since the port opened.
    EXPECT_EQ(window->Reader().DroppedLines(), 1);
    EXPECT_EQ(log.Count("Overflow: 1 received line dropped (no line end within 8192 bytes), "
                        "1 since the port was opened"),
              1);
    // Reading goes on after the dropped line.
    Stream({"( 0,F00"});
    // The state's text is the last line handled, which shows that reading resumed after the
    // dropped bytes.
    EXPECT_EQ(window->CurrentState()->text, "( 0,F00");
    // Stops recording so the file is complete before it is read.
    window->ui.action_Record->trigger();
    // The drop is written into the record between the lines around it, marked "here".
    EXPECT_TRUE(app.read("RecordFiles/long.log")
                    .endsWith("( 0,F00\r\n"
                              "Overflow: 1 received line dropped here (no line end within 8192 bytes)\r\n"
                              "( 0,F00\r\n"));
    // Clear resets the overflow indicator to its green, flat style.
    window->ui.actionClear->trigger();
    EXPECT_EQ(window->Status().buttonOverflow->styleSheet(), "color:green; border-style:flat");
}

TEST_F(KelvaneRead, ABurstWhileTheWindowIsBlockedReachesTheStateAndTheRecordInOrder)
{
    ASSERT_NO_FATAL_FAILURE(RecordNormalView("burst"));
    std::vector<std::string> lines;
    QByteArray body;
    // Builds touch lines until their bytes, with \r\n, reach 20 KiB, more than twice the 8192-byte
    // line limit. The number after 254 counts up (100, 101, ...) so the order can be checked.
    while (body.size() < 20 * 1024) {
        lines.push_back("( 1,254," + std::to_string(100 + lines.size()) + ",300" + zeros + "100,0,F00");
        body += QByteArray::fromStdString(lines.back()) + "\r\n";
    }
    // The spy is attached before sending so no emission is missed.
    QSignalSpy handled(const_cast<ReadLoop*>(&window->Reader()), &ReadLoop::LineHandled);
    // All lines go out at once instead of being paced as in Stream.
    sim.SendLinesAtOnce(lines);
    // The window is busy with something else meanwhile; the block is what this test is about.
    QThread::msleep(500);
    ASSERT_TRUE(Waits([&] { return handled.count() >= int(lines.size()); }));
    // Equal, not just at least: no line was handled twice.
    EXPECT_EQ(handled.count(), int(lines.size()));
    // The last line handled is the last one sent, so the order held to the end.
    EXPECT_EQ(window->CurrentState()->text, lines.back());
    // The recorder got every line too.
    EXPECT_EQ(window->Reader().recorder().Count(), int(lines.size()));
    // No overflow, even though the burst far exceeds 8192 bytes, because each line carries its own
    // end.
    EXPECT_EQ(window->Status().buttonOverflow->styleSheet(), "color:green; border-style:flat");
    window->ui.action_Record->trigger();
    const QByteArray record = app.read("RecordFiles/burst.log");
    EXPECT_TRUE(record.startsWith("Start class morvel_gui::CoreNormalFlag\r\r\n"));
    EXPECT_TRUE(record.endsWith("\r\r\n" + body)) << "every line once, in order, right after the header";
}

TEST_F(KelvaneRead, ViewKeysWhileLinesStreamAtTheLineRateLoseNoLine)
{
    // The window is made first so the counter can be connected before OpenToUserMode produces any
    // line.
    MakeWindow();
    long handled = 0;
    // Counts every LineHandled, including those from opening. That is why the totals below compare
    // with sim.LinesWritten() and not with lines.size().
    QObject::connect(&window->Reader(), &ReadLoop::LineHandled, [&] { ++handled; });
    OpenToUserMode();
    window->ui.actionNormal->trigger();
    std::vector<std::string> lines;
    // 1680 lines, with the number after 254 cycling through 100..699 (i % 600).
    for (int i = 0; i < 1680; ++i)
        lines.push_back("( 1,254," + std::to_string(100 + i % 600) + ",300" + zeros + "100,0,F00");
    // The total the simulator will have written once the stream ends, counting earlier traffic.
    const size_t streamed = sim.LinesWritten() + lines.size();
    sim.StreamLines(lines, 840);
    // Debug (with its report frames and flag commands) and back, while the lines arrive; a slow
    // machine may have read the whole stream before the last key.
    QAction* const keys[] = {window->ui.actionDebug, window->ui.actionNormal, window->ui.actionDebug,
                             window->ui.actionNormal};
    // Before each key, waits for 100 more lines handled, or for the whole stream to be written and
    // handled. This places each switch inside the stream whenever the machine allows.
    for (QAction* key : keys) {
        const long before = handled;
        ASSERT_TRUE(Waits([&] {
            return handled >= before + 100 || (sim.LinesWritten() >= streamed && handled >= long(streamed));
        }));
        key->trigger();
    }
    // Waits until the simulator has written everything before taking the final count.
    sim.WaitForStream();
    ASSERT_TRUE(Waits([&] { return handled >= long(sim.LinesWritten()); }));
    // Equal: every written line was handled exactly once across the view switches.
    EXPECT_EQ(handled, long(sim.LinesWritten()));
    EXPECT_EQ(window->Reader().DroppedLines(), 0);
    EXPECT_EQ(window->Status().buttonOverflow->styleSheet(), "color:green; border-style:flat");
}

TEST_F(KelvaneRead, RecordViewerListsTheRecords)
{
    // A single record file is written before the window exists, so the viewer lists exactly one
    // entry.
    app.write("RecordFiles/a.log", "Start class morvel_gui::CoreNormal\r\r\n");
    MakeWindow();
    // The viewer is rejected from inside the modal so that trigger() returns.
    OnModal([](QWidget* widget) {
        auto* viewer = qobject_cast<RecordView*>(widget);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ui.listWidget->count(), 1);
        viewer->reject();
    });
    window->ui.actionRecord_View->trigger();
    // Start and exit are each logged once for the single opening.
    EXPECT_EQ(log.Count("Record view start"), 1);
    EXPECT_EQ(log.Count("Record view exit"), 1);
}

} // namespace
