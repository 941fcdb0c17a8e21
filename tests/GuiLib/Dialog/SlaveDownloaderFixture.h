#pragma once

#include "Dialog/SlaveDownloader.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

// The controller download dialog on the console's device, opened on the simulated bridge.
// Pauses are real by default: the simulator takes commands by their form, but one whose end its
// bytes cannot tell ("#" alone) ends at the quiet gap after it.
class SlaveDownloaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings(QStringLiteral("230400"));
        Put(keys::kPortBitRate, "230400");
        Put(keys::kMasterVersion, "8.2");
    }

    void TearDown() override
    {
        dialog.reset();
        device.close();
    }

    void Put(const char* key, const std::string& value)
    {
        settings.InsertOrReplace(ConfigParameter(key, value));
    }

    static QString Data(const char* name)
    {
        return QStringLiteral(DIALOG_TEST_DATA "/") + QLatin1String(name);
    }

    // The dialog, shown, with the fixture image in its file field.
    void MakeDialog(const char* image)
    {
        dialog = std::make_unique<morvel_gui::SlaveDownloader>(&settings, &device, nullptr);
        dialog->ui.lineFilePath->setText(Data(image));
        dialog->show();
    }

    bool WaitReady()
    {
        return QTest::qWaitFor([&] { return Button()->isEnabled(); }, 30000);
    }
    bool WaitButton(const QString& text)
    {
        return QTest::qWaitFor([&] { return Button()->text() == text && Button()->isEnabled(); }, 30000);
    }
    QPushButton* Button() const { return dialog->ui.buttonDownload; }
    // Runs the button's slot at once, without processing events first.
    void Click() { Button()->click(); }
    QString LogText() const { return dialog->ui.textBrowserLog->toPlainText(); }

    // The image's page frames from index first on (delay frames left out).
    std::vector<std::string> PageFrames(size_t first = 0) const
    {
        std::vector<std::string> out;
        const auto& frames = dialog->Frames();
        for (size_t i = first; i < frames.size(); ++i)
            if (!frames[i].empty())
                out.push_back(frames[i]);
        return out;
    }

    // Waits until the bridge has seen the command text as the latest one.
    bool WaitLastCommand(const std::string& text)
    {
        return QTest::qWaitFor(
            [&] {
                const auto texts = sim.CommandTexts();
                return !texts.empty() && texts.back() == text;
            },
            30000);
    }

    TempAppDir app;
    BridgeSim sim;
    ScriptedPrompt prompt;
    LogCapture log;
    fakes::RecordingWindowImp view;
    morvel_gui::StateHolder holder;
    morvel_gui::TuneInitDevice device{&view, &holder};
    Settings settings;
    std::unique_ptr<morvel_gui::SlaveDownloader> dialog;
};
