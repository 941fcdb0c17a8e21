/*
 * Tests ParseLogHeader on its own, then the viewer's handling of a record's header: which state it
 * installs, the step-backward button it shows, the geometry it stores in the bridge's settings and
 * how that geometry overrides replay.ini. HeaderRecognition combines three known states with three
 * line ends. Value reads one setting back from a parsed header.
 */
#include "LogHeader.h"
#include "ReplayFixture.h"
#include "ReplayStates.h"
#include "qtlib/QtWindowImp.h"
#include "state/RasterStates.h"
#include "state/State.h"

#include <boost/pointer_cast.hpp>

#include <QProgressBar>

using replay::LogHeader;
using replay::ParseLogHeader;
using replay_test::Record;
using replay_test::ReplayTest;
using replay_test::WithLineEnds;

namespace {

std::string Value(const LogHeader& header, const std::string& key)
{
    std::string value = "<none>";
    for (const ConfigParameter& setting : header.settings)
        if (setting.Name() == key)
            value = setting.Value();
    return value;
}

TEST(ParseLogHeader, ReadsTheStateAndTheGeometry)
{
    const LogHeader header = ParseLogHeader({"Start class morvel_gui::CoreRaster", "x_res:1024", "y_res:768",
                                             "x_electrodes:20", "y_electrodes:"});
    ASSERT_TRUE(header.state);
    EXPECT_STREQ(header.state->className, "CoreRaster");
    EXPECT_EQ(Value(header, "x_res"), "1024");
    EXPECT_EQ(Value(header, "y_res"), "768");
    EXPECT_EQ(Value(header, "x_electrodes"), "20");
    // "y_electrodes:" has nothing after the colon, so an empty value is stored.
    EXPECT_EQ(Value(header, "y_electrodes"), "") << "a missing value stores what follows the key";
}

TEST(ParseLogHeader, OnlyTheFirstMatchOfALineCountsAndTheLastStateWins)
{
    const LogHeader header = ParseLogHeader(
        {"Start class morvel_gui::CoreDebug x_res:5", "CoreRaster", "CoreNormalFlag CoreDebug"});
    ASSERT_TRUE(header.state);
    EXPECT_STREQ(header.state->className, "CoreNormalFlag");
    EXPECT_TRUE(header.settings.empty());
}

TEST(ParseLogHeader, NamesNoStateForOtherClasses)
{
    // CoreNormal is no known state, and an empty header names none.
    EXPECT_FALSE(ParseLogHeader({"Start class morvel_gui::CoreNormal", "x_res:800"}).state);
    EXPECT_FALSE(ParseLogHeader({}).state);
}

struct HeaderCase
{
    const char* className;
    bool stepBackward;
};

struct LineEnd
{
    const char* name;
    QByteArray eol;
};

class HeaderRecognition : public ReplayTest,
                          public ::testing::WithParamInterface<std::tuple<HeaderCase, LineEnd>>
{
};

TEST_P(HeaderRecognition, InstallsTheStateAndStoresTheGeometry)
{
    const HeaderCase state = std::get<0>(GetParam());
    // A one-line record whose line ends are rewritten to the case's ending; Record's header
    // carries the geometry checked below.
    const QByteArray record = WithLineEnds(Record(state.className, {"( 0"}), std::get<1>(GetParam()).eol);
    NimboReplay& w = Start();
    // Shown or hidden before, as the other kind of record leaves it.
    Action("actionStep_Backward")->setVisible(!state.stepBackward);
    ASSERT_TRUE(w.OpenLogFile(Write("r.log", record)));
    EXPECT_EQ(Action("actionStep_Backward")->isVisible(), state.stepBackward);
    const Settings& settings = w.Bridge()->settings;
    EXPECT_EQ(settings.Value("x_res"), "1024");
    EXPECT_EQ(settings.Value("y_res"), "768");
    EXPECT_EQ(settings.Value("x_electrodes"), "20");
    EXPECT_EQ(settings.Value("y_electrodes"), "12");
    // The five header lines and the one report line.
    EXPECT_EQ(w.Progress()->maximum(), 6) << "five header lines and one report line";
    ASSERT_TRUE(w.CurrentState());
    EXPECT_STREQ(w.CurrentState()->ClassName(), state.className);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderRecognition,
                         ::testing::Combine(::testing::Values(HeaderCase{"CoreNormalFlag", false},
                                                              HeaderCase{"CoreDebug", true},
                                                              HeaderCase{"CoreRaster", false}),
                                            ::testing::Values(LineEnd{"CrCrLf", "\r\r\n"},
                                                              LineEnd{"CrLf", "\r\n"}, LineEnd{"Lf", "\n"})),
                         [](const auto& info) {
                             // Names such as CoreDebug_CrLf.
                             return std::string(std::get<0>(info.param).className) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_F(ReplayTest, HeaderNamingNoKnownStateKeepsTheStateAndTheStepButton)
{
    NimboReplay& w = Start(Write("flag.log", Record("CoreNormalFlag", {"( 0"})));
    const boost::shared_ptr<morvel_gui::State> before = w.CurrentState();
    ASSERT_TRUE(before);
    ASSERT_FALSE(Action("actionStep_Backward")->isVisible());
    // A header naming CoreNormal, with geometry 640, 480, 9 and 7.
    ASSERT_TRUE(w.OpenLogFile(Write("other.log", Record("CoreNormal", {"( 0"}, {"640", "480", "9", "7"}))));
    EXPECT_EQ(w.CurrentState(), before);
    EXPECT_FALSE(Action("actionStep_Backward")->isVisible());
    // The unknown state leaves the state and the button as they were, but the geometry is stored.
    EXPECT_EQ(w.Bridge()->settings.Value("x_res"), "640") << "its geometry is read all the same";
}

TEST_F(ReplayTest, HeaderGeometryOverridesReplayIni)
{
    // replay.ini sets 5 by 6 electrodes, but the record's header says 20 by 12.
    Write("replay.ini", "[General]\nx_electrodes=5\ny_electrodes=6\nx_reverse=True\n");
    NimboReplay& w = Start(Write("raster.log", Record("CoreRaster", {"S1,2,"})));
    const Settings& settings = w.Bridge()->settings;
    EXPECT_EQ(settings.Value("x_electrodes"), "20");
    EXPECT_EQ(settings.Value("y_electrodes"), "12");
    EXPECT_EQ(settings.Value("x_reverse"), "True") << "the other keys of replay.ini stay";
    auto raster = boost::dynamic_pointer_cast<morvel_gui::CoreRaster>(w.CurrentState());
    ASSERT_TRUE(raster);
    // One more column and row than the header's 20 by 12 electrodes.
    EXPECT_EQ(raster->columnCount, 21);
    EXPECT_EQ(raster->rowCount, 13);
}

} // namespace
