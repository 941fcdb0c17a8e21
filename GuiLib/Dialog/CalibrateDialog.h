#pragma once

#include "Dialog/SerialPortDialog.h"
#include "ui_CalibrateDialog.h"

#include <QProcess>
#include <QStringList>

#include <string>

namespace morvel_gui {

class Device;

// Runs a calibration of the controller (it counts down while nobody may touch the panel) and
// reads its offset table, which can be copied to the clipboard for the configuration XML and
// pasted into the configuration editor started from here.
class CalibrateDialog : public SerialPortDialog
{
    Q_OBJECT
public:
    // calibrate: calibrate first; otherwise the offset table is read at once.
    CalibrateDialog(bool calibrate, Device* device, QWidget* parent);

    Ui::CalibrateDialogClass ui;

    int RowCount() const { return rowCount; }
    int ExpectedRows() const { return expectedRows; }
    const QStringList& OffsetRows() const { return offsetRows; }

public slots:
    void StartCalibrate();
    void Close();
    void SetClipboard();
    void SetClipboardAndStartNimboConfig();
    void SlaveConfigFail(QProcess::ProcessError error);
    void StartOffset();

protected:
    void HandleReplyLine(const std::string& line) override;
    void CleanUp() override;

private:
    void ReadOffset();
    void CalibrationDone();
    void TakeHeader(int bytes);
    void TakeRow(const std::string& row);

    Device* commandDevice;
    int rowCount = 0;
    QStringList offsetRows;
    int expectedRows = 384;
    // Set by a header that announces no rows: the reading is over until the next one.
    bool tableRefused = false;
    // A calibration runs: its "0s" line has not come yet.
    bool calibrating = false;
    int repeatedCountdowns = 0;
};

} // namespace morvel_gui
