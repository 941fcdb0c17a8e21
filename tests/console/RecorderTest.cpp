/*
 * Exercises Recorder directly: the line format of header and body, the line limit, replacing an
 * existing file, failing on a path that cannot be created, and closing when the object is
 * destroyed. Header text has each \n turned into \r\n, so "X\r\n" becomes "X\r\r\n" and "H\n"
 * becomes "H\r\n". Each Write adds one body line ending in \r\n.
 */
#include "console/Recorder.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

const std::string Header = "Start class morvel_gui::CoreRaster\r\nx_res:12800\r\ny_res:7168\r\n"
                           "x_electrodes:20\r\ny_electrodes:12\r\n";

TEST(Recorder, HeaderLinesEndInCrCrLfAndBodyLinesInCrLf)
{
    TempAppDir app;
    const QString path = app.file("RecordFiles/run.log");
    Recorder recorder;
    ASSERT_TRUE(recorder.Start(path, Header, 5000));
    EXPECT_TRUE(recorder.Write("T:1,2"));
    // An empty write still adds an empty \r\n line.
    EXPECT_TRUE(recorder.Write(""));
    EXPECT_TRUE(recorder.Stop());
    EXPECT_EQ(app.read("RecordFiles/run.log"),
              QByteArray("Start class morvel_gui::CoreRaster\r\r\nx_res:12800\r\r\ny_res:7168\r\r\n"
                         "x_electrodes:20\r\r\ny_electrodes:12\r\r\nT:1,2\r\n\r\n"));
    // A second Stop returns false, since the file is already closed.
    EXPECT_FALSE(recorder.Stop());
}

TEST(Recorder, StopsAtExactlyItsLimit)
{
    TempAppDir app;
    Recorder recorder;
    // With an empty header, every \r\n counted below comes from a body line.
    ASSERT_TRUE(recorder.Start(app.file("RecordFiles/limit.log"), "", 5000));
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(recorder.Write("L" + std::to_string(i))) << i;
    // The 5001st write is refused and Count stays at 5000.
    EXPECT_FALSE(recorder.Write("over"));
    EXPECT_EQ(recorder.Count(), 5000);
    recorder.Stop();
    const QByteArray bytes = app.read("RecordFiles/limit.log");
    EXPECT_EQ(bytes.count("\r\n"), 5000);
    EXPECT_TRUE(bytes.endsWith("L4999\r\n"));
}

TEST(Recorder, ReplacesAnExistingFile)
{
    TempAppDir app;
    app.write("RecordFiles/same.log", "old content that is longer\r\n");
    Recorder recorder;
    ASSERT_TRUE(recorder.Start(app.file("RecordFiles/same.log"), "H\n", 10));
    recorder.Stop();
    EXPECT_EQ(app.read("RecordFiles/same.log"), QByteArray("H\r\n"));
}

TEST(Recorder, AFileThatCannotBeCreatedLeavesItClosed)
{
    TempAppDir app;
    // A plain file stands where the folder has to be, so creating x.log beneath it fails.
    app.write("RecordFiles/blocker", "a file where a folder is needed");
    Recorder recorder;
    EXPECT_FALSE(recorder.Start(app.file("RecordFiles/blocker/x.log"), Header, 10));
    EXPECT_FALSE(recorder.IsOpen());
    // The limit passed to Start is kept even though opening failed.
    EXPECT_EQ(recorder.MaxLines(), 10);
}

TEST(Recorder, ClosingWhileOpenLeavesACompleteFile)
{
    TempAppDir app;
    {
        // The recorder is destroyed without Stop, and the file must still hold the header and the
        // line.
        Recorder recorder;
        ASSERT_TRUE(recorder.Start(app.file("RecordFiles/open.log"), "H\n", 10));
        recorder.Write("a");
    }
    EXPECT_EQ(app.read("RecordFiles/open.log"), QByteArray("H\r\na\r\n"));
}

} // namespace
