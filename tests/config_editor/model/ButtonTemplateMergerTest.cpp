/*
 * Tests ButtonTemplateMerger, which writes a work copy of a given document to morvelXml.bt in the
 * application folder, with the default buttons block inserted. The resource test pins the block's
 * exact bytes. The parameterized Merge cases show where the block goes and that a document with
 * its own indented buttons element is left as is and reported through hasButtons. They also show
 * that a BOM and CRLF line ends carry over to the inserted lines. MergeLimits checks the 1 MiB
 * size limit and that a failed merge deletes an earlier work copy.
 */
#include "config_editor/model/ButtonTemplateMerger.h"

#include "support/TempAppDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The default buttons block, line by line, as the program carries it.
const std::vector<std::string> BlockLines = {
    "  <buttons>",
    "    <type>W48</type>",
    "    <number_of_buttons>0</number_of_buttons>",
    "    <spi_bus>0</spi_bus>",
    "    <default_threshold>",
    "      <thresh_press>50</thresh_press>",
    "      <thresh_release>45</thresh_release>",
    "    </default_threshold>",
    "    <default_m0_b_cmd>",
    "      <cr>0</cr>",
    "      <oeb>0</oeb>",
    "      <gf>1</gf>",
    "      <pl>0</pl>",
    "      <cs>0</cs>",
    "      <nt>1</nt>",
    "      <g>3</g>",
    "    </default_m0_b_cmd>",
    "    <default_sensitivity>",
    "      <sw_gain>0</sw_gain>",
    "    </default_sensitivity>",
    "    <eprom_param>",
    "      <option>",
    "        <name>EEP_BUTTON_SCAN</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_SPI_SPEED_ME0_B</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_BUTTON_LOOP_COUNT_MAX</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_BUTTON_NOISE_THR</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_BUTTON_RAW_MAX_CLIP</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_BUTTON_USE_INTEGRAL</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_BUTTON_DETECT_RISING</name>",
    "        <value>0</value>",
    "      </option>",
    "      <option>",
    "        <name>EEP_BUTTON_DEBUG_DISPLAY</name>",
    "        <value>0</value>",
    "      </option>",
    "    </eprom_param>",
    "    <sense_pattern>",
    "      <length>2</length>",
    "      <pattern>RS</pattern>",
    "    </sense_pattern>",
    "  </buttons>",
};

// Appends the line end after every line, the last one included, so Block("\n") ends in a newline.
std::string Block(const std::string& lineEnd)
{
    std::string text;
    for (const std::string& line : BlockLines)
        text += line + lineEnd;
    return text;
}

TEST(ButtonBlockResource, IsTheBlockWithBomAndCrLf)
{
    ButtonTemplateMerger merger;
    // ReadTemplateLines returns the lines without the leading byte-order mark and without the CRLF
    // ends, so they compare equal to BlockLines.
    EXPECT_EQ(merger.ReadTemplateLines(":/NimboConfig/Resources/Morvel.bt"), BlockLines);

    QFile resource(":/NimboConfig/Resources/Morvel.bt");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    std::string expected = "\xEF\xBB\xBF" + Block("\r\n");
    // The block has 59 lines, so the resource holds 58 CRLF pairs; Block adds one after the last
    // line, which is cut here.
    expected.resize(expected.size() - 2); // the last line has no line end
    EXPECT_EQ(bytes.toStdString(), expected);
    EXPECT_EQ(bytes.size(), 1479);
    EXPECT_EQ(bytes.count("\r\n"), 58);

    // A resource path that does not exist yields an empty list.
    EXPECT_TRUE(merger.ReadTemplateLines(":/NimboConfig/Resources/Missing.bt").empty());
}

// Head opens eprom_param with a two-space indent and leaves it unclosed. EepromEnd is the indented
// closing line that serves as the insert anchor, and Tail closes the document.
const std::string Head = "<?xml version=\"1.0\"?>\n<system_environment_configuration>\n  <eprom_param>\n"
                         "    <option>\n      <name>EEP_A</name>\n    </option>\n";
const std::string EepromEnd = "  </eprom_param>\n";
const std::string Tail = "  <offset>\n  </offset>\n</system_environment_configuration>\n";

struct MergeCase
{
    const char* name;
    std::string input;
    std::string output;
    // Whether the merge should report the document as already holding its own buttons block.
    bool hasButtons;
};

class Merge : public ::testing::TestWithParam<MergeCase>
{
protected:
    TempAppDir appDir_;
};

TEST_P(Merge, WritesTheWorkCopy)
{
    const MergeCase& c = GetParam();
    const QString path = appDir_.write("doc.xml", QByteArray::fromStdString(c.input));
    ButtonTemplateMerger merger;
    bool hasButtons = false;
    // On success hasButtons is written with whether the document had its own indented buttons
    // element.
    ASSERT_TRUE(merger.MergeButtonTemplate(path.toStdString(), &hasButtons));
    EXPECT_EQ(hasButtons, c.hasButtons);
    EXPECT_EQ(merger.LastFailure(), ButtonTemplateMerger::NoFailure);
    // WorkCopyPath is the fixed file morvelXml.bt in the application folder, whatever the input
    // file is named.
    EXPECT_EQ(ButtonTemplateMerger::WorkCopyPath(), appDir_.file("morvelXml.bt"));
    EXPECT_EQ(appDir_.read("morvelXml.bt").toStdString(), c.output);
}

// A buttons element at column 0 is not counted as the document's own, so the block is still
// inserted before it. With two indented eprom_param ends, the block follows the first. With none,
// an indented document end line is the anchor and gets a newline before the block. Unindented
// lines give no anchor, so the copy equals the input. An empty document still merges to an empty
// copy.
INSTANTIATE_TEST_SUITE_P(
    Documents, Merge,
    ::testing::Values(
        MergeCase{"BlockAfterIndentedEepromEnd", Head + EepromEnd + Tail,
                  Head + EepromEnd + Block("\n") + Tail, false},
        MergeCase{"OwnButtonsLeftAlone", Head + EepromEnd + "  <buttons>\n  </buttons>\n" + Tail,
                  Head + EepromEnd + "  <buttons>\n  </buttons>\n" + Tail, true},
        MergeCase{"ButtonsAtLineStartNotRecognised", Head + EepromEnd + "<buttons>\n</buttons>\n" + Tail,
                  Head + EepromEnd + Block("\n") + "<buttons>\n</buttons>\n" + Tail, false},
        MergeCase{"OnlyFirstEepromEndIsTheAnchor",
                  Head + EepromEnd + "  <x>\n" + EepromEnd + "  </x>\n" + Tail,
                  Head + EepromEnd + Block("\n") + "  <x>\n" + EepromEnd + "  </x>\n" + Tail, false},
        MergeCase{"DocumentEndAsAnchor",
                  "<system_environment_configuration>\n  <a>1</a>\n  </system_environment_configuration>",
                  "<system_environment_configuration>\n  <a>1</a>\n  </system_environment_configuration>\n" +
                      Block("\n"),
                  false},
        MergeCase{"NoAnchorNothingInserted",
                  "<system_environment_configuration>\n<eprom_param></eprom_param>\n</"
                  "system_environment_configuration>\n",
                  "<system_environment_configuration>\n<eprom_param></eprom_param>\n</"
                  "system_environment_configuration>\n",
                  false},
        MergeCase{
            "BomAndCrLfKept",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<system_environment_configuration>\r\n  <eprom_param>\r\n"
            "  </eprom_param>\r\n</system_environment_configuration>\r\n",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<system_environment_configuration>\r\n  <eprom_param>\r\n"
            "  </eprom_param>\r\n" +
                Block("\r\n") + "</system_environment_configuration>\r\n",
            false},
        MergeCase{"Empty", "", "", false}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

class MergeLimits : public ::testing::Test
{
protected:
    // A document of exactly size bytes: a comment padded to length, then the rest.
    QString DocumentOfSize(qint64 size)
    {
        // The comment markers hold the x padding. The pad length is size minus head and tail, so
        // size must exceed their combined length.
        const std::string head = Head + EepromEnd + "<!--";
        const std::string tail = "-->\n" + Tail;
        std::string text =
            head + std::string(static_cast<size_t>(size) - head.size() - tail.size(), 'x') + tail;
        return appDir_.write("big.xml", QByteArray::fromStdString(text));
    }

    TempAppDir appDir_;
};

TEST_F(MergeLimits, OneMebibyteIsMergedOneByteMoreIsRefused)
{
    ButtonTemplateMerger fits;
    bool hasButtons = false;
    // 1048576 bytes is exactly 1 MiB and still merges. The copy grows by exactly one "\n" block
    // because the anchor EepromEnd lies inside head.
    ASSERT_TRUE(fits.MergeButtonTemplate(DocumentOfSize(1048576).toStdString(), &hasButtons));
    EXPECT_EQ(QFileInfo(appDir_.file("morvelXml.bt")).size(),
              1048576 + static_cast<qint64>(Block("\n").size()));

    ButtonTemplateMerger tooBig;
    // hasButtons is preset to true, so the check below shows that a refused merge leaves it alone.
    hasButtons = true;
    EXPECT_FALSE(tooBig.MergeButtonTemplate(DocumentOfSize(1048577).toStdString(), &hasButtons));
    EXPECT_EQ(tooBig.LastFailure(), ButtonTemplateMerger::TooBig);
    EXPECT_TRUE(hasButtons);                                   // untouched
    // The work copy from the earlier successful merge in this test is deleted when the oversized
    // input is refused.
    EXPECT_FALSE(QFile::exists(appDir_.file("morvelXml.bt"))); // the last copy is gone
}

TEST_F(MergeLimits, NoStaleWorkCopySurvivesAFailedMerge)
{
    const QString good = appDir_.write("good.xml", QByteArray::fromStdString(Head + EepromEnd + Tail));
    ButtonTemplateMerger first;
    // A null hasButtons pointer is accepted.
    ASSERT_TRUE(first.MergeButtonTemplate(good.toStdString(), nullptr));
    ASSERT_TRUE(QFile::exists(appDir_.file("morvelXml.bt")));

    ButtonTemplateMerger missing;
    EXPECT_FALSE(missing.MergeButtonTemplate(appDir_.file("none.xml").toStdString(), nullptr));
    EXPECT_EQ(missing.LastFailure(), ButtonTemplateMerger::CannotRead);
    // Failing to read the input also removes the work copy that the first merge wrote.
    EXPECT_FALSE(QFile::exists(appDir_.file("morvelXml.bt")));

    // The work copy's place is taken by a folder: it cannot be written.
    ASSERT_TRUE(QDir(appDir_.path()).mkdir("morvelXml.bt"));
    ButtonTemplateMerger blocked;
    EXPECT_FALSE(blocked.MergeButtonTemplate(good.toStdString(), nullptr));
    // Here the input reads fine and the failure comes at the write step, because a folder already
    // sits at the work copy's path.
    EXPECT_EQ(blocked.LastFailure(), ButtonTemplateMerger::CannotWrite);
}

} // namespace
