/*
 * Checks two console helpers against fixed expected results: the shell line that runs a
 * qualification script, and the SPI speed commands rebuilt from saved settings. The restore cases
 * all start from four valid speeds and change one key at a time. Each case therefore shows how a
 * missing, zero, too large, negative or non-numeric value changes the command list and the list of
 * skipped setting names.
 */
#include "console/QualifyScript.h"

#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(QualifyScriptLine, QuotesBothPathsAsSingleShellWords)
{
    // Each path is wrapped in single quotes. An embedded quote becomes '\'' (close, escaped quote,
    // reopen), so the shell sees one word, and $(touch x) stays literal text inside the quotes
    // instead of running.
    EXPECT_EQ(
        QualifyScriptLine(QStringLiteral("/opt/app dir/q.pl"), QStringLiteral("/logs/it's $(touch x).log")),
        QStringLiteral("perl '/opt/app dir/q.pl' '/logs/it'\\''s $(touch x).log'"));
}

struct RestoreCase
{
    const char* name;
    // A key absent from this map is never inserted into the settings, which is how the Missing
    // case leaves a speed unset.
    std::map<std::string, std::string> values; // missing keys are left out
    std::vector<std::string> commands;
    QStringList skipped;
};

class SpiRestore : public ::testing::TestWithParam<RestoreCase>
{
};

// Every valid speed gives one command and every invalid one adds its setting name to skipped
// instead. The order of both follows the fixed key order, not the map order.
TEST_P(SpiRestore, WritesOnlySpeedsThatFitARegister)
{
    Settings settings;
    for (const auto& [key, value] : GetParam().values)
        settings.InsertOrReplace(ConfigParameter(key, value));
    QStringList skipped;
    EXPECT_EQ(SpiRestoreCommands(settings, skipped), GetParam().commands);
    EXPECT_EQ(skipped, GetParam().skipped);
}

const std::map<std::string, std::string> kAll = {{keys::kSpiSpeedMe0X, "10"},
                                                 {keys::kSpiSpeedMe0Y, "12"},
                                                 {keys::kSpiSpeedMe1LX, "3"},
                                                 {keys::kSpiSpeedMe1LY, "255"}};

// Copies the four valid speeds and then either replaces the value of one key or, when value is
// nullptr, removes that key.
std::map<std::string, std::string> With(const std::string& key, const char* value)
{
    std::map<std::string, std::string> values = kAll;
    if (value)
        values[key] = value;
    else
        values.erase(key);
    return values;
}

// In All, the speeds 10, 12, 3 and 255 become w610As, w630Cs, w6903s and w6BFFs: a per-key prefix,
// the speed as two uppercase hex digits, then s. Zero is kept as 00, while 256, -1 and fast do not
// fit two hex digits and are skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpiRestore,
    ::testing::Values(
        RestoreCase{"All", kAll, {"w610As", "w630Cs", "w6903s", "w6BFFs"}, {}},
        RestoreCase{"Missing",
                    With(keys::kSpiSpeedMe0Y, nullptr),
                    {"w610As", "w6903s", "w6BFFs"},
                    {QStringLiteral("SPI_SPEED_ME0_Y")}},
        RestoreCase{"Zero", With(keys::kSpiSpeedMe0X, "0"), {"w6100s", "w630Cs", "w6903s", "w6BFFs"}, {}},
        RestoreCase{"TooBig",
                    With(keys::kSpiSpeedMe1LY, "256"),
                    {"w610As", "w630Cs", "w6903s"},
                    {QStringLiteral("SPI_SPEED_ME1_LY")}},
        RestoreCase{"Negative",
                    With(keys::kSpiSpeedMe1LX, "-1"),
                    {"w610As", "w630Cs", "w6BFFs"},
                    {QStringLiteral("SPI_SPEED_ME1_LX")}},
        RestoreCase{"NotANumber",
                    With(keys::kSpiSpeedMe0X, "fast"),
                    {"w630Cs", "w6903s", "w6BFFs"},
                    {QStringLiteral("SPI_SPEED_ME0_X")}}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

} // namespace
