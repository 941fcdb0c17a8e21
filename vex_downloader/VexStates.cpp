/*
 * Defines the reply states installed for each bootloader command. Each hands CommonState the
 * pattern its replies must match and passes text_ to one window callback. OnFirst handles replies
 * while first_ is set; clearing it ends that phase. The download state alone also overrides
 * OnUpdate, which takes the replies after "power on".
 */
#include "VexStates.h"

#include "VexWindowImp.h"

namespace morvel_gui {

VexVersionState::VexVersionState(VexWindowImp* window, QIODevice* device)
    : CommonState(window, device, "VEX firmware version: Morvel.+")
{
}

void VexVersionState::OnFirst()
{
    // Clearing first_ ends the first phase, so later replies no longer reach ShowFirmwareVersion
    // through OnFirst.
    first_ = false;
    window_->ShowFirmwareVersion(text_);
}

VexEraseState::VexEraseState(VexWindowImp* window, QIODevice* device)
    : CommonState(window, device, "(Enter FLASH erase mode OK!)|(Entering FLASH erase mode OK!)")
{
}

void VexEraseState::OnFirst()
{
    first_ = false;
    window_->OnEraseModeReply(text_);
}

VexFlashState::VexFlashState(VexWindowImp* window, QIODevice* device)
    : CommonState(window, device, "(The FLASH content:)|([0-9A-F]{8}:(([0-9A-F]{2}\\s){4}\\s){4})")
{
}

void VexFlashState::OnFirst()
{
    // Stays in its first phase: every row comes here.
    window_->OnFlashContentLine(text_);
}

VexDownloadState::VexDownloadState(VexWindowImp* window, QIODevice* device)
    : CommonState(window, device,
                  "(FLASH contents is not equal to file)|(Programming FLASH Check failed!)|(power on)|"
                  "(Entering programming mode OK!)|(FLASH contents is equal to file)|(Erasing device OK!)|"
                  "(Programming FLASH OK!)|(Leaving programming mode OK!)|(\\.)|(Erasing device error!)")
{
}

void VexDownloadState::OnFirst()
{
    static const boost::regex powerOn("power on");
    // Lines before "power on", such as an earlier "Erasing device OK!", are dropped and first_
    // stays set.
    if (!boost::regex_search(text_, powerOn))
        return;
    first_ = false;
    // send is false here: "power on" writes nothing, and the next batch waits for "Erasing device
    // OK!" or a dot.
    window_->OnDownloadReply(text_, false);
}

void VexDownloadState::OnUpdate()
{
    static const boost::regex sendNext("(Erasing device OK!)|(\\.)");
    // Example: "." or "Erasing device OK!" gives send true and the window writes the next batch;
    // "Programming FLASH OK!" gives false.
    const bool send = boost::regex_search(text_, sendNext);
    window_->OnDownloadReply(text_, send);
}

} // namespace morvel_gui
