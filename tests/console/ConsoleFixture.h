#pragma once

#include "bridge/BridgeSim.h"
#include "console/Kelvane.h"
#include "sim/FakeSysfs.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <memory>

// The console window on a fake device tree whose ttyUSB0 is the bridge simulator.
class ConsoleFixture : public ::testing::Test
{
protected:
    explicit ConsoleFixture(BridgeSimConfig config = BridgeSimConfig()) : sim(config) {}

    void SetUp() override;
    void TearDown() override;

    void MakeWindow();
    // Opens through actionOpen and waits until the bridge version was handled.
    void Open();
    // Opens and waits for the opened-device user interface.
    void OpenToUserMode();
    // The bridge's link vanishes from the device tree.
    void Unplug();
    // Runs fn once the next modal dialog is up.
    void OnModal(std::function<void(QWidget*)> fn);

    QString MasterLabel() const;
    // Generous: a loaded machine may take long, a passing test never waits for the bound.
    bool Waits(std::function<bool()> done, int ms = 30000);

    TempAppDir app;
    FakeSysfs sys;
    BridgeSim sim;
    ScriptedPrompt prompt;
    LogCapture log;
    std::unique_ptr<Kelvane> window;
};
