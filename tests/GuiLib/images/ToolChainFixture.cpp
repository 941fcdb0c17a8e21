/*
 * Gives the tool-chain tests a temporary program folder and a work area with HOME pointed into it.
 * Helpers build a tool-chain folder holding the sample build script, install a step script as the
 * program's template, write an XML file of chosen size, and set the shell in conf.ini. RunWatcher
 * relays a generator's Finish and Fail signals through its own `ended` signal, so waits can tell
 * results already counted from new ones.
 */
#include "ToolChainFixture.h"

#include "images/ConfSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {
const QString Fixtures = QStringLiteral(TOOLCHAIN_FIXTURES);
}

const QByteArray ToolChainFixture::LastGoodImage = "! VERSION 00\n# an earlier good image\n";

// Both values are read in the initializer list before HOME changes. hadHome tells an unset HOME
// from an empty one, so the destructor can restore either.
ToolChainFixture::ToolChainFixture() : oldHome(qgetenv("HOME")), hadHome(qEnvironmentVariableIsSet("HOME"))
{
    const QString home = work.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
}

ToolChainFixture::~ToolChainFixture()
{
    // Putting back the earlier value, or removing HOME when it was unset, keeps the next test from
    // starting with a HOME inside a deleted work area.
    if (hadHome)
        qputenv("HOME", oldHome);
    else
        qunsetenv("HOME");
}

QString ToolChainFixture::MakeToolChain(const QString& name)
{
    const QString folder = work.filePath(name);
    QDir().mkpath(folder);
    // The image builder of the sample tool chain, which the steps call.
    QFile::copy(QStringLiteral(NIMBO_SAMPLES "/toolchain/build_image.sh"),
                folder + QStringLiteral("/build_image.sh"));
    return folder;
}

void ToolChainFixture::UseSteps(const QString& steps)
{
    app.write(QStringLiteral("script_files/ScriptMrv.sh"),
              Read(Fixtures + QStringLiteral("/steps/") + steps));
}

QString ToolChainFixture::WriteXml(qint64 size, const QString& name)
{
    QByteArray bytes = "<?xml version=\"1.0\"?>\n<system_environment_configuration/>\n";
    if (size >= 0) {
        // Padding with spaces makes the file exactly `size` bytes. For example, size 100 gives 99
        // bytes of document and spaces, then a newline.
        bytes.resize(size - 1, ' ');
        bytes += '\n';
    }
    const QString path = work.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

void ToolChainFixture::SetShell(const QString& shell)
{
    QSettings conf(morvel_gui::ConfFilePath(), QSettings::IniFormat);
    conf.setValue(QString::fromLatin1(conf_keys::kMorvelShell), shell);
}

void ToolChainFixture::PlaceLastGoodImage()
{
    app.write(QStringLiteral("mrv_file/eeprom.mrv"), LastGoodImage);
}

QByteArray ToolChainFixture::CopiedImage() const
{
    return app.read(QStringLiteral("mrv_file/eeprom.mrv"));
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

RunWatcher::RunWatcher(MorvelGenerator* generator)
    : finish(generator, &MorvelGenerator::Finish), fail(generator, &MorvelGenerator::Fail)
{
    connect(generator, &MorvelGenerator::Finish, this, &RunWatcher::ended);
    connect(generator, &MorvelGenerator::Fail, this, &RunWatcher::ended);
}

bool RunWatcher::WaitForResult(int timeoutMs)
{
    QSignalSpy ends(this, &RunWatcher::ended);
    // The count check catches a result that arrived before this call, which the new spy could not
    // see. Otherwise it waits up to timeoutMs for `ended`.
    const bool arrived = finish.count() + fail.count() > seen || ends.wait(timeoutMs);
    // Handling queued events lets a second result already posted be counted. `seen` then records
    // every result so far, so the next wait needs a new one.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    seen = static_cast<int>(finish.count() + fail.count());
    return arrived;
}
