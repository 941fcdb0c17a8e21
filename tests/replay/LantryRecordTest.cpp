/*
 * Records a live session in the console window in the CoreNormalFlag state and replays the
 * recorded file in the replay viewer, expecting the same scene. LantryRecord streams report lines
 * through the simulator and waits until the read loop has handled them all, and answers the
 * record-name dialog before the action that opens it. Picture captures a flag scene as visible
 * segments and lit legend boxes in panel coordinates, so a live view and a replay view of another
 * size compare equal.
 */
#include "ConsoleFixture.h"
#include "Dialog/RecordSetFileName.h"
#include "NimboReplay.h"
#include "console/ReadLoop.h"
#include "qtlib/DisplayView.h"
#include "qtlib/NormalFlagScene.h"
#include "qtlib/ScenePens.h"

#include <boost/pointer_cast.hpp>

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <cmath>

using morvel_gui_qtlib::NormalFlagScene;

namespace {

// What a flag scene shows, in panel coordinates so that views of other sizes compare: the
// visible segments of the first finger slots and which legend boxes are lit.
struct Picture
{
    std::vector<std::vector<QLineF>> segments;
    std::vector<bool> lit;

    bool operator==(const Picture& other) const { return segments == other.segments && lit == other.lit; }
};

Picture Take(const NormalFlagScene& scene, int slotCount)
{
    Picture picture;
    // Undoes the scene's offset and scale, rounding to whole panel units: with left 10 and scaleX
    // 2, scene x 210 becomes 100.
    const auto panel = [&](QPointF p) {
        return QPointF(std::round((p.x() - scene.left) / scene.scaleX),
                       std::round((p.y() - scene.top) / scene.scaleY));
    };
    for (int k = 0; k < slotCount; ++k) {
        std::vector<QLineF> lines;
        for (QGraphicsLineItem* segment : scene.segments[k])
            if (segment->isVisible())
                lines.emplace_back(panel(segment->line().p1()), panel(segment->line().p2()));
        picture.segments.push_back(lines);
    }
    // Five legend boxes; a box counts as lit only when its brush has NormalFlagLineColors[1].
    for (int k = 0; k < 5; ++k)
        picture.lit.push_back(scene.legendBoxes[k]->brush().color() ==
                              morvel_gui_qtlib::NormalFlagLineColors[1]);
    return picture;
}

class LantryRecord : public ConsoleFixture
{
protected:
    void Stream(const std::vector<std::string>& lines)
    {
        // Reader() is const, and QSignalSpy needs a non-const sender.
        QSignalSpy handled(const_cast<ReadLoop*>(&window->Reader()), &ReadLoop::LineHandled);
        sim.StreamLines(lines, 500);
        // Done only once at least one LineHandled signal has come for each streamed line.
        ASSERT_TRUE(Waits([&] { return handled.count() >= int(lines.size()); }));
    }

    void AnswerRecordName(const QString& name)
    {
        // Set up before the Record action that opens the dialog, so the dialog gets the name and
        // is confirmed by its button.
        OnModal([name](QWidget* widget) {
            auto* dialog = qobject_cast<RecordSetFileName*>(widget);
            ASSERT_NE(dialog, nullptr);
            dialog->ui.lineEdit->setText(name);
            QTest::mouseClick(dialog->ui.pushButton, Qt::LeftButton);
        });
    }

    static std::string Finger(int id, int x, int y, const char* flag)
    {
        // A report line of id, x and y, fourteen zero fields and the flag: Finger(0, 100, 200,
        // "F00") gives "( 1,0,100,200,0,…,0,F00".
        return "( 1," + std::to_string(id) + "," + std::to_string(x) + "," + std::to_string(y) +
               ",0,0,0,0,0,0,0,0,0,0,0,0,0,0," + flag;
    }
};

TEST_F(LantryRecord, ReplaysIntoTheSameScene)
{
    OpenToUserMode();
    window->ui.actionNormal->trigger();
    ASSERT_STREQ(window->CurrentState()->ClassName(), "CoreNormalFlag");
    Stream({"( 0,F00"}); // the state leaves its first phase
    AnswerRecordName("touches");
    window->ui.action_Record->trigger();
    ASSERT_TRUE(window->ui.action_Record->isChecked());

    // The recording starts as the replayed state starts: with a line that shows the scene.
    std::vector<std::string> lines = {"( 0,F00"};
    // Twelve points of finger 0, x from 100 to 540 and y from 200 to 310, drawn as eleven
    // segments.
    for (int i = 0; i < 12; ++i)
        lines.push_back(Finger(0, 100 + 40 * i, 200 + 10 * i, "F00"));
    lines.push_back("( 0,F00");
    // Eight points of finger 3, the first four flagged F08 and the rest F01, drawn as seven
    // segments.
    for (int i = 0; i < 8; ++i)
        lines.push_back(Finger(3, 700 - 30 * i, 500, i < 4 ? "F08" : "F01"));
    Stream(lines);
    window->ui.action_Record->trigger();
    ASSERT_FALSE(window->ui.action_Record->isChecked());

    auto live = boost::dynamic_pointer_cast<NormalFlagScene>(window->View()->CurrentScene());
    ASSERT_TRUE(live);
    const Picture expected = Take(*live, 5);
    // Only the fifth legend box is lit after this stream.
    EXPECT_EQ(expected.lit, (std::vector<bool>{false, false, false, false, true}));
    ASSERT_EQ(expected.segments[0].size(), 11u);
    ASSERT_EQ(expected.segments[3].size(), 7u);

    // The recorded file takes the name given in the dialog.
    NimboReplay replay(app.file("RecordFiles/touches.log"));
    // A size other than the live view's; Picture's panel coordinates make the scenes comparable.
    replay.resize(700, 500);
    replay.show();
    replay.SpeedSlider()->setValue(2);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !replay.findChild<QAction*>("action_Play")->isChecked(); }, 30000));
    // The record's five header lines and the 22 streamed lines, so 27.
    EXPECT_EQ(replay.Position(), 5 + int(lines.size()));
    auto played = boost::dynamic_pointer_cast<NormalFlagScene>(replay.View()->CurrentScene());
    ASSERT_TRUE(played);
    // Compared in panel units, segment by segment and box by box.
    EXPECT_TRUE(Take(*played, 5) == expected);
}

} // namespace
