// Every visible, enabled action and button of the viewer answers, with and without a record.
#include "support/LiveControls.h"
#include "ReplayFixture.h"

#include <QTest>

using replay_test::FingerLines;
using replay_test::Record;
using replay_test::ReplayTest;

namespace {

// Runs the test below once with no record and once with a record open.
class ReplayLiveControls : public ReplayTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ReplayLiveControls, NothingVisibleIsDead)
{
    // true opens a flag record of two finger lines; false starts with none.
    NimboReplay& w =
        GetParam() ? Start(Write("flag.log", Record("CoreNormalFlag", FingerLines(2)))) : Start();
    w.show();
    // The window must be exposed before its controls can be tried.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // DeadControls lists the controls that did not answer; every one must answer.
    EXPECT_EQ(DeadControls(&w), QStringList());
}

// The names give test suffixes NoRecord and RecordOpen.
INSTANTIATE_TEST_SUITE_P(States, ReplayLiveControls, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RecordOpen" : "NoRecord";
                         });

} // namespace
