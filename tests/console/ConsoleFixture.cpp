#include "ConsoleFixture.h"

#include "device/TuneInitDevice.h"
#include "state/Settings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

void ConsoleFixture::SetUp()
{
    ASSERT_TRUE(sim.ok());
    sys.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
               QString::fromStdString(sim.slavePath()));
}

void ConsoleFixture::TearDown()
{
    window.reset();
}

void ConsoleFixture::MakeWindow()
{
    window = std::make_unique<Kelvane>();
    // The bridge has what was sent before the pause starts, however late the pseudo-terminal
    // would hand it on: the gap it sees is the pause, which ends a command whose end its bytes
    // cannot tell ("#" alone).
    morvel_gui::TuneInitDevice* device = window->Device();
    device->SetPauseHook(sim.HandOnBefore(device->PauseHook()));
}

bool ConsoleFixture::Waits(std::function<bool()> done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

void ConsoleFixture::Open()
{
    if (!window)
        MakeWindow();
    window->ui.actionOpen->trigger();
    ASSERT_TRUE(window->ui.actionOpen->isChecked());
    const QString shown = QStringLiteral("steelblue>") + QString::fromStdString(sim.config().masterVersion);
    // Shown, or the gate closed the port again.
    ASSERT_TRUE(Waits([&] { return MasterLabel().contains(shown) || !window->ui.actionOpen->isChecked(); }));
}

void ConsoleFixture::OpenToUserMode()
{
    Open();
    ASSERT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }));
}

void ConsoleFixture::Unplug()
{
    QDir(sys.sysRoot() + QStringLiteral("/class/tty/ttyUSB0")).removeRecursively();
    sys.RemoveDevice(QStringLiteral("ttyUSB0"));
}

void ConsoleFixture::OnModal(std::function<void(QWidget*)> fn)
{
    QTimer::singleShot(0, [fn] {
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 30000))
            return;
        fn(QApplication::activeModalWidget());
    });
}

QString ConsoleFixture::MasterLabel() const
{
    return window->Status().labelMasterVersion->text();
}
