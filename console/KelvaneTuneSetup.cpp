// Tune mode's frame: the set-up (paths, optional tuning download, check list), saving the tuned
// values into a pattern document, and the finish that puts the normal firmware back.
#include "console/Kelvane.h"

#include "Dialog/SlaveDownloadProgress.h"
#include "Dialog/TunePathSettings.h"
#include "Dialog/TuningStart.h"
#include "device/TuneInitDevice.h"
#include "images/DeviceImages.h"
#include "images/MorvelGenerator.h"
#include "images/TuningExport.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/Prompt.h"
#include "serial/BridgePorts.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <map>
#include <memory>

namespace {

// Logger under the "Kelvane" name, fetched on each use rather than held in a static.
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// Port latency in milliseconds, set on the selected bridge port before the tuning download dialog
// runs and again after it.
constexpr int kLatencyMs = 3;
// The last rows of the parameter list are the qualification positions, not EEPROM values.
constexpr int kQualificationRows = 4;
// Save and open dialog filter shared by ApplyTuning and FinishTuning, with the pattern files
// listed first.
const char kXmlFilter[] = "Pattern files(*.xml);;All files(*.*)";

// Working copy of the pattern document under the application folder; ApplyTuning refreshes it and
// FinishTuning downloads from it.
QString TuneCopy()
{
    return platform::AppFile(QStringLiteral("tune_xml.tmp"));
}

// Path of a firmware image inside the application's mrv_file folder, for example "normal.mrv" or
// "nimbotune_<version>.mrv".
QString ImageFile(const QString& name)
{
    return platform::AppFile(QStringLiteral("mrv_file/") + name);
}

// Paths and values go into the settings store in the local 8-bit encoding, and are read back with
// fromLocal8Bit.
std::string Local8(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// Leaves value untouched when the key is missing, so callers must check the result before using
// value.
bool StoredValue(Settings* settings, const char* key, std::string& value)
{
    ConfigParameter parameter;
    if (!settings->Find(key, parameter))
        return false;
    value = parameter.Value();
    return true;
}

} // namespace

// Apply and finish are reached only through these buttons, which are wired once here.
void Kelvane::ConnectTuneSetup()
{
    connect(ui.buttonTuneApply, &QPushButton::clicked, this, &Kelvane::ApplyTuning);
    connect(ui.buttonTuneFinish, &QPushButton::clicked, this, &Kelvane::FinishTuning);
}

// The dialog gets the settings, the device, the pattern path and the image path as local 8-bit
// text.
bool Kelvane::RunTuningDownload(const std::string& pattern, const QString& image)
{
    auto dialog = std::make_unique<morvel_gui::SlaveDownloadProgress>(settings, device, pattern.c_str(),
                                                                      image.toLocal8Bit().constData(), this);
    // True only when the dialog was accepted and also reports success; a dialog that was closed
    // counts as failed even if bytes were sent.
    return RunPortDialog(dialog.get()) == QDialog::Accepted && dialog->Succeeded();
}

// Runs only when tune mode is being checked while the user-mode action is enabled. The steps are:
// the path dialog, then an optional copy of the chosen firmware version and a tuning download,
// then the check list.
void Kelvane::TuneModeUI(bool on)
{
    if (!on || !ui.actionUserMode->isEnabled())
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning setup start"));
    // The path dialog is kept alive past exec because its download choice and firmware version are
    // read afterwards.
    auto paths = std::make_unique<TunePathSettings>(settings, this);
    if (paths->exec() != QDialog::Accepted) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning setup reject"));
        // Each early exit before the download puts the checked mode back on user mode, while a
        // failed download unchecks tune mode instead.
        ui.actionUserMode->setChecked(true);
        return;
    }

    // Without a requested download the firmware images and the stored version stay as they are,
    // and the flow goes straight to the check list.
    if (paths->DownloadRequested) {
        const QString version = paths->FirmwareVersion();
        const QStringList versions =
            ListFirmwareVersions(platform::AppFile(QStringLiteral("mrv_file")).toLocal8Bit().constData());
        QString normalSource;
        QString tuneSource;
        // A version that is not among the listed ones leaves both sources empty, so the file test
        // below fails and shows the missing-file warning. For version 5.9 the sources are
        // normal_5.9.mrv and nimbotune_5.9.mrv.
        if (versions.contains(version)) {
            normalSource = ImageFile(QStringLiteral("normal_") + version + QStringLiteral(".mrv"));
            tuneSource = ImageFile(QStringLiteral("nimbotune_") + version + QStringLiteral(".mrv"));
        }
        if (!QFileInfo(normalSource).isFile() || !QFileInfo(tuneSource).isFile()) {
            LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning start dialog reject"));
            platform::Warning(this, QStringLiteral("Missing file!"),
                              QStringLiteral("Can't find the ") + version +
                                  QStringLiteral(" FW. files in the mrv_file folder."));
            ui.actionUserMode->setChecked(true);
            return;
        }
        // Each working image is replaced whole or not at all.
        if (!platform::CopyFileAtomically(normalSource, ImageFile(QStringLiteral("normal.mrv")),
                                          morvel_gui::kMaxImageFileBytes) ||
            !platform::CopyFileAtomically(tuneSource, ImageFile(QStringLiteral("nimbotune.mrv")),
                                          morvel_gui::kMaxImageFileBytes)) {
            // The second copy is tried only after the first one succeeded, so normal.mrv may
            // already hold the new version when nimbotune.mrv does not.
            LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning start dialog reject"));
            platform::Warning(
                this, QStringLiteral("Copy Fail..."),
                QStringLiteral("Can't copy the ") + version +
                    QStringLiteral(" FW. files in the mrv_file folder, the old files are kept."));
            ui.actionUserMode->setChecked(true);
            return;
        }
        // The version is stored only after both images were copied.
        settings->InsertOrReplace(ConfigParameter(keys::kMpVersion, Local8(version)));

        std::string pattern;
        std::string tuneImage;
        // Both the tune image and the pattern path must be stored. If either is missing, the
        // download is skipped without a message and the check list follows.
        if (StoredValue(settings, keys::kTuneMrvFile, tuneImage) &&
            StoredValue(settings, keys::kTuneXmlFile, pattern)) {
            LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning download dialog start"));
            const QString port = comboPort->currentText();
            SetFtdiLatency(port, kLatencyMs);
            // The path dialog is destroyed before the modal download dialog opens.
            paths.reset();
            const bool downloaded = RunTuningDownload(pattern, ImageFile(QStringLiteral("nimbotune.mrv")));
            SetFtdiLatency(port, kLatencyMs);
            // A failed download ends set-up without the check list; the bridge is asked again only
            // when the port is still open.
            if (!downloaded) {
                ui.actionTuneMode->setChecked(false);
                if (device->isOpen())
                    AskBridgeAgain();
                return;
            }
        }
    }
    paths.reset();

    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning start dialog start"));
    // The check list is the last gate: rejecting it returns to user mode with any copied images
    // and the stored version left in place.
    auto checks = std::make_unique<TuningStart>(this);
    if (checks->exec() == QDialog::Accepted) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning start dialog accept"));
        // Cleared for each new tune session, so FinishTuning asks for confirmation until
        // ApplyTuning succeeds.
        tuningApplied = false;
        // The device check that follows ends in the tuning panel while tune mode stays checked.
        SetControlPanelUI();
        device->OpenSession(false);
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Tuning start dialog reject"));
        ui.actionUserMode->setChecked(true);
    }
}

// Collects the parameter rows as name and value pairs and writes them into a pattern document
// chosen by the user. The stored pattern path and the tune copy then point at the written file, or
// at an original file the user picks after a failure.
void Kelvane::ApplyTuning()
{
    std::string storedPattern;
    const bool hasPattern = StoredValue(settings, keys::kTuneXmlFile, storedPattern);
    // The dialog opens at the stored pattern path, or at the current folder when none is stored.
    const QString start = hasPattern ? QString::fromLocal8Bit(storedPattern.c_str()) : QDir::currentPath();
    QString fileName = platform::Prompt::Current().SaveFileName(this, QStringLiteral("Save to Xml File..."),
                                                                start, QLatin1String(kXmlFilter));
    if (fileName.isEmpty())
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Apply and save"));

    std::map<std::string, std::string> values;
    QListWidget* rows = ui.listTuneParametersInfo;
    // Rows from 0 to count minus 4 are read. With 10 rows, rows 0 to 5 are used, and with fewer
    // than 4 rows none are.
    for (int i = 0; i < rows->count() - kQualificationRows; ++i) {
        // Exactly one colon is required: "gain: 12" gives "gain" and "12", while a value that
        // itself holds a colon skips the row.
        const QStringList parts = rows->item(i)->text().split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        const QString value = parts[1].trimmed();
        // A value not read in this session is left out rather than written empty.
        if (value.isEmpty())
            continue;
        // Only the value is trimmed, so "gain : 12" gives the name "gain " with its space. A
        // repeated name keeps its first value, since emplace does not overwrite.
        values.emplace(parts[0].toLatin1().toStdString(), value.toLatin1().toStdString());
    }

    // The stored pattern is the source document and fileName is the destination.
    if (!morvel_gui::ApplyTuningToXml(storedPattern, values, Local8(fileName))) {
        const auto answer = platform::Warning(
            this, QStringLiteral("Apply failed..."),
            QStringLiteral(
                "Apply failed, do you want reset original xml file? and then you can retry to apply"),
            QMessageBox::Yes | QMessageBox::No);
        // Nothing was written: the settings keep pointing at the files that exist.
        if (answer != QMessageBox::Yes)
            return;
        // After a failure the user may point the settings at an original document instead;
        // tuningApplied stays as it was.
        fileName = platform::Prompt::Current().OpenFileName(
            this, QStringLiteral("Select original Xml File..."), start, QLatin1String(kXmlFilter));
        if (fileName.isEmpty())
            return;
    } else {
        // Only a successful apply clears the reminder that FinishTuning shows.
        tuningApplied = true;
    }

    settings->InsertOrReplace(ConfigParameter(keys::kTuneXmlFile, Local8(fileName)));
    // The tune copy is replaced whole, up to MorvelGenerator's XML size limit. If the copy fails,
    // the settings still name the new file while tune_xml.tmp keeps its old contents.
    if (!platform::CopyFileAtomically(fileName, TuneCopy(), MorvelGenerator::kMaxXmlSize))
        platform::Warning(
            this, QStringLiteral("Warning..."),
            QStringLiteral("Can't copy the pattern xml file to tune_xml.tmp, the old copy is kept!"));
}

// Downloads the normal firmware with the tune copy of the pattern and returns the console to the
// user-mode path. Two confirmations and two file checks come first, and any refusal or missing
// file returns with tune mode untouched.
void Kelvane::FinishTuning()
{
    // Asked only while no apply has succeeded in this session, and answering No leaves tuning
    // running.
    if (!tuningApplied &&
        platform::Question(
            this, QStringLiteral("Apply"),
            QStringLiteral("Current values of eeprom parameters havn't been 'Save and Apply', do you "
                           "want to download the original pattern fix file?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    if (platform::Question(
            this, QStringLiteral("Finish Tuning?"),
            QStringLiteral("Do you want to finish tuning mode? This will create an eeprom mrv file and "
                           "download the normal FW mrv and eeprom mrv to the slave and enter user "
                           "mode!"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;

    // normal.mrv is the working image that the set-up copied from the versioned file.
    const QString normalImage = ImageFile(QStringLiteral("normal.mrv"));
    if (!QFileInfo::exists(normalImage)) {
        platform::Warning(this, tr("Warning..."),
                          tr("Can't find the normal.mrv file in the GUI folder, please check and retry"));
        return;
    }
    // tune_xml.tmp normally comes from ApplyTuning; when it is absent, the user may choose a
    // pattern file to copy into it.
    const QString pattern = TuneCopy();
    if (!QFileInfo::exists(pattern)) {
        if (platform::Question(
                this, QStringLiteral("Warning..."),
                QStringLiteral("Can'f find the pattern xml file, would you want to select the pattern "
                               "xml file to download now?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
            return;
        const QString chosen = platform::Prompt::Current().OpenFileName(
            this, QStringLiteral("Select Xml File..."), QDir::currentPath(), QLatin1String(kXmlFilter));
        if (chosen.isEmpty())
            return;
        // Without a copy that succeeded there is nothing to download, so finishing stops here.
        if (!platform::CopyFileAtomically(chosen, pattern, MorvelGenerator::kMaxXmlSize)) {
            platform::Warning(this, QStringLiteral("Warning..."),
                              QStringLiteral("Can't copy the pattern xml file to tune_xml.tmp!"));
            return;
        }
    }

    device->CloseSession();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Finish Tune"));
    RunTuningDownload(Local8(pattern), normalImage);

    // Whatever the download did, the window reads the port again before the new handshake,
    // whose device check leaves the console in user mode.
    ui.actionTuneMode->setChecked(false);
    ui.actionI2CMode->setEnabled(true);
    ui.actionUserMode->setEnabled(true);
    // When the port was closed meanwhile, no new handshake is started.
    if (device->isOpen())
        AskBridgeAgain();
}
