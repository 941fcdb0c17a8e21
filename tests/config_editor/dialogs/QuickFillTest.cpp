// Quick Fill on the editor's pin tables and the default connections of new documents.
#include "config_editor/dialogs/QuickFill.h"
#include "config_editor/support/FormFixture.h"
#include "support/ScriptedPrompt.h"
#include "ui_QuickFill.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QString Cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

class QuickFillTest : public ::testing::Test
{
protected:
    // QuickFill reads the pin type from the tab text, taking tab 1 for axis 1 and tab 0 otherwise.
    QuickFill* Make(int axis, const QString& tab = QStringLiteral("R48-0"))
    {
        ui()->tabPin->setTabText(axis == 1 ? 1 : 0, tab);
        dialog_.reset(new QuickFill(ui(), axis));
        return dialog_.get();
    }
    Ui::NimboConfigClass* ui() { return form_.ui(); }
    Ui::QuickFill* fill() { return dialog_->form(); }

    ScriptedPrompt prompt_;
    FormFixture form_;
    std::unique_ptr<QuickFill> dialog_;
};

TEST_F(QuickFillTest, DownwardRunFillsPinsInOrderFromTheStartPin)
{
    Make(0);
    EXPECT_EQ(fill()->labelType->text(), "R48-0");
    fill()->spinTFirst->setValue(5);
    fill()->spinTSecond->setValue(2);
    fill()->spinXFirst->setValue(10);
    fill()->comboBoxXLift->setCurrentText("1");
    fill()->comboBoxYLift->setCurrentText("0");
    // The X end follows the pin run: start 10 over pins 5 down to 2 gives 10 + (5 - 2) = 13.
    EXPECT_EQ(fill()->spinXSecond->value(), 13);
    QTest::mouseClick(fill()->pushButtonSet, Qt::LeftButton);
    QTableWidget* table = ui()->tablepinX;
    // The start pin takes the first number, and the count rises as the run moves on, so T5 gets
    // X10 and T2 gets X13. Rows 1 and 2 get the X and Y lift choices.
    const QStringList expected = {"X13", "X12", "X11", "X10"};
    for (int pin = 2; pin <= 5; ++pin) {
        EXPECT_EQ(Cell(table, 0, pin), expected[pin - 2]) << pin;
        EXPECT_EQ(Cell(table, 1, pin), "1");
        EXPECT_EQ(Cell(table, 2, pin), "0");
    }
    // Pins outside the run and the whole Y table stay empty, and no message appears.
    EXPECT_EQ(Cell(table, 0, 1), "");
    EXPECT_EQ(Cell(table, 0, 6), "");
    EXPECT_EQ(Cell(ui()->tablepinY, 0, 3), "");
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

TEST_F(QuickFillTest, PinsAreFoundByTheirHeaders)
{
    QTableWidget* table = ui()->tablepinY;
    // Columns out of pin order: T7 stands first.
    table->horizontalHeaderItem(0)->setText("T7");
    // Pins are matched by header text, not column index. T6 is column 6 and T7 is column 0, while
    // column 7, now labelled T0, lies outside the run.
    table->horizontalHeaderItem(7)->setText("T0");
    Make(1, "S48-1");
    fill()->comboBoxPanel->setCurrentText("Y");
    fill()->spinTFirst->setValue(6);
    fill()->spinTSecond->setValue(7);
    QTest::mouseClick(fill()->pushButtonSet, Qt::LeftButton);
    EXPECT_EQ(Cell(table, 0, 6), "Y0");
    EXPECT_EQ(Cell(table, 0, 0), "Y1");
    EXPECT_EQ(Cell(table, 0, 7), "");
}

TEST_F(QuickFillTest, RunPastTheLastColumnWritesOnlyExistingColumnsAndSaysWhichNot)
{
    Make(0, "X");
    // The X table has columns T0 to T47, so the run 46 to 49 writes X1 and X2 to the last two
    // columns. One message then ends with the pins it could not place.
    fill()->spinTFirst->setValue(46);
    fill()->spinTSecond->setValue(49);
    fill()->spinXFirst->setValue(1);
    QTest::mouseClick(fill()->pushButtonSet, Qt::LeftButton);
    QTableWidget* table = ui()->tablepinX;
    EXPECT_EQ(table->columnCount(), 48);
    EXPECT_EQ(Cell(table, 0, 46), "X1");
    EXPECT_EQ(Cell(table, 0, 47), "X2");
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_TRUE(prompt_.Messages()[0].text.endsWith("T48, T49")) << prompt_.Messages()[0].text.toStdString();
}

// Pairs a tab text with the range both pin spin boxes must take for it.
struct RangeCase
{
    const char* tab;
    int low;
    int high;
};

class QuickFillRange : public QuickFillTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(QuickFillRange, PinSpinBoxesFollowTheTabsType)
{
    Make(0, GetParam().tab);
    for (QSpinBox* spin : {fill()->spinTFirst, fill()->spinTSecond}) {
        EXPECT_EQ(spin->minimum(), GetParam().low);
        EXPECT_EQ(spin->maximum(), GetParam().high);
    }
}

// The "-0" suffix changes nothing: R44 and R44-0 both give 2 to 45. An unknown type falls back to
// 0 to 99.
INSTANTIATE_TEST_SUITE_P(Types, QuickFillRange,
                         ::testing::Values(RangeCase{"R32-0", 0, 31}, RangeCase{"R44-0", 2, 45},
                                           RangeCase{"W48", 0, 47}, RangeCase{"R44", 2, 45},
                                           RangeCase{"none", 0, 99}));

TEST_F(QuickFillTest, ClearTabEmptiesEveryColumnAndStaysOpen)
{
    QTableWidget* table = ui()->tablepinX;
    // Columns 0 and 30 get text in rows 0, 1 and 6 and a red background; column 30 is also hidden
    // and must still be cleared.
    for (int column : {0, 30}) {
        table->item(0, column)->setText("X3");
        table->item(0, column)->setBackground(Qt::red);
        table->item(1, column)->setText("1");
        table->item(6, column)->setText("F");
    }
    table->setColumnHidden(30, true);
    // Cells without items are passed over.
    delete table->takeItem(0, 5);
    delete table->takeItem(3, 5);
    Make(0);
    // The dialog is shown so the test can check that Clear leaves it open.
    dialog_->show();
    QTest::mouseClick(fill()->pushButtonClear, Qt::LeftButton);
    EXPECT_TRUE(dialog_->isVisible());
    // Rows 0 to 6 end empty, the red brush goes, and the deleted item at row 0, column 5 is not
    // recreated.
    for (int column : {0, 30}) {
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(Cell(table, row, column), "") << row << " " << column;
        EXPECT_EQ(table->item(0, column)->background().style(), Qt::NoBrush);
    }
    EXPECT_EQ(table->item(0, 5), nullptr);
}

TEST_F(QuickFillTest, OtherAxesWriteNothing)
{
    // Only axes 0 and 1 have pin tables, so axis 2 neither fills nor clears either one.
    Make(2);
    fill()->spinTSecond->setValue(3);
    QTest::mouseClick(fill()->pushButtonSet, Qt::LeftButton);
    QTest::mouseClick(fill()->pushButtonClear, Qt::LeftButton);
    for (QTableWidget* table : {ui()->tablepinX, ui()->tablepinY})
        EXPECT_EQ(Cell(table, 0, 0), "");
}

// Describes a run from first to second pin with a prefix; expected is row 0 of T3, T4 and T5.
struct FillCase
{
    const char* prefix;
    int first;
    int second;
    QStringList expected; // row 0 of T3, T4, T5
};

class FillPinTableTest : public QuickFillTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(FillPinTableTest, WritesDefaultConnections)
{
    QTableWidget* table = ui()->tablepinX;
    // An empty result means every pin found its column. Rows 1 and 2 of each filled pin become
    // "0", and the neighbours T2 and T6 stay empty.
    EXPECT_TRUE(
        QuickFill::FillPinTable(GetParam().first, GetParam().second, table, GetParam().prefix).isEmpty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Cell(table, 0, 3 + k), GetParam().expected[k]);
        EXPECT_EQ(Cell(table, 1, 3 + k), "0");
        EXPECT_EQ(Cell(table, 2, 3 + k), "0");
    }
    EXPECT_EQ(Cell(table, 0, 2), "");
    EXPECT_EQ(Cell(table, 0, 6), "");
}

// Prefix "B" numbers from 1 and "X" from 0. A falling run numbers from its first pin, so 5 to 3
// gives T5 the value B1.
INSTANTIATE_TEST_SUITE_P(Runs, FillPinTableTest,
                         ::testing::Values(FillCase{"B", 3, 5, {"B1", "B2", "B3"}},
                                           FillCase{"B", 5, 3, {"B3", "B2", "B1"}},
                                           FillCase{"X", 3, 5, {"X0", "X1", "X2"}}));

TEST_F(QuickFillTest, FillPinTableReturnsPinsWithoutAColumn)
{
    QTableWidget* table = ui()->tableWidgetButtonConnection;
    table->setColumnCount(2);
    table->setRowCount(3);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem("T10"));
    table->setHorizontalHeaderItem(1, new QTableWidgetItem("T12"));
    // Only T10 and T12 have columns, so T11 is returned. It still takes its number, which gives
    // T12 the value B3 rather than B2.
    EXPECT_EQ(QuickFill::FillPinTable(10, 12, table, "B"), QList<int>{11});
    EXPECT_EQ(Cell(table, 0, 0), "B1");
    EXPECT_EQ(Cell(table, 0, 1), "B3");
}

} // namespace
