/*
 * Implements the DownloaderOnSim fixture. SetUp lists the pty's slave side as ttyUSB0 with the
 * ftdi_sio driver in the fake device tree, and starts the bootloader simulator on the master side.
 * The window is built only by MakeWindow or OpenPort, so tests can prepare files, ports and
 * settings first. The widget helpers find children by object name, so each one needs a window
 * built before it is called.
 */
#include "DownloaderTestBase.h"

#include "VexDevice.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

QString VexData(const QString& name)
{
    // An absolute path (a sample image) stays as it is.
    return QDir(QStringLiteral(VEX_TEST_DATA)).filePath(name);
}

// Returns no lines if the file cannot be opened. A line is skipped only when it is empty before
// trimming; trimming removes the CR of CRLF endings.
std::vector<std::string> FileLines(const QString& name)
{
    QFile file(VexData(name));
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(line.trimmed().toStdString());
    }
    return lines;
}

void DownloaderOnSim::SetUp()
{
    ASSERT_TRUE(pty.ok());
    sys.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
               QString::fromStdString(pty.slavePath()));
    sim = std::make_unique<VexSimulator>(pty.master());
    ASSERT_TRUE(sim->Start());
}

void DownloaderOnSim::TearDown()
{
    // The window is destroyed first, while the simulator still exists.
    window.reset();
    sim.reset();
}

void DownloaderOnSim::MakeWindow()
{
    window = std::make_unique<Vex_Downloader>();
}

void DownloaderOnSim::OpenPort()
{
    if (!window)
        MakeWindow();
    Trigger("actionOpen");
    ASSERT_TRUE(Action("actionOpen")->isChecked());
    // The port is taken as ready only once the firmware version label has been filled from the
    // simulator's reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !VersionLabel()->text().isEmpty(); }, 30000));
}

void DownloaderOnSim::Trigger(const char* action)
{
    Action(action)->trigger();
}

// Both conditions are needed: the simulator must have finished that many replies, and the window
// must have read every byte the simulator wrote.
bool DownloaderOnSim::WaitDrained(size_t replies)
{
    return QTest::qWaitFor(
        [&] { return sim->RepliesSent() >= replies && window->BytesReceived() == qint64(sim->BytesSent()); },
        30000);
}

void DownloaderOnSim::Unplug(const QString& name)
{
    // Removes both the tty's class folder and the device entry from the fake tree.
    QDir(sys.sysRoot() + QStringLiteral("/class/tty/") + name).removeRecursively();
    sys.RemoveDevice(name);
}

QAction* DownloaderOnSim::Action(const char* name) const
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

QTextBrowser* DownloaderOnSim::OutputView() const
{
    return window->findChild<QTextBrowser*>(QStringLiteral("textBrowserOutput"));
}

QString DownloaderOnSim::Output() const
{
    return OutputView()->toPlainText();
}

QString DownloaderOnSim::Data() const
{
    return window->findChild<QTextBrowser*>(QStringLiteral("textBrowserData"))->toPlainText();
}

QLabel* DownloaderOnSim::VersionLabel() const
{
    return window->findChild<QLabel*>(QStringLiteral("labelFirmwareVersion"));
}

QComboBox* DownloaderOnSim::Ports() const
{
    return window->findChild<QComboBox*>(QStringLiteral("comboBoxPort"));
}

QToolBar* DownloaderOnSim::ControlBar() const
{
    return window->findChild<QToolBar*>(QStringLiteral("controlToolBar"));
}

QLineEdit* DownloaderOnSim::Path() const
{
    return window->findChild<QLineEdit*>(QStringLiteral("lineEditPath"));
}
