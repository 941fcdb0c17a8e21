#include "images/MorvelGenerator.h"

#include "images/ConfSettings.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/ExternalProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <csignal>
#include <unistd.h>

namespace {

const char* const PinmapName = "MORVEL_customer_pinmap.tmp";
const char* const ScriptTemplate = "script_files/ScriptMrv.sh";
const char* const ScriptFile = "script_files/CreateScript.sh";
const char* const ImageFolder = "mrv_file";
const char* const ImageName = "eeprom.mrv";
const char* const ImageNameD = "eeprom_D.mrv";

// The tool chain's text is shown as text: escaped, inside our own markup only.
void AppendLine(QTextEdit* log, const QString& text, bool red)
{
    const QString escaped = text.toHtmlEscaped();
    const QString html =
        red ? QLatin1String("<font color=red>") + escaped + QLatin1String("</font>") : escaped;
    QScrollBar* bar = log->verticalScrollBar();
    const bool atBottom = bar->value() >= bar->maximum();
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    if (!log->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(html);
    if (atBottom)
        bar->setValue(bar->maximum());
}

} // namespace

MorvelGenerator::MorvelGenerator(QObject* parent, Build build)
    : QObject(parent), process(new QProcess(this)), build(build), imagePath(QLatin1Char('/') + ImageName),
      imagePathD(QLatin1Char('/') + ImageNameD), xmlDir(QStringLiteral("/xml"))
{
    // The shell leads its own process group, so the whole tool chain can be ended with it.
    process->setChildProcessModifier([] { ::setsid(); });
    connect(process, &QProcess::errorOccurred, this, &MorvelGenerator::ProcessFail);
    connect(process, &QProcess::readyReadStandardOutput, this, &MorvelGenerator::redFromStdOut);
    connect(process, &QProcess::readyReadStandardError, this, &MorvelGenerator::redFromStdErr);
    connect(process, &QProcess::finished, this, &MorvelGenerator::ProcessFinish);
}

MorvelGenerator::~MorvelGenerator()
{
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning)
        return;
    // While the shell is not yet reaped its id is still its group's, so this reaches no one else.
    const qint64 pid = process->processId();
    if (pid > 0 && ::kill(-static_cast<pid_t>(pid), SIGKILL) != 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    process->waitForFinished(-1);
}

bool MorvelGenerator::Generate(const QString& env, const QString& xmlPath, QTextEdit* log)
{
    if (running || env.isEmpty())
        return false;
    const QString folder = QFileInfo(env).absoluteFilePath();
    xmlDir = folder + QLatin1String("/xml");
    imagePath = folder + QLatin1Char('/') + ImageName;
    imagePathD = folder + QLatin1Char('/') + ImageNameD;

    const QFileInfo xml(xmlPath);
    if (xml.exists() && xml.size() > kMaxXmlSize)
        return false;
    logView = log;
    if (!QDir().mkpath(xmlDir) ||
        !platform::CopyFileAtomically(xmlPath, xmlDir + QLatin1Char('/') + PinmapName))
        return false;
    if (!WriteScript(folder) || !RemoveOldImages())
        return false;

    stdOutPending.clear();
    stdErrPending.clear();
    QString shell = morvel_gui::ConfValue(conf_keys::kMorvelShell).trimmed();
    if (shell.isEmpty())
        shell = QString::fromLatin1(conf_keys::kDefaultMorvelShell);
    process->setProgram(shell);
    process->setArguments({QStringLiteral("-l"), platform::AppFile(QString::fromLatin1(ScriptFile))});
    process->setWorkingDirectory(folder);
    process->setStandardInputFile(QProcess::nullDevice());
    running = true;
    starting = true;
    process->start(QIODevice::ReadOnly);
    starting = false;
    return true;
}

bool MorvelGenerator::WriteScript(const QString& folder) const
{
    QByteArray script = "cd -- " + platform::ShellQuote(folder).toLocal8Bit() + " || exit 1\n";
    QFile steps(platform::AppFile(QString::fromLatin1(ScriptTemplate)));
    if (steps.open(QIODevice::ReadOnly)) {
        while (!steps.atEnd()) {
            QByteArray line = steps.readLine();
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            script += line + '\n';
        }
    }
    const QString path = platform::AppFile(QString::fromLatin1(ScriptFile));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return platform::WriteFileAtomically(path, script);
}

bool MorvelGenerator::RemoveOldImages() const
{
    QStringList images{imagePath};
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
    if (QFileInfo(imagePath).isFile())
        return imagePath;
    if (build == Build::Console && QFileInfo(imagePathD).isFile())
        return imagePathD;
    return QString();
}

void MorvelGenerator::redFromStdOut()
{
    stdOutPending += process->readAllStandardOutput();
    LogLines(stdOutPending, false, false);
}

void MorvelGenerator::redFromStdErr()
{
    stdErrPending += process->readAllStandardError();
    LogLines(stdErrPending, true, false);
}

void MorvelGenerator::LogLines(QByteArray& pending, bool stdErr, bool flush)
{
    for (;;) {
        qsizetype end = pending.indexOf('\n');
        if (end < 0) {
            if (!flush || pending.isEmpty())
                return;
            end = pending.size();
        }
        QByteArray line = pending.left(end);
        pending.remove(0, qMin(end + 1, pending.size()));
        if (line.endsWith('\r'))
            line.chop(1);
        if (!logView)
            continue;
        const QString text = QString::fromLocal8Bit(line);
        AppendLine(logView, text, stdErr || text.contains(QLatin1String("error"), Qt::CaseInsensitive));
    }
}

void MorvelGenerator::ProcessFinish(int exitCode, QProcess::ExitStatus exitStatus)
{
    redFromStdOut();
    redFromStdErr();
    LogLines(stdOutPending, false, true);
    LogLines(stdErrPending, true, true);
    bool succeeded = exitStatus == QProcess::NormalExit && exitCode == 0;
    if (succeeded && running) {
        // The last good copy in mrv_file stays until a new image replaces it.
        const QString image = ProducedImage();
        const QString folder = platform::AppFile(QString::fromLatin1(ImageFolder));
        succeeded = !image.isEmpty() && QDir().mkpath(folder) &&
                    platform::CopyFileAtomically(image, folder + QLatin1Char('/') + ImageName);
    }
    Conclude(succeeded);
}

void MorvelGenerator::ProcessFail(QProcess::ProcessError error)
{
    // Any other error is followed by the process's end, which gives the result.
    if (error != QProcess::FailedToStart)
        return;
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
    if (!running)
        return;
    running = false;
    if (succeeded)
        emit Finish();
    else
        emit Fail();
}
