/*
 * Carries the bridge protocol's timing over the serial port. Commands are written as raw text with
 * no terminator, and each is followed by a pause that goes through a replaceable hook. The image
 * download keeps its position in pageIndex and imageCrc: StartMasterImage resets them, and each
 * later kind 0 or 1 frame sends the next page.
 */
#include "device/Device.h"

#include "device/MasterFrame.h"
#include "state/Crc16.h"
#include "state/WindowImp.h"

#include <QThread>

#include <cstring>

namespace morvel_gui {

namespace {
constexpr int kCommandPause = 50;
constexpr int kFramePause = 20;
constexpr int kLinkPause = 100;
} // namespace

Device::Device(WindowImp* view, StateHolder* holder)
    : view_(view), holder_(holder), pause_([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); })
{
}

// Only flushes and closes; unlike CloseLink, it sends no "#q".
Device::~Device()
{
    if (isOpen()) {
        flush();
        close();
    }
}

// An empty hook makes every later Pause throw std::bad_function_call.
void Device::SetPauseHook(std::function<void(int)> hook)
{
    pause_ = std::move(hook);
}

void Device::Pause(int milliseconds)
{
    pause_(milliseconds);
}

void Device::SendCommand(const char* text)
{
    SendCommandNoWait(text);
    Pause(kCommandPause);
}

void Device::SendViewCommand(const char* text, int viewMode)
{
    view_->ClearDisplay();
    view_->SetViewMode(viewMode);
    SendCommand(text);
}

// text must be non-null and null-terminated, since its length comes from strlen.
qint64 Device::SendCommandNoWait(const char* text)
{
    return write(text, qint64(std::strlen(text)));
}

void Device::SendNormalMode()
{
    SendCommand("n");
}

void Device::SendV()
{
    SendCommand("V");
}

bool Device::OpenLink(const QString& portName, const QString& rateText, bool direct)
{
    setPortName(portName);
    setQueryMode(EventDriven);
    if (!open(QIODevice::ReadWrite))
        return false;
    ApplyLineSettings(rateText);
    Pause(kLinkPause);
    flush();
    OpenSession(direct);
    return true;
}

void Device::ApplyLineSettings(const QString& rateText)
{
    // Any other rate text leaves the baud rate as it was.
    if (rateText == QLatin1String("230400"))
        setBaudRate(BAUD230400);
    else if (rateText == QLatin1String("460800"))
        setBaudRate(BAUD460800);
    setDataBits(DATA_8);
    setParity(PAR_NONE);
    setStopBits(STOP_2);
    setFlowControl(FLOW_XONXOFF);
    setTimeout(500);
}

void Device::CloseLink()
{
    SendCommand("#q");
    Pause(kLinkPause);
    flush();
    close();
}

void Device::OpenSession(bool) {}

// The new holder exists before the scene is blanked. The assignment then drops the old state,
// which is deleted if this holder held its last reference.
void Device::Install(State* state)
{
    const StateHolder next(state);
    view_->ShowScene();
    *holder_ = next;
}

bool Device::StartMasterImage(const MasterPages& pages)
{
    if (!MasterImageFits(pages))
        return false;
    pageIndex = 0;
    imageCrc = Crc16Chunks(pages);
    return SendMasterFrame(pages, 0);
}

bool Device::SendMasterFrame(const MasterPages& pages, int kind)
{
    if (!MasterImageFits(pages))
        return false;
    MasterFrame frame;
    // Example with three pages: StartMasterImage sends page 0, the next two calls send pages 1 and
    // 2, and every call after that sends the end frame, since pageIndex keeps growing.
    if (kind == 0 || kind == 1) {
        frame = pageIndex < 0 || pageIndex >= int(pages.size())
                    ? MasterEndFrame(imageCrc)
                    : MasterDataFrame(pages[size_t(pageIndex)], pageIndex);
        ++pageIndex;
    } else if (kind == 3) {
        frame = MasterKind3Frame();
    } else {
        frame = MasterZeroFrame();
    }
    // Any positive byte count counts as sent, and the 20 ms pause follows even when nothing was
    // written.
    const qint64 written = write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
    Pause(kFramePause);
    return written > 0;
}

} // namespace morvel_gui
