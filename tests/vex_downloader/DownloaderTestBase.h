#pragma once

#include "VexDevice.h"
#include "Vex_Downloader.h"
#include "sim/FakeSysfs.h"
#include "sim/PtyPair.h"
#include "sim/vex/VexSimulator.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A file of the tests' data folder, or the file at an absolute path.
QString VexData(const QString& name);
std::vector<std::string> FileLines(const QString& name);

// The downloader window with the bootloader simulator on ttyUSB0 of a fake device tree.
class DownloaderOnSim : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window (after the test has prepared files and ports).
    void MakeWindow();
    // Opens ttyUSB0 and waits for the version.
    void OpenPort();
    void Trigger(const char* action);
    // Waits until every reply the simulator finished has been read and handled.
    bool WaitDrained(size_t replies);
    // Removes a tty completely, as when its adapter is unplugged.
    void Unplug(const QString& name);

    QAction* Action(const char* name) const;
    QTextBrowser* OutputView() const;
    QString Output() const;
    QString Data() const;
    QLabel* VersionLabel() const;
    QComboBox* Ports() const;
    QToolBar* ControlBar() const;
    QLineEdit* Path() const;

    TempAppDir app;
    ScriptedPrompt prompt;
    PtyPair pty;
    FakeSysfs sys;
    std::unique_ptr<VexSimulator> sim;
    std::unique_ptr<Vex_Downloader> window;
};
