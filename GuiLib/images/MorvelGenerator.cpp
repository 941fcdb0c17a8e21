/*
 * Builds an EEPROM image by running the tool chain's shell script. Generate copies the pinmap XML
 * into the environment's xml folder, writes CreateScript.sh as a cd line followed by the template,
 * deletes old images and starts the shell in its own process group. Output from both streams goes
 * whole to an optional run log with CR LF ends, and is also cut into lines for a LogViewTail,
 * which a single-shot timer draws at most every 100 ms. After a normal zero exit the produced
 * image is copied into mrv_file. Conclude, guarded by running, emits one of Finish or Fail per
 * started run, whether the end comes from the process, a failed start or Stop.
 */
#include "images/MorvelGenerator.h"

#include "images/ConfSettings.h"
#include "images/DeviceImages.h"
#include "images/LogViewTail.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/ExternalProgram.h"
#include "platform/GroupedProcess.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>
#include <QTimer>

namespace {

// The name the XML copy takes in the environment's xml folder.
const char* const PinmapName = "MORVEL_customer_pinmap.tmp";
// Read from the program folder; its lines follow the generated cd line.
const char* const ScriptTemplate = "script_files/ScriptMrv.sh";
constexpr qint64 kMaxTemplateBytes = 1024 * 1024;
const char* const ScriptFile = "script_files/CreateScript.sh";
const char* const ImageFolder = "mrv_file";
const char* const ImageName = "eeprom.mrv";
const char* const ImageNameD = "eeprom_D.mrv";

// A line longer than this is cut (the view shows less of it still); the run's log file keeps it whole.
constexpr qsizetype kMaxLineBytes = 4096;
// Output is drawn at most this often.
constexpr int kShowIntervalMs = 100;

} // namespace

// The image paths start out relative to the root and are only meaningful after Generate has set
// the environment folder.
MorvelGenerator::MorvelGenerator(QObject* parent, Build build)
    : QObject(parent), process(new platform::GroupedProcess(this)), build(build),
      imagePath(QLatin1Char('/') + ImageName), imagePathD(QLatin1Char('/') + ImageNameD),
      xmlDir(QStringLiteral("/xml")), tail(new LogViewTail), showTimer(new QTimer(this))
{
    // A single-shot timer is started only when it is idle, so a steady stream of output gets drawn
    // every 100 ms instead of pushing the draw back forever.
    showTimer->setSingleShot(true);
    showTimer->setInterval(kShowIntervalMs);
    connect(showTimer, &QTimer::timeout, this, [this] { tail->Show(); });
    connect(process, &QProcess::errorOccurred, this, &MorvelGenerator::ProcessFail);
    connect(process, &QProcess::readyReadStandardOutput, this, &MorvelGenerator::redFromStdOut);
    connect(process, &QProcess::readyReadStandardError, this, &MorvelGenerator::redFromStdErr);
    connect(process, &QProcess::finished, this, &MorvelGenerator::ProcessFinish);
}

// Disconnecting first keeps the ending process group from calling this object's slots while it is
// being destroyed; the wait has no time limit.
MorvelGenerator::~MorvelGenerator()
{
    process->disconnect(this);
    process->EndGroup();
    if (process->state() != QProcess::NotRunning)
        process->waitForFinished(-1);
}

// Does nothing between runs.
void MorvelGenerator::Stop()
{
    if (!running)
        return;
    process->EndGroup();
    // The end of the killed shell gives the run's one result: a failure.
    if (process->state() != QProcess::NotRunning)
        process->waitForFinished(-1);
    // Ends the run when the shell had already stopped. If ProcessFinish has already concluded
    // during the wait, the running guard makes this a no-op.
    Conclude(false);
}

// False when the source is missing or the copy fails. Otherwise the target is made owner-writable
// so that a later copy can replace it.
bool MorvelGenerator::CopyFileReplacing(const QString& source, const QString& target, qint64 maxBytes) const
{
    if (!QFileInfo::exists(source))
        return false;
    if (!platform::CopyFileAtomically(source, target, maxBytes))
        return false;
    // The copy keeps the old file's mode, a read-only mark included.
    const QFile::Permissions kept =
        QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (kept & QFile::WriteOwner)
        return true;
    // Still true when the mode cannot be changed but the file is writable anyway.
    return QFile::setPermissions(target, kept | QFile::WriteOwner) || QFileInfo(target).isWritable();
}

void MorvelGenerator::SetRunLog(const QString& path)
{
    runLogPath = path;
}

// False means nothing was started and no signal will follow. True means exactly one of Finish or
// Fail comes later.
bool MorvelGenerator::Generate(const QString& env, const QString& xmlPath, QTextEdit* log)
{
    if (running || env.isEmpty())
        return false;
    // An absolute folder keeps the cd line and the image paths independent of the current
    // directory.
    const QString folder = QFileInfo(env).absoluteFilePath();
    xmlDir = folder + QLatin1String("/xml");
    imagePath = folder + QLatin1Char('/') + ImageName;
    imagePathD = folder + QLatin1Char('/') + ImageNameD;

    const QFileInfo xml(xmlPath);
    // An existing XML that is too large is refused before any file is touched.
    if (xml.exists() && xml.size() > kMaxXmlSize)
        return false;
    if (!QDir().mkpath(xmlDir) ||
        !platform::CopyFileAtomically(xmlPath, xmlDir + QLatin1Char('/') + PinmapName, kMaxXmlSize))
        return false;
    // Old images are deleted after the script is written, so a leftover file can never be taken
    // for this run's result by ProducedImage.
    if (!WriteScript(folder) || !RemoveOldImages())
        return false;

    // Clears the unfinished lines and cut flags of the previous run.
    stdOutPending.clear();
    stdErrPending.clear();
    stdOutCutting = false;
    stdErrCutting = false;
    runLog.close();
    // A fresh converter, so a CR that ended the previous run's output has no effect here.
    runLogLineEnds = CrLfLineEnds();
    if (!runLogPath.isEmpty()) {
        runLog.setFileName(runLogPath);
        // A log that cannot be written does not stop the run.
        runLog.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // The note names the log file only if that file actually opened.
    tail->Attach(log, runLog.isOpen() ? runLogPath : QString());
    QString shell = morvel_gui::ConfValue(conf_keys::kMorvelShell).trimmed();
    if (shell.isEmpty())
        shell = QString::fromLatin1(conf_keys::kDefaultMorvelShell);
    process->setProgram(shell);
    process->setArguments({QStringLiteral("-l"), platform::AppFile(QString::fromLatin1(ScriptFile))});
    process->setWorkingDirectory(folder);
    // The script reads end-of-file from stdin instead of waiting for input that will never come.
    process->setStandardInputFile(QProcess::nullDevice());
    // running is set before Start because a failed start is reported during Start. starting tells
    // ProcessFail to defer its conclusion until Generate has returned.
    running = true;
    starting = true;
    process->Start(QIODevice::ReadOnly);
    starting = false;
    return true;
}

bool MorvelGenerator::WriteScript(const QString& folder) const
{
    QByteArray script = "cd -- " + platform::ShellQuote(folder).toLocal8Bit() + " || exit 1\n";
    // A missing template gives a script of the cd line alone; one that is no regular file of a
    // script's size (a FIFO would hold the window) starts nothing.
    platform::UserFile steps;
    const platform::UserFile::Status opened =
        steps.Open(platform::AppFile(QString::fromLatin1(ScriptTemplate)), kMaxTemplateBytes);
    // A missing template still gives a script; any other refusal stops the run.
    if (opened != platform::UserFile::Status::Ok && opened != platform::UserFile::Status::Missing)
        return false;
    std::string line;
    while (steps.ReadLine(line, size_t(kMaxTemplateBytes))) {
        // Every trailing CR is stripped, so the script gets plain LF ends.
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        script += QByteArray::fromStdString(line) + '\n';
    }
    // A read error in a template that did open fails the whole run.
    if (opened == platform::UserFile::Status::Ok && steps.status() != platform::UserFile::Status::Ok)
        return false;
    const QString path = platform::AppFile(QString::fromLatin1(ScriptFile));
    // The result of mkpath is not checked; the write fails if the folder is still missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return platform::WriteFileAtomically(path, script);
}

bool MorvelGenerator::RemoveOldImages() const
{
    QStringList images{imagePath};
    // Only the console build also looks for the D image.
    if (build == Build::Console)
        images << imagePathD;
    for (const QString& image : images) {
        if (QFileInfo::exists(image) && !QFile::remove(image))
            return false;
    }
    return true;
}

QString MorvelGenerator::ProducedImage() const
{
    // eeprom.mrv wins when both files exist; eeprom_D.mrv counts only in the console build.
    if (QFileInfo(imagePath).isFile())
        return imagePath;
    if (build == Build::Console && QFileInfo(imagePathD).isFile())
        return imagePathD;
    return QString();
}

void MorvelGenerator::redFromStdOut()
{
    TakeOutput(process->readAllStandardOutput(), stdOutPending, stdOutCutting, false);
}

void MorvelGenerator::redFromStdErr()
{
    TakeOutput(process->readAllStandardError(), stdErrPending, stdErrCutting, true);
}

// The raw chunk goes to the log before any line cutting, so the log keeps long lines whole.
void MorvelGenerator::TakeOutput(const QByteArray& chunk, QByteArray& pending, bool& cutting, bool stdErr)
{
    if (chunk.isEmpty())
        return;
    if (runLog.isOpen())
        runLog.write(runLogLineEnds.Convert(chunk));
    // pending holds an unfinished last line until its LF arrives in a later chunk.
    pending += chunk;
    LogLines(pending, cutting, stdErr, false);
    if (!showTimer->isActive())
        showTimer->start();
}

// Hands each complete line of pending to the tail. A line longer than 4096 bytes shows only its
// first 4096; cutting then drops the rest up to the next LF, and that LF clears it. With flush
// set, a last line without an LF is shown too.
void MorvelGenerator::LogLines(QByteArray& pending, bool& cutting, bool stdErr, bool flush)
{
    qsizetype from = 0;
    for (;;) {
        qsizetype end = pending.indexOf('\n', from);
        if (end < 0) {
            const qsizetype left = pending.size() - from;
            if (cutting || left > kMaxLineBytes) {
                // The rest of a cut line is only in the log file.
                if (!cutting)
                    TakeLine(pending.mid(from, kMaxLineBytes), stdErr);
                cutting = true;
                from = pending.size();
            } else if (flush && left > 0) {
                TakeLine(pending.mid(from), stdErr);
                from = pending.size();
            }
            break;
        }
        if (!cutting)
            TakeLine(pending.mid(from, qMin(end - from, kMaxLineBytes)), stdErr);
        cutting = false;
        from = end + 1;
    }
    // Keeps only the unfinished tail for the next chunk.
    pending.remove(0, from);
}

void MorvelGenerator::TakeLine(QByteArray line, bool stdErr)
{
    if (line.endsWith('\r'))
        line.chop(1);
    // A line is shown in red if it came from stderr or contains "error" in any case.
    tail->Add(line, stdErr || line.toLower().contains("error"));
}

void MorvelGenerator::ProcessFinish(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Output still buffered at the end is read before the unfinished lines are flushed.
    redFromStdOut();
    redFromStdErr();
    LogLines(stdOutPending, stdOutCutting, false, true);
    LogLines(stdErrPending, stdErrCutting, true, true);
    // Whatever the script left running in the background ends with it.
    process->EndGroup();
    bool succeeded = exitStatus == QProcess::NormalExit && exitCode == 0;
    // The image is copied only while the run is still open, and success needs a produced image and
    // a completed copy.
    if (succeeded && running) {
        // The last good copy in mrv_file stays until a new image replaces it.
        const QString image = ProducedImage();
        const QString folder = platform::AppFile(QString::fromLatin1(ImageFolder));
        succeeded = !image.isEmpty() && QDir().mkpath(folder) &&
                    platform::CopyFileAtomically(image, folder + QLatin1Char('/') + ImageName,
                                                 morvel_gui::kMaxImageFileBytes);
    }
    Conclude(succeeded);
}

void MorvelGenerator::ProcessFail(QProcess::ProcessError error)
{
    // Any other error is followed by the process's end, which gives the result.
    if (error != QProcess::FailedToStart)
        return;
    // The failure arrives during Start inside Generate, so Conclude is queued until Generate has
    // returned.
    if (starting) {
        // Reported from inside Generate: the caller hears of it after Generate has returned.
        QMetaObject::invokeMethod(
            this, [this] { Conclude(false); }, Qt::QueuedConnection);
        return;
    }
    Conclude(false);
}

void MorvelGenerator::Conclude(bool succeeded)
{
    // The running guard lets the process's end, a failed start and Stop all call this without
    // emitting a second signal.
    if (!running)
        return;
    running = false;
    showTimer->stop();
    // Draws whatever lines are still pending, and closes the log, before the result is signalled.
    tail->Show();
    runLog.close();
    if (succeeded)
        emit Finish();
    else
        emit Fail();
}
