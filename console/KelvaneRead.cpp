// The window's side of the receive path: the read link's slot, the overflow indicator and
// recording.
#include "console/Kelvane.h"

#include "Dialog/RecordFiles.h"
#include "Dialog/RecordSetFileName.h"
#include "Dialog/RecordView.h"
#include "console/OffsetFiles.h"
#include "console/ReadLoop.h"
#include "platform/Prompt.h"
#include "qtlib/DisplayView.h"
#include "state/State.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}
} // namespace

// Slot of the read link; all reading and parsing happens in readLoop->Run.
void Kelvane::ReadSerialPort()
{
    readLoop->Run();
}

void Kelvane::ClearOverflow()
{
    status.ClearOverflow();
    // The focus goes back to the view once the indicator is cleared.
    view->setFocus(Qt::OtherFocusReason);
}

// Unchecking stops any recording, and logs only when one was actually running. Checking asks for a
// name and a line limit, both read before the dialog is deleted. Any refusal or failure unchecks
// the action and puts its labels back to Record.
void Kelvane::DataRecord(bool on)
{
    if (!on) {
        ui.action_Record->setToolTip(QStringLiteral("Record"));
        ui.action_Record->setText(QStringLiteral("Record"));
        if (readLoop->StopRecording())
            LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Record stop"));
        return;
    }
    auto* dialog = new RecordSetFileName();
    QString name;
    bool accepted = dialog->exec() == QDialog::Accepted;
    const int maxLines = dialog->ui.spinBoxSize->value();
    name = dialog->FileName();
    delete dialog;
    // The name becomes a file in the record folder, nothing else.
    if (accepted && !IsSafeRecordName(name)) {
        platform::Warning(
            this, QStringLiteral("Warning"),
            QStringLiteral("The record name must not be empty and must not contain \"/\" or \"..\"."));
        accepted = false;
    }
    if (!accepted) {
        ui.action_Record->setChecked(false);
        ui.action_Record->setToolTip(QStringLiteral("Record"));
        ui.action_Record->setText(QStringLiteral("Record"));
        return;
    }
    // Without a current state, the record gets an empty header.
    const std::string header = currentState ? currentState->Describe() : std::string();
    // The file path is built from the checked name, and the dialog's size value goes along as
    // maxLines.
    if (readLoop->StartRecording(RecordFilePath(name), header, maxLines)) {
        ui.action_Record->setToolTip(QStringLiteral("Stop Record"));
        ui.action_Record->setText(QStringLiteral("Stop Record"));
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Record start"));
    } else {
        ui.action_Record->setChecked(false);
        ui.action_Record->setToolTip(QStringLiteral("Record"));
        ui.action_Record->setText(QStringLiteral("Record"));
    }
}

void Kelvane::StopRecord()
{
    ui.action_Record->setChecked(false);
}

// Modal; the dialog is deleted once it closes.
void Kelvane::DataRecordView()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Record view start"));
    auto* dialog = new RecordView(this);
    dialog->exec();
    delete dialog;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Record view exit"));
}

// These four slots pass straight through to the offsets object.
void Kelvane::StartRecordSegment(bool on)
{
    offsets->StartRecordSegment(on);
}

void Kelvane::SaveOffset(bool on)
{
    offsets->SaveOffset(on);
}

void Kelvane::RecordSegment(const char* text)
{
    offsets->RecordSegment(text);
}

void Kelvane::LoadOffset(bool on)
{
    offsets->LoadOffset(on);
}
