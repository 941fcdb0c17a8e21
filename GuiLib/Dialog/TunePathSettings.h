#pragma once

#include "ui_TunePathSettings.h"

#include <QDialog>
#include <QProcess>
#include <QString>
#include <QStringList>

class Settings;

// "Tuning Setup": the pattern XML, the tool-chain folder and the firmware version for tune
// mode. Accepted with or without a download of the tuning firmware; on acceptance conf.ini,
// "tune_xml_file", config.ini and the working copy tune_xml.tmp are written.
class TunePathSettings : public QDialog
{
    Q_OBJECT
public:
    // settings is the console's store (not owned).
    TunePathSettings(Settings* settings, QWidget* parent);

    // The chosen firmware version; empty when none is listed.
    QString FirmwareVersion() const;

    // Set just before the dialog accepts through "Download Tune FW and eeprom mrv, Start Tune Mode".
    bool DownloadRequested = false;

    Ui::TunePathSettingsClass ui;

public slots:
    void accept() override;
    void Download();
    void CheckPattern();
    void SelectXmlFile();
    void SelectMrvFile();
    void SelectNormalMrvFile();
    void SlaveConfigFail(QProcess::ProcessError error);
    void EnterTuneMode();
    void EpromBrowse();

private:
    // A named pattern must exist; false (after a warning) when it does not.
    bool PatternUsable();
    void SaveStore();

    Settings* settings; // not owned
};

// The firmware versions in the image folder: V for each "normal_V.mrv" ("D_" prefix for the
// second IC solution) that has its "nimbotune_V.mrv", each version once, in name order.
// folder is in the local 8-bit code page.
QStringList ListFirmwareVersions(const char* folder);
