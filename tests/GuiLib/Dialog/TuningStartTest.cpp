/*
 * Drives TuningStart's behaviour by clicking its check boxes and reading back label colours and
 * button states. Ticking a condition turns its label green; Start and "Everything ready" only
 * follow once all six are ticked, and clearing one turns them back. Ticking "Everything ready"
 * ticks or clears all six together. A parameterised test confirms the dialog result for each way
 * of closing it.
 */
#include "Dialog/TuningStart.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Each test gets a fresh dialog, and the helpers read its state through the generated ui members.
class TuningStartTest : public ::testing::Test
{
protected:
    // The six condition boxes in grid order; checkReadyAll is deliberately left out.
    std::vector<QCheckBox*> Conditions() const
    {
        return {dialog.ui.checkConditionFirst, dialog.ui.checkConditionSecond,
                dialog.ui.checkConditionThird, dialog.ui.checkConditionFourth,
                dialog.ui.checkConditionFifth, dialog.ui.checkConditionSixth};
    }
    // Finds a box's label by name, for example checkConditionThird becomes labelConditionThird,
    // and returns its style sheet.
    QString ColourOf(QCheckBox* box) const
    {
        QString name = box->objectName();
        name.replace(QStringLiteral("check"), QStringLiteral("label"));
        return dialog.ui.frameConditions->findChild<QLabel*>(name)->styleSheet();
    }
    // Counts every label in the frame whose style sheet is exactly green, the ready label
    // included. Each comparison adds 1 or 0.
    int Green() const
    {
        int count = 0;
        for (QLabel* label : dialog.ui.frameConditions->findChildren<QLabel*>())
            count += label->styleSheet() == "color:green;";
        return count;
    }
    bool StartEnabled() const { return dialog.ui.buttonStart->isEnabled(); }
    bool Ready() const { return dialog.ui.checkReadyAll->isChecked(); }

    TuningStart dialog{nullptr};
};

// The loop clicks the boxes one at a time. Start and Ready must stay off until the sixth click,
// where i == 5.
TEST_F(TuningStartTest, SixTicksEnableStartAndTickEverythingReady)
{
    EXPECT_EQ(Green(), 0);
    EXPECT_FALSE(StartEnabled());
    const auto boxes = Conditions();
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->click();
        EXPECT_EQ(ColourOf(boxes[i]), "color:green;");
        EXPECT_EQ(StartEnabled(), i == 5) << i;
        EXPECT_EQ(Ready(), i == 5) << i;
    }
    // Seven means the six condition labels plus the ready label.
    EXPECT_EQ(Green(), 7);

    // Clearing the fourth box turns both its label and the ready label red, so the green count
    // drops from 7 to 5.
    boxes[3]->click(); // clearing one
    EXPECT_EQ(ColourOf(boxes[3]), "color:red;");
    EXPECT_FALSE(StartEnabled());
    EXPECT_FALSE(Ready());
    EXPECT_EQ(dialog.ui.labelReadyAll->styleSheet(), "color:red;");
    EXPECT_EQ(Green(), 5);
}

// Clicking "Everything ready" drives all six boxes both ways, and the green count and Start
// follow.
TEST_F(TuningStartTest, EverythingReadyTicksAndClearsAll)
{
    dialog.ui.checkReadyAll->click();
    for (QCheckBox* box : Conditions())
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(Green(), 7);
    EXPECT_TRUE(StartEnabled());

    dialog.ui.checkReadyAll->click();
    for (QCheckBox* box : Conditions())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(Green(), 0);
    EXPECT_FALSE(StartEnabled());
}

// The four ways the dialog can end.
enum class Ending { Start, Cancel, Escape, Close };

// Each parameter pairs an ending with the QDialog result code it must leave.
class TuningStartEnding : public ::testing::TestWithParam<std::pair<Ending, int>>
{
};

TEST_P(TuningStartEnding, ResultFollowsTheWayItEnds)
{
    TuningStart dialog(nullptr);
    // Everything is ticked first so Start is enabled; clicking a disabled button would do nothing.
    dialog.ui.checkReadyAll->click();
    // The dialog is shown and exposed so that the key press and close() act on a visible window.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    switch (GetParam().first) {
    case Ending::Start:
        dialog.ui.buttonStart->click();
        break;
    case Ending::Cancel:
        dialog.ui.buttonCancel->click();
        break;
    case Ending::Escape:
        // Escape on a QDialog rejects it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case Ending::Close:
        dialog.close();
        break;
    }
    EXPECT_FALSE(dialog.isVisible());
    // Every ending must hide the dialog. Only Start gives Accepted; the other three give Rejected.
    EXPECT_EQ(dialog.result(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Endings, TuningStartEnding,
                         ::testing::Values(std::make_pair(Ending::Start, int(QDialog::Accepted)),
                                           std::make_pair(Ending::Cancel, int(QDialog::Rejected)),
                                           std::make_pair(Ending::Escape, int(QDialog::Rejected)),
                                           std::make_pair(Ending::Close, int(QDialog::Rejected))));

} // namespace
