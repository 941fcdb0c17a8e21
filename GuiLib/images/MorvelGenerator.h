#pragma once

#include "images/CrLfLineEnds.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>

class LogViewTail;
namespace platform {
class GroupedProcess;
}
class QTextEdit;
class QTimer;

// Runs the external image tool chain on a configuration XML in the background: copies the XML
// into the tool-chain folder, writes the script (a "cd" into that folder, then the template's
// steps), runs it with the tool-chain shell, streams the output into a log view and copies the
// produced image into the program folder's mrv_file folder.
// Each run ends in exactly one signal: Finish when the shell exited with code 0 and this run
// produced an image that was copied, Fail for anything else. The log view keeps only the end of
// the output; the whole output goes to the run's log file (SetRunLog) as it arrives. The shell
// runs in its own process group, which is ended when the run ends (with whatever the script
// left running in the background), when the generator goes and when the program exits.
class MorvelGenerator : public QObject
{
    Q_OBJECT

public:
    // The console takes eeprom_D.mrv when the tool chain built no eeprom.mrv; the editor only
    // ever takes eeprom.mrv.
    enum class Build { Console, Editor };

    // Largest configuration XML handed to the tool chain (2 MiB).
    static constexpr qint64 kMaxXmlSize = 2097152;

    explicit MorvelGenerator(QObject* parent = nullptr, Build build = Build::Console);
    // Ends a running tool chain with its whole process group and waits for it; emits nothing.
    ~MorvelGenerator() override;

    // Starts one run in the tool-chain folder `env` and returns at once. False, with nothing
    // started and no signal to follow, when a run is still going, the XML is missing or too
    // large, or the pin map or the script cannot be written. May be called again after a run
    // has ended; every call takes its paths from its own `env`.
    bool Generate(const QString& env, const QString& xmlPath, QTextEdit* log);
    // Where the following runs write their whole output, with CR LF line ends; none when empty.
    void SetRunLog(const QString& path);
    bool IsRunning() const { return running; }
    // The editor's copy of a template over a document: false, with nothing changed, when source
    // is missing or is no readable file of at most maxBytes, or when target cannot be replaced.
    // Otherwise target is replaced in one step, also a read-only one, and left writable by its
    // owner, so the document can be saved there. (Should only that last step fail, the target is
    // replaced but the result is false, unless the user may write it anyway.)
    bool CopyFileReplacing(const QString& source, const QString& target, qint64 maxBytes = kMaxXmlSize) const;
    // Ends a running tool chain with its process group; the run gives Fail before this returns.
    void Stop();

signals:
    void Finish();
    void Fail();

public slots:
    void redFromStdOut();
    void redFromStdErr();
    void ProcessFinish(int exitCode, QProcess::ExitStatus exitStatus);
    void ProcessFail(QProcess::ProcessError error);

private:
    bool WriteScript(const QString& folder) const;
    bool RemoveOldImages() const;
    QString ProducedImage() const;
    void TakeOutput(const QByteArray& chunk, QByteArray& pending, bool& cutting, bool stdErr);
    // Hands the complete lines of pending to the view (and with flush the unfinished one too).
    void LogLines(QByteArray& pending, bool& cutting, bool stdErr, bool flush);
    void TakeLine(QByteArray line, bool stdErr);
    void Conclude(bool succeeded);

    platform::GroupedProcess* process;
    const Build build;
    QString imagePath;
    QString imagePathD;
    QString xmlDir;
    std::unique_ptr<LogViewTail> tail;
    QTimer* showTimer;
    QString runLogPath;
    QFile runLog;
    CrLfLineEnds runLogLineEnds;
    QByteArray stdOutPending;
    QByteArray stdErrPending;
    // Inside a line that was cut: its rest is not shown.
    bool stdOutCutting = false;
    bool stdErrCutting = false;
    // A run has been started and has not given its signal yet.
    bool running = false;
    // Inside QProcess::start: a start error reported there is passed on after Generate returns.
    bool starting = false;
};
