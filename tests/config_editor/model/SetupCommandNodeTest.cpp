/*
 * Checks how the setup command table shows the m0_x, m0_y, m1_x, m1_y and optional m0_water
 * commands as combo boxes, one column per command, and how the chosen items are written back.
 * Setup builds a setup_command_default section with fixed leaf values and can place a water
 * command before or after m0_x_cmd. Column reads one column's seven boxes into a string so a whole
 * column is compared at once. Column four belongs to the water command: it is hidden when the
 * document has none, and showing or hiding it decides whether the command is saved.
 */
#include "DocumentFixture.h"

#include <QComboBox>
#include <QTableWidget>

using namespace morvel_gui;

namespace {

class SetupCommandNodeTest : public DocumentFixture
{
protected:
    // Returns null where the cell holds no combo box.
    QComboBox* Box(int row, int column)
    {
        return qobject_cast<QComboBox*>(ui()->tableSetupCommand->cellWidget(row, column));
    }
    // The current texts of one column's boxes, "-" where a row has no box.
    std::string Column(int column)
    {
        std::string texts;
        for (int row = 0; row < 7; ++row) {
            QComboBox* box = Box(row, column);
            texts +=
                box ? (box->currentIndex() < 0 ? std::string("?") : box->currentText().toStdString()) : "-";
        }
        return texts;
    }
    static std::string Command(const std::string& name, const std::string& fields)
    {
        return "<" + name + ">" + fields + "</" + name + ">";
    }
    // m0_x_cmd and m0_y_cmd carry all seven leaves, m1_x_cmd only oeb, gf and g, and m1_y_cmd only
    // oeb and g; the water text goes right after m0_x_cmd, or before it when waterFirst is set.
    static std::string Setup(const std::string& water, bool waterFirst = false)
    {
        const std::string x =
            Command("m0_x_cmd", "<cr>1</cr><oeb>0</oeb><gf>1</gf><pl>0</pl><cs>2</cs><nt>1</nt><g>3</g>");
        const std::string rest =
            Command("m0_y_cmd", "<cr>2</cr><oeb>1</oeb><gf>0</gf><pl>1</pl><cs>1</cs><nt>0</nt><g>2</g>") +
            Command("m1_x_cmd", "<oeb>1</oeb><gf>1</gf><g>1</g>") +
            Command("m1_y_cmd", "<oeb>0</oeb><g>2</g>");
        return "<setup_command_default>" + (waterFirst ? water + x : x + water) + rest +
               "</setup_command_default>";
    }
};

// m1_x_cmd's gf leaf gets no box, and the hidden fourth column copies the m0_x values, which
// become the starting point if the user shows it.
TEST_F(SetupCommandNodeTest, WithoutWaterCommandColumnFourIsHiddenAndHoldsTheXCommand)
{
    ASSERT_TRUE(Load({{"setup_command_default", Setup("")}}));
    EXPECT_EQ(Column(0), "1010213");
    EXPECT_EQ(Column(1), "2101102");
    EXPECT_EQ(Column(2), "-1----1");
    EXPECT_EQ(Column(3), "-0----2");
    EXPECT_EQ(Column(4), "1010213");
    EXPECT_TRUE(ui()->tableSetupCommand->isColumnHidden(4));
}

TEST_F(SetupCommandNodeTest, WaterCommandIsShownWhateverItsPlace)
{
    const std::string water =
        Command("m0_water_cmd", "<cr>3</cr><oeb>1</oeb><gf>0</gf><pl>1</pl><cs>3</cs><nt>0</nt>"
                                "<g>0</g>");
    // Placed first in the section, the water command still fills column four: "3101300" reads cr
    // 3, oeb 1, gf 0, pl 1, cs 3, nt 0, g 0.
    ASSERT_TRUE(Load({{"setup_command_default", Setup(water, true)}}));
    EXPECT_FALSE(ui()->tableSetupCommand->isColumnHidden(4));
    EXPECT_EQ(Column(4), "3101300");
}

TEST_F(SetupCommandNodeTest, SavesChoicesIntoReadLeavesOnly)
{
    ASSERT_TRUE(Load({{"setup_command_default", Setup("")}}));
    // This is m0_x_cmd's cr box; index 3 is saved as "3", so the items count up from 0.
    Box(0, 0)->setCurrentIndex(3);
    // This is the g box of m1_x_cmd, and its index 0 is written as <g>0</g> below.
    Box(6, 2)->setCurrentIndex(0);
    // m1_y_cmd has no gf leaf: a choice there has nowhere to go; its box is a placeholder anyway.
    const std::string saved = Save();
    EXPECT_EQ(ElementText(saved, "m0_x_cmd"),
              "<m0_x_cmd>\n      <cr>3</cr>\n      <oeb>0</oeb>\n      <gf>1</gf>\n"
              "      <pl>0</pl>\n      <cs>2</cs>\n      <nt>1</nt>\n      <g>3</g>\n"
              "    </m0_x_cmd>");
    // Leaves that are never shown are written back as read.
    EXPECT_EQ(ElementText(saved, "m1_x_cmd"),
              "<m1_x_cmd>\n      <oeb>1</oeb>\n      <gf>1</gf>\n      <g>0</g>\n"
              "    </m1_x_cmd>");
}

// A cr of 5 and an empty cr match no item, so both boxes sit at index -1 and the save writes the 5
// and the empty element back as read.
TEST_F(SetupCommandNodeTest, ValueNoBoxCanShowIsKeptOnSave)
{
    ASSERT_TRUE(Load({{"setup_command_default",
                       "<setup_command_default>" + Command("m0_x_cmd", "<cr>5</cr><oeb>0</oeb>") +
                           Command("m0_y_cmd", "<cr></cr>") + Command("m1_x_cmd", "<oeb>1</oeb>") +
                           Command("m1_y_cmd", "<oeb>0</oeb>") + "</setup_command_default>"}}));
    EXPECT_EQ(Box(0, 0)->currentIndex(), -1);
    EXPECT_EQ(Box(0, 1)->currentIndex(), -1);
    const std::string saved = Save();
    EXPECT_NE(saved.find("<cr>5</cr>"), std::string::npos);
    EXPECT_NE(saved.find("<m0_y_cmd>\n      <cr />"), std::string::npos);
}

// Showing column four and picking cr 2 appends m0_water_cmd at the end of the section, with the
// other leaves copied from m0_x_cmd; hiding the column again drops the element from the next save.
TEST_F(SetupCommandNodeTest, ShowingTheWaterColumnAddsTheCommandAndHidingItRemovesIt)
{
    ASSERT_TRUE(Load({{"setup_command_default", Setup("")}}));
    ui()->tableSetupCommand->setColumnHidden(4, false);
    Box(0, 4)->setCurrentIndex(2);
    std::string saved = Save();
    EXPECT_NE(
        saved.find(
            "</m1_y_cmd>\n    <m0_water_cmd>\n      <cr>2</cr>\n      <oeb>0</oeb>\n      <gf>1</gf>\n"
            "      <pl>0</pl>\n      <cs>2</cs>\n      <nt>1</nt>\n      <g>3</g>\n    </m0_water_cmd>\n"
            "  </setup_command_default>"),
        std::string::npos)
        << saved;

    ui()->tableSetupCommand->setColumnHidden(4, true);
    saved = Save();
    EXPECT_EQ(saved.find("m0_water_cmd"), std::string::npos);
}

// An existing water command keeps just its cr and g leaves, and the choices in rows 0 and 6 land
// in them.
TEST_F(SetupCommandNodeTest, ExistingWaterCommandTakesColumnFour)
{
    ASSERT_TRUE(Load({{"setup_command_default", Setup(Command("m0_water_cmd", "<cr>0</cr><g>1</g>"))}}));
    Box(0, 4)->setCurrentIndex(3);
    Box(6, 4)->setCurrentIndex(2);
    const std::string saved = Save();
    EXPECT_EQ(ElementText(saved, "m0_water_cmd"),
              "<m0_water_cmd>\n      <cr>3</cr>\n      <g>2</g>\n    </m0_water_cmd>");
}

} // namespace
