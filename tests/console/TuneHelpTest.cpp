/*
 * Checks TuneHelpText by row: texts kept word for word (row 26 keeps its space before the period),
 * rows that share a text, HTML markup in row 1, and empty text for rows -1 and 30.
 */
#include "console/TuneHelp.h"

#include <gtest/gtest.h>

TEST(TuneHelp, RowsShareTextsAndKeepTheirOwnSpelling)
{
    EXPECT_EQ(
        TuneHelpText(26),
        QStringLiteral("Set the Finger X position for the M1 SPI speed noise qualification measurement ."));
    EXPECT_EQ(
        TuneHelpText(29),
        QStringLiteral("Set the Noise Y position for the M1 SPI speed noise qualification measurement."));
    // Each pair is a row and the row whose text it must equal.
    for (const auto& [row, same] : {std::pair{2, 0}, {11, 9}, {20, 18}, {21, 19}, {24, 22}})
        EXPECT_EQ(TuneHelpText(row), TuneHelpText(same)) << row;
    EXPECT_NE(TuneHelpText(14), TuneHelpText(0));
    EXPECT_TRUE(TuneHelpText(1).contains(QStringLiteral("<ul><li> Hover over the display")));
    EXPECT_TRUE(TuneHelpText(-1).isEmpty());
    EXPECT_TRUE(TuneHelpText(30).isEmpty());
}
