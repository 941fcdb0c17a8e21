/*
 * Checks which record names are accepted and where record files go. A name is accepted only as one
 * non-empty path part with no slash and no ".." anywhere in it. Record files lie in the
 * RecordFiles folder under the program directory, with ".log" appended.
 */
#include "Dialog/RecordFiles.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char* name;
    bool safe;
};

class RecordNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(RecordNames, OnlyPlainNamesInsideTheFolderAreTaken)
{
    EXPECT_EQ(IsSafeRecordName(QString::fromUtf8(GetParam().name)), GetParam().safe) << GetParam().name;
}

// "x..y" is refused even though it refers to no parent folder, while ".hidden" and "a.b" pass.
INSTANTIATE_TEST_SUITE_P(Names, RecordNames,
                         ::testing::Values(NameCase{"2013-08-09-14-05-07-57", true}, NameCase{"run 1", true},
                                           NameCase{"a.b", true}, NameCase{".hidden", true},
                                           NameCase{"", false}, NameCase{"/tmp/x", false},
                                           NameCase{"sub/x", false}, NameCase{"..", false},
                                           NameCase{"../x", false}, NameCase{"x..y", false},
                                           NameCase{"x/", false}));

TEST(RecordFiles, PathsLieInTheProgramFolder)
{
    TempAppDir app;
    // TempAppDir supplies the program directory both paths are built on.
    EXPECT_EQ(RecordFolder(), app.path() + "/RecordFiles");
    EXPECT_EQ(RecordFilePath("run"), app.path() + "/RecordFiles/run.log");
}

} // namespace
