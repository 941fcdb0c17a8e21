/*
 * Checks RecordSetFileName: the file name it proposes, its line-limit spin box, and how its OK
 * button and Escape end it. The proposal is the current date and time, followed by minute and
 * second again without leading zeros, and it is shown fully selected. Proposal rebuilds that text
 * for a given moment, so the dialog's text can be compared against the times taken just before and
 * just after it was built.
 */
#include "Dialog/RecordSetFileName.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The proposal made at a given moment.
QString Proposal(const QDateTime& at)
{
    const QTime t = at.time();
    // For 14:05:07 the result ends in "-14-05-07-57", that is, minute 5 and second 7 joined.
    return at.toString("yyyy-MM-dd-hh-mm-ss-") + QString::number(t.minute()) + QString::number(t.second());
}

TEST(RecordSetFileName, ProposesDateAndTimeAllSelected)
{
    const QDateTime before = QDateTime::currentDateTime();
    RecordSetFileName dialog;
    const QDateTime after = QDateTime::currentDateTime();
    const QString name = dialog.FileName();
    // The trailing part repeats minute and second without leading zeros.
    EXPECT_TRUE(name == Proposal(before) || name == Proposal(after)) << name.toStdString();
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d{2,4}$").match(name).hasMatch());
    EXPECT_EQ(dialog.ui.lineEdit->selectedText(), name);
    EXPECT_EQ(dialog.windowTitle(), "RecordSetFileName");
    EXPECT_EQ(dialog.size(), QSize(402, 109));
}

TEST(RecordSetFileName, ProposalFormatAtAKnownMoment)
{
    const QDateTime at(QDate(2013, 8, 9), QTime(14, 5, 7));
    // In Qt's date format, "m" and "s" are minute and second without leading zeros, so "ms" gives
    // "57" here, the same trailing part Proposal builds.
    EXPECT_EQ(at.toString("yyyy-MM-dd-hh-mm-ss-ms"), "2013-08-09-14-05-07-57");
}

TEST(RecordSetFileName, LineLimitRange)
{
    RecordSetFileName dialog;
    QSpinBox* size = dialog.ui.spinBoxSize;
    EXPECT_EQ(size->minimum(), 5000);
    EXPECT_EQ(size->maximum(), 50000);
    EXPECT_EQ(size->singleStep(), 5000);
    EXPECT_EQ(size->value(), 5000);
    size->stepUp();
    EXPECT_EQ(size->value(), 10000);

    // A typed value between the steps is kept; one beyond the range cannot be entered.
    size->selectAll();
    QTest::keyClicks(size, "7000");
    EXPECT_EQ(size->value(), 7000);
    size->selectAll();
    // The spin box's validator refuses keystrokes that would pass the maximum, so the value stays
    // at most 50000.
    QTest::keyClicks(size, "60000");
    EXPECT_LE(size->value(), 50000);
    // setValue clamps a value below the range to the minimum.
    size->setValue(1);
    EXPECT_EQ(size->value(), 5000);
}

TEST(RecordSetFileName, OkAcceptsWithTheTypedName)
{
    RecordSetFileName dialog;
    dialog.ui.lineEdit->selectAll();
    QTest::keyClicks(dialog.ui.lineEdit, "touch run");
    QTimer::singleShot(0, dialog.ui.pushButton,
                       [&] { QTest::mouseClick(dialog.ui.pushButton, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName(), "touch run");
}

TEST(RecordSetFileName, AnEmptiedNameIsAcceptedByTheDialog)
{
    RecordSetFileName dialog;
    dialog.ui.lineEdit->clear();
    QTimer::singleShot(0, dialog.ui.pushButton,
                       [&] { QTest::mouseClick(dialog.ui.pushButton, Qt::LeftButton); });
    // The dialog itself does not refuse an empty name.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName(), "");
}

TEST(RecordSetFileName, EscapeRejects)
{
    RecordSetFileName dialog;
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

} // namespace
