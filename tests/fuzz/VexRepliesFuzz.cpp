// The bootloader reply states of the downloader on arbitrary reply lines; the first byte picks
// the state.
#include "FuzzTarget.h"

#include "VexStates.h"
#include "VexWindowImp.h"

#include <QBuffer>

#include <memory>

namespace {

// Overrides the four reply callbacks with bodies that do nothing, so replies drive the states
// without reaching any display.
class QuietWindow : public morvel_gui::VexWindowImp
{
public:
    void ShowFirmwareVersion(const std::string&) override {}
    void OnEraseModeReply(const std::string&) override {}
    void OnFlashContentLine(std::string) override {}
    void OnDownloadReply(const std::string&, bool) override {}
};

// Picks one of four reply states by kind % 4; a first byte of 6 gives 2, VexFlashState. The caller
// owns the result through the base CommonState.
std::unique_ptr<morvel_gui::CommonState> Make(int kind, morvel_gui::VexWindowImp* window, QIODevice* device)
{
    using namespace morvel_gui;
    switch (kind % 4) {
    case 0:
        return std::make_unique<VexVersionState>(window, device);
    case 1:
        return std::make_unique<VexEraseState>(window, device);
    case 2:
        return std::make_unique<VexFlashState>(window, device);
    // The default branch takes remainder 3 and any negative remainder.
    default:
        return std::make_unique<VexDownloadState>(window, device);
    }
}

} // namespace

NIMBO_FUZZ_TARGET(VexReplies)
{
    // One byte is needed to pick the state; the rest may be empty.
    if (size < 1)
        return 0;
    QuietWindow window;
    // An in-memory device opened only for writing takes whatever the states send, and nothing
    // reads it back.
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    // The window and device are declared first, so both outlive the state that holds pointers to
    // them.
    const std::unique_ptr<morvel_gui::CommonState> state = Make(data[0], &window, &device);
    for (const std::string& line : fuzz::Lines(data + 1, size - 1))
        state->HandleLine(line.c_str());
    return 0;
}
