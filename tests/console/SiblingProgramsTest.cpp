/*
 * Checks that StartSiblingProgram runs a named program from the program folder without arguments
 * and returns false when the program is missing. It also checks that reporting the failure is left
 * to the caller through ReportSiblingStartFail. ScriptedPrompt captures the messages that would be
 * shown, so the tests can read their kind, title and text.
 */
#include "console/SiblingPrograms.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <QFile>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(SiblingPrograms, AMissingProgramIsReported)
{
    TempAppDir app;
    ScriptedPrompt prompt;
    QWidget window;
    // Only the return value tells of the failure here; no message appears until the caller reports
    // it.
    EXPECT_FALSE(StartSiblingProgram("NimboReplay"));
    // The caller tells whether to report it.
    EXPECT_TRUE(prompt.Messages().isEmpty());
    ReportSiblingStartFail(&window, "NimboReplay");
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Warning);
    EXPECT_EQ(prompt.Messages()[0].title, "Start NimboReplay Fail...");
    EXPECT_EQ(prompt.Messages()[0].text, "Start NimboReplay fail, make sure it's in the current folder!");
}

TEST(SiblingPrograms, StartsTheProgramOfTheProgramFolderWithoutArguments)
{
    TempAppDir app;
    ScriptedPrompt prompt;
    const QString marker = app.file("started.txt");
    // The script writes its argument count to a .tmp file and then renames it, so the marker
    // exists only once its contents are complete. A count of 0 shows no arguments were passed.
    const QString script = app.write(
        "NimboConfig",
        QStringLiteral("#!/bin/sh\necho \"$#\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(StartSiblingProgram("NimboConfig"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 30000));
    EXPECT_EQ(app.read("started.txt"), QByteArray("0\n"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

} // namespace
