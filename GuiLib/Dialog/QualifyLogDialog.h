#pragma once

#include "Dialog/SerialPortDialog.h"
#include "ui_QualifyLogDialog.h"

#include <QFile>

#include <string>

class Settings;

namespace morvel_gui {

class Device;

// The labelled log row of a qualification report line, or an empty string when the line
// holds no report.
std::string QualificationRow(const std::string& line);

// Logs the controller's qualification reports: "N" starts them, every report becomes one
// labelled row of the log file, and "n" ends them when the limit is reached or the dialog
// closes in any way. The form's widgets are reached by their names.
class QualifyLogDialog : public SerialPortDialog, public Ui::QualifyLogDialogClass
{
    Q_OBJECT
public:
    QualifyLogDialog(Settings* settings, Device* device, QWidget* parent);
    ~QualifyLogDialog() override;

    // Ends at once, unshown, when the log cannot be written.
    int exec() override;
    // The log file was opened and every row written so far went in.
    bool Logged() const { return logOpen_ && !writeFailed_; }
    int LineCount() const { return lineCount; }

public slots:
    void Finish();
    void StartLogging();

protected:
    void HandleReplyLine(const std::string& line) override;
    void CleanUp() override;

private:
    void Fail(const QString& text);

    Device* commandDevice;
    Settings* settings;
    int lineCount = 0;
    int lineLimit = 111000;
    QFile logFile;
    bool logOpen_ = false;
    bool writeFailed_ = false;
    bool failed_ = false;
    bool started_ = false;
    bool ended_ = false;
};

} // namespace morvel_gui
