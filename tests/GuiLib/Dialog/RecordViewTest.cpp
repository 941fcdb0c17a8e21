/*
 * Checks RecordView, which lists the .log files in the program's RecordFiles folder and shows the
 * selected one as plain text. Each test writes its files through TempAppDir before building the
 * view, because the list is read when the view is made and again on Refresh. Selecting a row loads
 * that file with line ends and escape bytes removed. Oversized, vanished or non-regular files give
 * an error text instead, and a new selection made during a load replaces it.
 */
#include "Dialog/RecordView.h"
#include "support/LogCapture.h"
#include "support/TempAppDir.h"
#include "support/UnusualPaths.h"

#include <QDir>

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList Items(QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The paragraphs shown, one string each.
QStringList Shown(const RecordView& view)
{
    // The text browser may separate paragraphs with either U+2029 or '\n'; both become '\n' before
    // the split, so each paragraph is one string.
    return view.ui.textBrowser->toPlainText().split(QChar::ParagraphSeparator).join('\n').split('\n');
}

class RecordViewTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return app_.write("RecordFiles/" + name, bytes);
    }

    TempAppDir app_;
};

TEST_F(RecordViewTest, MissingFolderGivesAnEmptyList)
{
    RecordView view;
    EXPECT_EQ(view.ui.listWidget->count(), 0);
    EXPECT_EQ(view.windowTitle(), "RecordViewer");
    EXPECT_EQ(view.size(), QSize(800, 580));
}

TEST_F(RecordViewTest, ListsLogFilesByNameWithoutRegardToCase)
{
    Write("b.log", "1");
    Write("A.log", "2");
    Write("c.txt", "3");
    Write("a2.log", "4");
    RecordView view;
    // c.txt is left out and A.log sorts before a2.log, so case is ignored; nothing is shown until
    // a row is chosen.
    EXPECT_EQ(Items(view.ui.listWidget), (QStringList{"A.log", "a2.log", "b.log"}));
    EXPECT_TRUE(view.ui.textBrowser->toPlainText().isEmpty());
}

TEST_F(RecordViewTest, ShowsTheSelectedFileWithoutEscapes)
{
    // Lines end in "\r\r\n" or "\r\n". Each escape byte is removed on its own, so "\x1b[0m" leaves
    // "[0m"; markup stays literal text, and the empty line is kept.
    Write("run.log", QByteArray("Start class morvel_gui::CoreNormal\r\r\n"
                                "x_res:12800\r\r\n"
                                "T:1\x1b[0m,2\r\n"
                                "<b>not markup</b>\r\n"
                                "\r\n"
                                "last\x1b"));
    LogCapture log;
    RecordView view;
    view.ui.listWidget->setCurrentRow(0);
    EXPECT_EQ(Shown(view), (QStringList{"Start class morvel_gui::CoreNormal", "x_res:12800", "T:1[0m,2",
                                        "<b>not markup</b>", "", "last"}));
    // Loading a file logs "Display log file" exactly once.
    EXPECT_EQ(log.Count("Display log file"), 1);
}

TEST_F(RecordViewTest, AnEscapeOnlyLastLineIsDropped)
{
    // Once its escapes are removed the last line is empty and is dropped, unlike the empty line in
    // the middle of the previous file.
    Write("run.log", QByteArray("one\r\n\x1b\x1b"));
    RecordView view;
    view.ui.listWidget->setCurrentRow(0);
    EXPECT_EQ(Shown(view), (QStringList{"one"}));
}

TEST_F(RecordViewTest, EmptyFileShowsNothingAndNoError)
{
    Write("empty.log", "");
    RecordView view;
    view.ui.listWidget->setCurrentRow(0);
    EXPECT_TRUE(view.ui.textBrowser->toPlainText().isEmpty());
}

struct SizeCase
{
    qint64 size;
    bool shown;
};

class RecordViewSizes : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(RecordViewSizes, FilesOfOneMebibyteOrMoreAreRefused)
{
    TempAppDir app;
    // Every byte is one character, so a shown file's text length equals its size, and the leading
    // 'A' shows that the start is not cut.
    QByteArray bytes(GetParam().size, 'x');
    bytes[0] = 'A';
    app.write("RecordFiles/big.log", bytes);
    RecordView view;
    view.ui.listWidget->setCurrentRow(0);
    const QString text = view.ui.textBrowser->toPlainText();
    if (GetParam().shown) {
        EXPECT_EQ(text.size(), GetParam().size);
        EXPECT_TRUE(text.startsWith('A'));
    } else {
        EXPECT_EQ(text, "Error: This file's size is not support!");
    }
}

// 1048575 bytes are shown, while 1048576 bytes (1 MiB) and more are refused.
INSTANTIATE_TEST_SUITE_P(Sizes, RecordViewSizes,
                         ::testing::Values(SizeCase{1048575, true}, SizeCase{1048576, false},
                                           SizeCase{1048577, false}));

TEST_F(RecordViewTest, AFileGoneSinceListingIsReported)
{
    const QString path = Write("gone.log", "x\r\n");
    RecordView view;
    // Removing the file after the list is built means the selection finds it gone.
    QFile::remove(path);
    view.ui.listWidget->setCurrentRow(0);
    EXPECT_EQ(view.ui.textBrowser->toPlainText(), "Error: This file is not exist!");
}

// A record replaced since it was listed by what is no record file is refused at once, saying
// what it is.
struct SpecialRecordCase
{
    SpecialPath kind;
    const char* text;
};

class RecordViewSpecialPaths : public RecordViewTest, public ::testing::WithParamInterface<SpecialRecordCase>
{
};

TEST_P(RecordViewSpecialPaths, AreRefusedWithoutWaiting)
{
    Write("run.log", "x\r\n");
    RecordView view;
    ASSERT_EQ(Items(view.ui.listWidget), QStringList{"run.log"});
    FifoGuard guard;
    // PlaceSpecialPath replaces run.log with the chosen kind of path after the list was built; for
    // a FIFO the guard watches it and must not fire while the selection runs.
    const QString path =
        PlaceSpecialPath(GetParam().kind, app_.file("RecordFiles"), QStringLiteral("run.log"));
    if (GetParam().kind == SpecialPath::Fifo)
        guard.Watch(path);
    ASSERT_TRUE(OpenWhileLoopRuns([&] { view.ui.listWidget->setCurrentRow(0); }));
    EXPECT_FALSE(guard.fired());
    EXPECT_EQ(view.ui.textBrowser->toPlainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecordViewSpecialPaths,
    ::testing::Values(
        SpecialRecordCase{SpecialPath::Fifo, "Error: run.log is a FIFO (named pipe), not a regular file!"},
        SpecialRecordCase{SpecialPath::DevZero, "Error: run.log is a device, not a regular file!"},
        SpecialRecordCase{SpecialPath::Socket, "Error: run.log is a socket, not a regular file!"},
        SpecialRecordCase{SpecialPath::LinkLoop,
                          "Error: run.log is a symbolic link that loops back on itself!"},
        SpecialRecordCase{SpecialPath::OverLimit, "Error: This file's size is not support!"}),
    [](const auto& info) { return std::string(SpecialPathName(info.param.kind)); });

TEST_F(RecordViewTest, RefreshRelistsAndShowsNothing)
{
    Write("a.log", "first\r\n");
    LogCapture log;
    RecordView view;
    view.ui.listWidget->setCurrentRow(0);
    ASSERT_EQ(Shown(view), QStringList{"first"});
    Write("b.log", "second\r\n");

    // Refresh rebuilds the list with b.log and clears the text without showing any file, so
    // "Display log file" stays at one.
    QTest::mouseClick(view.ui.pushButton, Qt::LeftButton);
    EXPECT_EQ(Items(view.ui.listWidget), (QStringList{"a.log", "b.log"}));
    EXPECT_TRUE(view.ui.textBrowser->toPlainText().isEmpty());
    EXPECT_EQ(log.Count("Refresh log files list"), 1);
    EXPECT_EQ(log.Count("Display log file"), 1);

    // The list is still linked to the viewer after the refresh.
    view.ui.listWidget->setCurrentRow(1);
    EXPECT_EQ(Shown(view), QStringList{"second"});
}

TEST_F(RecordViewTest, ANewSelectionDuringALoadReplacesIt)
{
    QByteArray big;
    // 2000 lines make the first load long enough to hand out events on the way.
    for (int i = 0; i < 2000; ++i)
        big += "line " + QByteArray::number(i) + "\r\n";
    Write("a_big.log", big);
    Write("b_small.log", "small\r\n");
    RecordView view;
    // Runs inside the first load, while it hands events out between its lines.
    QTimer::singleShot(0, &view, [&] { view.ui.listWidget->setCurrentRow(1); });
    view.ui.listWidget->setCurrentRow(0);
    // Only the second file's text remains, and nothing of a_big.log is left.
    EXPECT_EQ(Shown(view), QStringList{"small"});
}

} // namespace
