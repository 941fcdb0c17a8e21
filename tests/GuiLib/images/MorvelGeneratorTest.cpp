/*
 * Tests MorvelGenerator::Generate, which is given a tool-chain folder, an XML file and a QTextEdit
 * log. When it returns true, the run ends later in a finish or a fail that RunWatcher counts. Each
 * test builds a folder and step script through ToolChainFixture, calls Generate and waits for the
 * result. It then checks the pinmap copy in the folder, the copied image and the log. Suites cover
 * good step scripts, failing runs that must keep the last good image, refused starts that must
 * signal and write nothing, and image names per Build. Other tests check folder handling, log
 * colouring and the process group ended on destruction.
 */
#include "ToolChainFixture.h"

#include "images/MorvelGenerator.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <ostream>

namespace {

using Build = MorvelGenerator::Build;

QString PinmapIn(const QString& folder)
{
    // Generate places a copy of the XML here; tests compare it byte for byte with the XML they
    // passed.
    return folder + QStringLiteral("/xml/MORVEL_customer_pinmap.tmp");
}

// Names of files called `name` anywhere below these folders.
QStringList FindFiles(const QStringList& roots, const QString& name)
{
    QStringList found;
    for (const QString& root : roots) {
        // Hidden and System files are included, and every subfolder is searched, so a marker file
        // is found wherever it was created.
        QDirIterator it(root, {name}, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
    }
    return found;
}

class MorvelGeneratorTest : public ToolChainFixture
{
};

TEST_F(MorvelGeneratorTest, GoodRunCopiesTheProducedImageOnce)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("build.sh"));
    const QString xml = WriteXml();
    PlaceLastGoodImage();
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    // A true return only means the run started; WaitForResult then waits for its end.
    ASSERT_TRUE(generator.Generate(folder, xml, &log));
    ASSERT_TRUE(run.WaitForResult());

    EXPECT_EQ(run.Finishes(), 1);
    EXPECT_EQ(run.Fails(), 0);
    EXPECT_EQ(Read(PinmapIn(folder)), Read(xml));
    const QByteArray produced = Read(folder + QStringLiteral("/eeprom.mrv"));
    // On failure the first 40 bytes of the produced image are printed.
    EXPECT_TRUE(produced.startsWith("! VERSION 01\n")) << produced.left(40).constData();
    // The copy must equal the produced file, and Finishes must be exactly 1, so the image is
    // copied once.
    EXPECT_EQ(CopiedImage(), produced);
}

TEST_F(MorvelGeneratorTest, HostileFolderNameRunsAsPlainText)
{
    // The folder name holds spaces, quotes and a $(touch marker) substitution.
    const QString folder = MakeToolChain(QStringLiteral("tool chain 'q' $(touch marker)"));
    UseSteps(QStringLiteral("build.sh"));
    const QString xml = WriteXml();
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    ASSERT_TRUE(generator.Generate(folder, xml, &log));
    ASSERT_TRUE(run.WaitForResult());

    EXPECT_EQ(run.Finishes(), 1) << log.toPlainText().toStdString();
    EXPECT_EQ(CopiedImage(), Read(folder + QStringLiteral("/eeprom.mrv")));
    // No marker file may exist under work, app or the current folder, so the name never ran as a
    // command.
    EXPECT_EQ(FindFiles({work.path(), app.path(), QDir::currentPath()}, QStringLiteral("marker")),
              QStringList());
}

// Template steps that build an image all end in one Finish.
class BuildingSteps : public MorvelGeneratorTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(BuildingSteps, EndInFinish)
{
    const QString folder = MakeToolChain();
    UseSteps(QString::fromLatin1(GetParam()));
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    ASSERT_TRUE(generator.Generate(folder, WriteXml(), &log));
    ASSERT_TRUE(run.WaitForResult());

    EXPECT_EQ(run.Finishes(), 1) << log.toPlainText().toStdString();
    EXPECT_EQ(run.Fails(), 0);
    EXPECT_EQ(CopiedImage(), Read(folder + QStringLiteral("/eeprom.mrv")));
}

// Standard input is the null device, so reading it ends at once; CR LF template lines run.
INSTANTIATE_TEST_SUITE_P(Steps, BuildingSteps,
                         ::testing::Values("build.sh", "read_stdin.sh", "build_crlf.sh"));

struct FailingCase
{
    const char* name;
    const char* steps;
    bool staleImage;
    const char* shell;
};

// gtest prints parameters through this, so failures name the case instead of dumping the struct.
void PrintTo(const FailingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailingRuns : public MorvelGeneratorTest, public ::testing::WithParamInterface<FailingCase>
{
};

// One Fail and no copy: the earlier good image in mrv_file stays as it was, as for every file
// that a copy would replace.
TEST_P(FailingRuns, GiveOneFailAndKeepTheLastGoodImage)
{
    const FailingCase& c = GetParam();
    const QString folder = MakeToolChain();
    // A null steps never calls UseSteps (the NoTemplate case); a null shell never calls SetShell.
    if (c.steps)
        UseSteps(QString::fromLatin1(c.steps));
    if (c.shell)
        SetShell(QString::fromLatin1(c.shell));
    const QString xml = WriteXml();
    // An eeprom.mrv written before the run; the run still fails, and this file must not be copied.
    if (c.staleImage) {
        QFile stale(folder + QStringLiteral("/eeprom.mrv"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("! VERSION 99\n# left by an earlier build\n");
    }
    PlaceLastGoodImage();
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    ASSERT_TRUE(generator.Generate(folder, xml, &log));
    ASSERT_TRUE(run.WaitForResult());

    EXPECT_EQ(run.Fails(), 1);
    EXPECT_EQ(run.Finishes(), 0);
    // LastGoodImage is what PlaceLastGoodImage put in place, so equality shows no copy replaced
    // it.
    EXPECT_EQ(CopiedImage(), LastGoodImage);
}

INSTANTIATE_TEST_SUITE_P(Runs, FailingRuns,
                         ::testing::Values(FailingCase{"ExitCodeOne", "exit_one.sh", false, nullptr},
                                           FailingCase{"StaleImageOnly", "nothing.sh", true, nullptr},
                                           FailingCase{"KilledByKill9", "kill_9.sh", false, nullptr},
                                           FailingCase{"KilledBySegv", "kill_segv.sh", false, nullptr},
                                           FailingCase{"MissingShell", "build.sh", false,
                                                       "/nonexistent/bash"},
                                           FailingCase{"NoTemplate", nullptr, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char* name;
    // Each kind sets up one problem before Generate: a bad XML file, a FIFO, a device or an
    // over-limit file where ScriptMrv.sh belongs, a folder in place of CreateScript.sh, or an
    // empty folder string.
    enum Kind {
        XmlOneByteTooLarge,
        XmlMissing,
        XmlIsAFifo,
        ScriptUnwritable,
        NoFolder,
        StepsAreAFifo,
        StepsAreADevice,
        StepsOverTheirLimit
    } kind;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedRuns : public MorvelGeneratorTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedRuns, StartNothingAndSignalNothing)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("build.sh"));
    QString xml = WriteXml();
    QString env = folder;
    // Only the FIFO cases give the guard a path to watch.
    FifoGuard guard;
    switch (GetParam().kind) {
    case RefusedCase::XmlOneByteTooLarge:
        // One byte over kMaxXmlSize; the exact limit is accepted in XmlOfExactlyTwoMebibytesRuns.
        xml = WriteXml(MorvelGenerator::kMaxXmlSize + 1);
        break;
    case RefusedCase::XmlMissing:
        xml = work.filePath(QStringLiteral("missing.xml"));
        break;
    case RefusedCase::XmlIsAFifo:
        xml = MakeSpecialPath(SpecialPath::Fifo, work.path(), QStringLiteral("fifo.xml"));
        guard.Watch(xml);
        break;
    case RefusedCase::StepsAreAFifo:
        guard.Watch(PlaceSpecialPath(SpecialPath::Fifo, app.file(QStringLiteral("script_files")),
                                     QStringLiteral("ScriptMrv.sh")));
        break;
    case RefusedCase::StepsAreADevice:
        PlaceSpecialPath(SpecialPath::DevZero, app.file(QStringLiteral("script_files")),
                         QStringLiteral("ScriptMrv.sh"));
        break;
    case RefusedCase::StepsOverTheirLimit:
        PlaceSpecialPath(SpecialPath::OverLimit, app.file(QStringLiteral("script_files")),
                         QStringLiteral("ScriptMrv.sh"));
        break;
    case RefusedCase::ScriptUnwritable:
        // A folder (not empty) where the script has to go.
        app.write(QStringLiteral("script_files/CreateScript.sh/keep"), "x");
        break;
    case RefusedCase::NoFolder:
        // An empty folder string goes to Generate, while the tool chain itself stays in place.
        env.clear();
        break;
    }
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    // started begins true, so only a false return from Generate passes the check below.
    bool started = true;
    ASSERT_TRUE(OpenWhileLoopRuns([&] { started = generator.Generate(env, xml, &log); }));
    EXPECT_FALSE(started);
    EXPECT_FALSE(guard.fired());
    // With a zero wait, no result may have arrived.
    EXPECT_FALSE(run.WaitForResult(0));

    EXPECT_EQ(run.Finishes() + run.Fails(), 0);
    // Neither the folder nor mrv_file may hold an eeprom.mrv after a refused start.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/eeprom.mrv")));
    EXPECT_FALSE(QFileInfo::exists(app.file(QStringLiteral("mrv_file/eeprom.mrv"))));
}

INSTANTIATE_TEST_SUITE_P(Runs, RefusedRuns,
                         ::testing::Values(RefusedCase{"XmlOneByteTooLarge", RefusedCase::XmlOneByteTooLarge},
                                           RefusedCase{"XmlMissing", RefusedCase::XmlMissing},
                                           RefusedCase{"XmlIsAFifo", RefusedCase::XmlIsAFifo},
                                           RefusedCase{"ScriptUnwritable", RefusedCase::ScriptUnwritable},
                                           RefusedCase{"NoFolder", RefusedCase::NoFolder},
                                           RefusedCase{"StepsAreAFifo", RefusedCase::StepsAreAFifo},
                                           RefusedCase{"StepsAreADevice", RefusedCase::StepsAreADevice},
                                           RefusedCase{"StepsOverTheirLimit",
                                                       RefusedCase::StepsOverTheirLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorvelGeneratorTest, XmlOfExactlyTwoMebibytesRuns)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("build.sh"));
    const QString xml = WriteXml(MorvelGenerator::kMaxXmlSize);
    // 2097152 is 2 * 1024 * 1024 bytes, so this XML is exactly kMaxXmlSize and must still run.
    ASSERT_EQ(QFileInfo(xml).size(), 2097152);
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    ASSERT_TRUE(generator.Generate(folder, xml, &log));
    ASSERT_TRUE(run.WaitForResult());

    EXPECT_EQ(run.Finishes(), 1);
    EXPECT_EQ(Read(PinmapIn(folder)), Read(xml));
}

struct ImageCase
{
    const char* name;
    Build build;
    const char* steps;
    const char* produced; // the image expected in mrv_file, or null for a Fail
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageNames : public MorvelGeneratorTest, public ::testing::WithParamInterface<ImageCase>
{
};

TEST_P(ImageNames, TakeWhatTheBuildAccepts)
{
    const ImageCase& c = GetParam();
    const QString folder = MakeToolChain();
    UseSteps(QString::fromLatin1(c.steps));
    QTextEdit log;
    // The Build kind goes to the constructor with no parent.
    MorvelGenerator generator(nullptr, c.build);
    RunWatcher run(&generator);

    ASSERT_TRUE(generator.Generate(folder, WriteXml(), &log));
    ASSERT_TRUE(run.WaitForResult());

    if (c.produced) {
        EXPECT_EQ(run.Finishes(), 1);
        EXPECT_EQ(run.Fails(), 0);
        EXPECT_EQ(CopiedImage(), Read(folder + QLatin1Char('/') + QLatin1String(c.produced)));
    } else {
        EXPECT_EQ(run.Fails(), 1);
        EXPECT_EQ(run.Finishes(), 0);
        EXPECT_FALSE(QFileInfo::exists(app.file(QStringLiteral("mrv_file/eeprom.mrv"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, ImageNames,
                         ::testing::Values(ImageCase{"ConsoleMain", Build::Console, "build.sh", "eeprom.mrv"},
                                           ImageCase{"ConsoleD", Build::Console, "build_d.sh",
                                                     "eeprom_D.mrv"},
                                           ImageCase{"EditorMain", Build::Editor, "build.sh", "eeprom.mrv"},
                                           ImageCase{"EditorD", Build::Editor, "build_d.sh", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorvelGeneratorTest, EachGenerateTakesItsOwnFolder)
{
    const QString first = MakeToolChain(QStringLiteral("first"));
    const QString second = MakeToolChain(QStringLiteral("second"));
    UseSteps(QStringLiteral("build.sh"));
    QTextEdit log;
    MorvelGenerator generator(nullptr, Build::Editor);
    RunWatcher run(&generator);

    // A refused start on the first folder, then a run on the second.
    EXPECT_FALSE(generator.Generate(first, WriteXml(MorvelGenerator::kMaxXmlSize + 1, "big.xml"), &log));
    const QString xml = WriteXml();
    ASSERT_TRUE(generator.Generate(second, xml, &log));
    ASSERT_TRUE(run.WaitForResult());
    EXPECT_EQ(run.Finishes(), 1);
    // The refused start put no pinmap into the first folder; the second folder got the XML.
    EXPECT_FALSE(QFileInfo::exists(PinmapIn(first)));
    EXPECT_EQ(Read(PinmapIn(second)), Read(xml));
    EXPECT_EQ(CopiedImage(), Read(second + QStringLiteral("/eeprom.mrv")));

    // And back on the first.
    ASSERT_TRUE(generator.Generate(first, xml, &log));
    ASSERT_TRUE(run.WaitForResult());
    EXPECT_EQ(run.Finishes(), 2);
    // "# built in first" in the copy shows this image came from the first folder, so each call
    // uses the folder it is given.
    EXPECT_TRUE(CopiedImage().contains("# built in first\n"));
    EXPECT_EQ(CopiedImage(), Read(first + QStringLiteral("/eeprom.mrv")));
}

// The blocks of the log with their text and whether all of it is red.
QList<QPair<QString, bool>> LogBlocks(const QTextEdit& log)
{
    QList<QPair<QString, bool>> blocks;
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
        // A block with no text counts as not red; otherwise every fragment must have a red
        // foreground.
        bool red = !block.text().isEmpty();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            red = red && it.fragment().charFormat().foreground().color() == QColor(Qt::red);
        blocks.append({block.text(), red});
    }
    return blocks;
}

TEST_F(MorvelGeneratorTest, OutputIsShownAsTextAndErrorsInRed)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("output.sh"));
    QTextEdit log;
    MorvelGenerator generator;
    RunWatcher run(&generator);

    ASSERT_TRUE(generator.Generate(folder, WriteXml(), &log));
    ASSERT_TRUE(run.WaitForResult());
    ASSERT_EQ(run.Finishes(), 1);

    const QList<QPair<QString, bool>> blocks = LogBlocks(log);
    // Gives 1 for a red block, 0 for a block that isn't red, and -1 when no block has exactly this
    // text.
    const auto shown = [&](const QString& text) {
        for (const auto& block : blocks) {
            if (block.first == text)
                return block.second ? 1 : 0;
        }
        return -1; // not shown as a line of its own
    };
    EXPECT_EQ(shown(QStringLiteral("plain line")), 0) << log.toHtml().toStdString();
    // Markup in output must show as literal text; the same text is expected red in the err line.
    EXPECT_EQ(shown(QStringLiteral("out: <b>x</b>")), 0);
    EXPECT_EQ(shown(QStringLiteral("err: <b>x</b>")), 1);
    EXPECT_EQ(shown(QStringLiteral("make: *** [eeprom] Error 2")), 1);
    // A last line without a line end still shows as a block of its own.
    EXPECT_EQ(shown(QStringLiteral("no line end")), 0);
}

TEST_F(MorvelGeneratorTest, DestroyingARunningGeneratorEndsItsProcessGroup)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("sleep_child.sh"));
    QTextEdit log;
    auto generator = std::make_unique<MorvelGenerator>();
    RunWatcher run(generator.get());
    QSignalSpy output(&log, &QTextEdit::textChanged);

    ASSERT_TRUE(generator->Generate(folder, WriteXml(), &log));
    // Waits up to 60 seconds for the first change to the log.
    ASSERT_TRUE(output.wait(60000)); // "started": the sleep child runs
    const pid_t child = Read(folder + QStringLiteral("/sleep.pid")).trimmed().toInt();
    ASSERT_GT(child, 0);
    const QByteArray stat = Read(QStringLiteral("/proc/") + QString::number(child) + QStringLiteral("/stat"));
    // /proc/<pid>/stat reads "pid (name) state ppid pgrp ..."; starting after the last ')' skips a
    // name that may hold spaces or brackets, so item 2 is the process group.
    const pid_t group = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(2).toInt();
    ASSERT_GT(group, 0);
    // The child's group differs from the test's own, so killing that group can't reach the test.
    ASSERT_NE(group, ::getpgrp());
    // A pidfd is tied to this very process, so a reused pid can't be mistaken for the child.
    const int childHandle = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(childHandle, 0) << errno;

    generator.reset();

    // The child's handle turns readable once it has ended.
    pollfd ended{childHandle, POLLIN, 0};
    // poll returns 1 when the pidfd turns readable within 30 seconds, meaning the child ended.
    EXPECT_EQ(::poll(&ended, 1, 30000), 1);
    ::close(childHandle);
    EXPECT_EQ(LiveMembers(group), QStringList());
    // Queued events are delivered first, so a late Finish or Fail would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(run.Finishes() + run.Fails(), 0);
}

} // namespace
