/*
 * Tests the QtWindowImp bridge that states use to reach the window's widgets. It covers clearing
 * the display, a scene keeping its state alive, every operation on a WindowWidgets with no widgets
 * set, log text written once per frame, scanned values rewriting parameter-list rows, signals
 * forwarded with their arguments, and the master-version labels and tables. Most tests use the
 * ViewRig fixture's view and log; the rest build a bare WindowWidgets and bridge.
 */
#include "DisplayFixture.h"
#include "qtlib/NormalScene.h"
#include "state/OpenShortGrid.h"
#include "state/TouchStates.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QTest>

#include <QGraphicsTextItem>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>

using morvel_gui::CoreNormal;
using morvel_gui_qtlib::NormalScene;
using morvel_gui_qtlib::QtWindowImp;
using morvel_gui_qtlib::Scene;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

TEST(QtWindowImp, ClearDisplayLeavesTheTextItemAndABlankSceneAndLetsTheStateGo)
{
    ViewRig d(400, 300);
    d.Set("x_electrodes", "4");
    auto state = boost::make_shared<CoreNormal>(&d.bridge);
    Feed(*state, "( 0");
    ASSERT_TRUE(d.Current<NormalScene>());
    // Feeding "( 0" gives a NormalScene with more than 10000 items; after the clear only the
    // view's text item may remain.
    EXPECT_GT(d.view.scene()->items().size(), 10000);
    d.log.setText("old");

    d.bridge.ClearDisplay();
    EXPECT_TRUE(d.log.toPlainText().isEmpty());
    ASSERT_EQ(d.view.scene()->items().size(), 1);
    EXPECT_EQ(d.view.scene()->items().first(), d.view.TextItem());
    ASSERT_TRUE(d.view.CurrentScene());
    // typeid must match exactly, so the current scene is a plain Scene and not a subclass.
    EXPECT_EQ(typeid(*d.view.CurrentScene()), typeid(Scene));

    // ClearDisplay has already run, so once the test drops its own pointer, expiry shows no scene
    // still holds the state.
    boost::weak_ptr<CoreNormal> watch = state;
    state.reset();
    EXPECT_TRUE(watch.expired()) << "no scene holds the old state";
    // These calls go to the blank scene and must add no item.
    d.bridge.UpdateScene();
    d.bridge.SetSceneVisible(false);
    d.bridge.ClearScene();
    EXPECT_EQ(d.view.scene()->items().size(), 1) << "the blank scene draws nothing";
}

TEST(QtWindowImp, SceneKeepsItsStateAliveUntilReplaced)
{
    ViewRig d(400, 300);
    auto state = boost::make_shared<CoreNormal>(&d.bridge);
    Feed(*state, "( 0");
    boost::weak_ptr<CoreNormal> watch = state;
    // The scene holds the last reference: the state lives on until ShowScene replaces that scene.
    state.reset();
    EXPECT_FALSE(watch.expired());
    d.bridge.ShowScene();
    EXPECT_TRUE(watch.expired());
}

TEST(QtWindowImp, SceneOperationsWithoutViewOrSceneDoNothing)
{
    WindowWidgets none;
    QtWindowImp bridge(&none);
    // No widget is set, so each call must return without touching one, yet SetParameterValue still
    // stores its value in the settings.
    bridge.ClearDisplay();
    bridge.ClearAll();
    bridge.SetLogText("x");
    bridge.AppendLog("x");
    bridge.UpdateScene();
    bridge.ShowScene();
    bridge.SetSceneVisible(false);
    bridge.ShowNormalScene(nullptr);
    bridge.ShowMasterVersion("x");
    bridge.SetScannedParameter(1);
    bridge.SetParameterValue(1);
    bridge.FillTables({{1}}, {{2}});
    EXPECT_EQ(bridge.settings.Value("parameter_value"), "1");
}

TEST(QtWindowImp, LogTextIsRichTextAndAppendAddsAParagraph)
{
    ViewRig d(100, 100);
    // The FONT tags and the br are markup: the plain text keeps only the words split by a newline,
    // and GREEN appears in the HTML as #008000.
    d.bridge.SetLogText("<FONT COLOR=GREEN>( 1,0,1,2</FONT><br /><FONT COLOR=BLUE>b</FONT>");
    // The log view is written when the frame begins, so the test waits for the text to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.log.toPlainText() == QStringLiteral("( 1,0,1,2\nb"); }));
    EXPECT_EQ(d.log.toPlainText(), QStringLiteral("( 1,0,1,2\nb"));
    EXPECT_TRUE(d.log.toHtml().contains(QStringLiteral("#008000")));
    d.bridge.AppendLog("next");
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.log.toPlainText() == QStringLiteral("( 1,0,1,2\nb\nnext"); }));
    EXPECT_EQ(d.log.toPlainText(), QStringLiteral("( 1,0,1,2\nb\nnext"));
}

// Lines come faster than frames: the log view is written once for all of them, the latest
// text and what was appended after it winning.
TEST(QtWindowImp, LogTextOfABurstReachesTheViewOnceWithTheLatestContent)
{
    ViewRig d(100, 100);
    d.bridge.SetLogText("first");
    // FlushLog writes the waiting text at once, giving a known start before the spy is attached.
    d.bridge.FlushLog();
    ASSERT_EQ(d.log.toPlainText(), QStringLiteral("first"));
    QSignalSpy writes(&d.log, &QTextEdit::textChanged);
    for (int i = 0; i < 100; ++i) {
        d.bridge.AppendLog("dropped " + std::to_string(i));
        d.bridge.SetLogText("line " + std::to_string(i));
    }
    d.bridge.AppendLog("kept");
    EXPECT_LE(writes.count(), 2) << "not written per line, at most once as the frame begins";
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.log.toPlainText() == QStringLiteral("line 99\nkept"); }));
    EXPECT_EQ(d.log.toPlainText(), QStringLiteral("line 99\nkept"));
}

TEST(QtWindowImp, ClearLogDropsWhatWaitsForTheFrame)
{
    ViewRig d(100, 100);
    d.bridge.SetLogText("waiting");
    d.bridge.AppendLog("too");
    // ClearLog empties the view at once and discards the waiting text and append, so only "after"
    // appears later.
    d.bridge.ClearLog();
    EXPECT_TRUE(d.log.toPlainText().isEmpty());
    d.bridge.AppendLog("after");
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.log.toPlainText() == QStringLiteral("after"); }));
    EXPECT_EQ(d.log.toPlainText(), QStringLiteral("after"));
}

// Three list rows and a row index that the bridge reads and advances through the pointer passed to
// SetParameterWidgets.
class ParameterRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The third name and its colon already make 29 characters, so a one-digit value fills the
        // 30-character row with no padding.
        list.addItems({QStringLiteral("fingX:  1"), QStringLiteral("other"),
                       QStringLiteral("A_name_of_twenty_nine_chars_:")});
        widgets.SetParameterWidgets(&lcd, &list, &row);
    }
    QLCDNumber lcd;
    QListWidget list;
    int row = 0;
    WindowWidgets widgets;
    QtWindowImp bridge{&widgets};
};

TEST_F(ParameterRow, ScannedValueRewritesTheRowStoresItAndMovesOn)
{
    QSignalSpy scan(&bridge, &QtWindowImp::ScanParameters);
    bridge.SetScannedParameter(123);
    // The row becomes the name up to the colon, then spaces and the value, 30 characters in all: 6
    // for "fingX:", 21 spaces and 3 digits.
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("fingX:") + QString(21, QLatin1Char(' ')) + "123");
    EXPECT_EQ(list.item(0)->text().size(), 30);
    // The value is stored under the row's name followed by "_value".
    EXPECT_EQ(bridge.settings.Value("fingX_value"), "123");
    EXPECT_EQ(row, 1);
    bridge.SetScannedParameter(-5);
    // The row "other" has no colon, so its whole text becomes the name and the colon is added: 6 +
    // 22 + 2 = 30 characters.
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("other:") + QString(22, QLatin1Char(' ')) + "-5");
    EXPECT_EQ(row, 2);
    bridge.SetScannedParameter(7);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("A_name_of_twenty_nine_chars_:7")) << "no room: no fill";
    // Each of the three scanned values emitted ScanParameters once and moved the row on by one.
    EXPECT_EQ(scan.count(), 3);
    EXPECT_EQ(bridge.settings.Entries().size(), 1u) << "names outside the table store nothing";
    bridge.SetScannedParameter(8);
    // Once the row is past the list, the value is not written, the row stays and no signal is
    // emitted.
    EXPECT_EQ(row, 3) << "past the last row the scan ends";
    EXPECT_EQ(scan.count(), 3);
}

TEST_F(ParameterRow, ParameterValueShowsStoresAndAsksForTheEffect)
{
    QSignalSpy effect(&bridge, &QtWindowImp::DrawEffect);
    row = 1;
    // The value is written into the current row, the LCD and parameter_value, and the row does not
    // move.
    bridge.SetParameterValue(42);
    EXPECT_EQ(lcd.intValue(), 42);
    EXPECT_EQ(bridge.settings.Value("parameter_value"), "42");
    EXPECT_TRUE(list.item(1)->text().endsWith(QStringLiteral(" 42")));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(effect.count(), 1);
}

TEST(QtWindowImp, SignalsCarryTheirArguments)
{
    WindowWidgets none;
    QtWindowImp bridge(&none);
    std::string texts;
    // Each text is appended with a ';', so the joined string records both the order and the text
    // of every forwarded signal.
    const auto note = [&](const char* t) { texts += std::string(t) + ";"; };
    QObject::connect(&bridge, &QtWindowImp::SignalMasterVersion, note);
    QObject::connect(&bridge, &QtWindowImp::SignalReadMasterVersion, note);
    QObject::connect(&bridge, &QtWindowImp::SignalSlaveVersion, note);
    QObject::connect(&bridge, &QtWindowImp::SignalElectrodesX, note);
    QObject::connect(&bridge, &QtWindowImp::SignalElectrodesY, note);
    QObject::connect(&bridge, &QtWindowImp::RecordSegment, note);
    std::string eeprom;
    QObject::connect(&bridge, &QtWindowImp::SignalEepromStructVersion,
                     [&](std::string v, bool m) { eeprom = v + (m ? "+" : "-"); });
    QSignalSpy stop(&bridge, &QtWindowImp::SignalStopRecord);
    QSignalSpy download(&bridge, &QtWindowImp::SignalRequestMasterDownload);
    QSignalSpy timeout(&bridge, &QtWindowImp::SignalCheckInformationTimeOut);
    QSignalSpy reset(&bridge, &QtWindowImp::SignalResetParameter);
    QSignalSpy crossX(&bridge, &QtWindowImp::CheckCrossX);
    QSignalSpy crossY(&bridge, &QtWindowImp::CheckCrossY);
    QSignalSpy effect(&bridge, &QtWindowImp::DrawEffect);
    QSignalSpy openShort(&bridge, &QtWindowImp::SignalStartOpenShort);

    bridge.MasterVersion("BV8.2");
    bridge.ReadMasterVersion("BV8.3");
    bridge.SlaveVersion("NB_1");
    bridge.ElectrodesX("20");
    bridge.ElectrodesY("12");
    bridge.RecordSegmentText("seg");
    bridge.EepromStructVersion("v2.1", true);
    bridge.StopRecord();
    bridge.RequestMasterDownload();
    bridge.CheckInformationTimeOut();
    bridge.ResetParameter(9);
    bridge.SetCrossX(3);
    bridge.SetCrossY(4);
    morvel_gui::OpenShortGrid grid;
    grid.columnCount = 7;
    grid.rowCount = 5;
    // Only the grid's column count (7) and row count (5) are forwarded, in that order, as the
    // signal's arguments.
    bridge.ShowOpenShortScene(&grid);

    EXPECT_EQ(texts, "BV8.2;BV8.3;NB_1;20;12;seg;");
    EXPECT_EQ(eeprom, "v2.1+");
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(download.count(), 1);
    EXPECT_EQ(timeout.count(), 1);
    ASSERT_EQ(reset.count(), 1);
    EXPECT_EQ(reset.at(0).at(0).toInt(), 9);
    EXPECT_EQ(crossX.count(), 0) << "SetCrossX asks for the Y check";
    EXPECT_EQ(crossY.count(), 1);
    EXPECT_EQ(effect.count(), 1);
    EXPECT_EQ(bridge.settings.Value("x_cross"), "3");
    EXPECT_EQ(bridge.settings.Value("y_cross"), "4");
    ASSERT_EQ(openShort.count(), 1);
    EXPECT_EQ(openShort.at(0).at(0).toInt(), 7);
    EXPECT_EQ(openShort.at(0).at(1).toInt(), 5);
}

TEST(QtWindowImp, MasterVersionLabelsAndTables)
{
    WindowWidgets widgets;
    QLabel caption, value;
    // The first table is 2 x 2 with cell (1, 1) preset, to show that a cell with no value keeps
    // its item.
    QTableWidget first(2, 2), second(1, 1);
    widgets.captionLabel = &caption;
    widgets.valueLabel = &value;
    widgets.firstTable = &first;
    widgets.secondTable = &second;
    first.setItem(1, 1, new QTableWidgetItem(QStringLiteral("keep")));
    QtWindowImp bridge(&widgets);
    bridge.ShowMasterVersion("BV8.2");
    EXPECT_EQ(caption.text(), QStringLiteral("Master Version:"));
    EXPECT_EQ(value.text(), QStringLiteral("BV8.2"));

    // Each inner vector fills one column from the top row down: {1, 2, 3} fills column 0 with 1
    // and 2, and {4} puts 4 at the top of column 1.
    bridge.FillTables({{1, 2, 3}, {4}}, {{5, 6}, {7}});
    EXPECT_EQ(first.item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(first.item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(first.item(0, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(first.item(1, 1)->text(), QStringLiteral("keep")) << "no value for that cell";
    EXPECT_EQ(second.item(0, 0)->text(), QStringLiteral("5"));
}

} // namespace
