/*
 * Runs MasterVersionAccepted over a table of version strings and compares each result with its
 * expected verdict, printing the string when they differ.
 */
#include "console/VersionGate.h"

#include <gtest/gtest.h>

namespace {

struct GateCase
{
    const char* version;
    bool accepted;
};

class MasterVersionGate : public ::testing::TestWithParam<GateCase>
{
};

TEST_P(MasterVersionGate, Accepts82AndNewer)
{
    EXPECT_EQ(MasterVersionAccepted(GetParam().version), GetParam().accepted) << GetParam().version;
}

INSTANTIATE_TEST_SUITE_P(Versions, MasterVersionGate,
                         ::testing::Values(GateCase{"8.2", true}, GateCase{"8.20", true}, GateCase{"9", true},
                                           GateCase{"10.1", true}, GateCase{"8.1", false},
                                           GateCase{"8.15", false}, GateCase{"7.9", false},
                                           GateCase{"0", false}, GateCase{"", false}, GateCase{"V8.2", false},
                                           GateCase{"8.2abc", false}, GateCase{"text", false},
                                           GateCase{"nan", false}, GateCase{"inf", false}));

} // namespace
