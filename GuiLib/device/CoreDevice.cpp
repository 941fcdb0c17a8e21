/*
 * Maps each panel action onto the bridge's text commands. Every command goes through SendCommand,
 * so each one is followed by its 50 ms pause, and most actions then install the State that reads
 * the answer. Multi-step sequences add 200 ms pauses around mode and bootloader steps. The
 * raw-data flag sequences use the same "s" and "u" commands that UserSetRegister and
 * UserClearRegister send, and they install nothing.
 */
#include "device/CoreDevice.h"

#include "state/CloseState.h"
#include "state/InfoStates.h"
#include "state/OpenState.h"
#include "state/PictureView.h"
#include "state/ShortMessage.h"
#include "state/TouchStates.h"

#include <string>

namespace morvel_gui {

namespace {
// This is an extra wait on top of each command's own 50 ms.
constexpr int kSequencePause = 200;
constexpr int kRegisterPause = 50;
// View modes handed to SendViewCommand, which clears the display and sets the mode before sending.
constexpr int kViewBridgeVersion = 3;
constexpr int kViewControllerVersion = 4;
constexpr int kViewTouch = 0;
} // namespace

CoreDevice::CoreDevice(WindowImp* view, StateHolder* holder) : Device(view, holder) {}

void CoreDevice::SendAll(std::initializer_list<const char*> texts)
{
    for (const char* t : texts)
        SendCommand(t);
}

// A null text sends the letter alone, e.g. ("s", nullptr) sends "s".
void CoreDevice::SendWithText(const char* letter, const char* text)
{
    SendCommand(std::string(letter) + (text ? text : ""));
}

void CoreDevice::UserModeSequence()
{
    // Three commands at 50 ms each, so this sequence takes at least 150 ms.
    SendAll({"#", "#", "#z"});
}

void CoreDevice::I2cModeSequence()
{
    SendAll({"@", "G"});
}

void CoreDevice::CloseSession()
{
    SendCommand("#q");
    Install<CloseState>();
}

void CoreDevice::OpenSession(bool direct)
{
    // The direct open skips the leading "V" and both 200 ms pauses. Either way, OpenState is
    // installed only after all commands are written.
    if (direct) {
        SendAll({"#", "v"});
    } else {
        SendCommand("V");
        Pause(kSequencePause);
        SendAll({"#", "v"});
        Pause(kSequencePause);
    }
    Install<OpenState>();
}

void CoreDevice::EnterUserMode()
{
    SendCommand("#");
}

void CoreDevice::EnterI2cMode()
{
    SendCommand("@");
}

void CoreDevice::EnterSlaveBootloader()
{
    SendAll({"#", "q", "@", "m5D"});
    Pause(kSequencePause);
    SendCommand("b");
    Pause(kSequencePause);
}

void CoreDevice::LeaveSlaveBootloader()
{
    SendCommand("m5C");
    Pause(kSequencePause);
    SendCommand("k");
    Pause(kSequencePause);
}

void CoreDevice::ReadSlaveBootloaderInfo()
{
    // Entering and leaving install no state; ShortMessage is installed only after both have run.
    EnterSlaveBootloader();
    LeaveSlaveBootloader();
    Install<ShortMessage>();
}

void CoreDevice::QueryInformation()
{
    SendAll({"a", "@", "w3A010000s", "w3As", "r0000", "#", "Z"});
}

void CoreDevice::ReadOffset()
{
    SendAll({"v", "*"});
}

void CoreDevice::UserResetPulse()
{
    SendCommand("k");
    Install<CloseState>();
}

void CoreDevice::UserCheckMasterVersion()
{
    SendViewCommand("v", kViewBridgeVersion);
    Install<CoreMasterVersion>();
}

void CoreDevice::UserCheckSlaveVersion()
{
    SendViewCommand("a", kViewControllerVersion);
    Install<CoreSlaveVersion>();
}

void CoreDevice::UserReadCrcChecksum()
{
    SendCommand("!");
    Install<ShortMessage>();
}

void CoreDevice::UserReadProjectInformation()
{
    SendCommand("+");
    Install<ShortMessage>();
}

void CoreDevice::UserReadEepromStructVersion()
{
    SendCommand("Z");
    Install<ShortMessage>();
}

void CoreDevice::ReadControlRegister()
{
    SendCommand("R");
    Install<CoreControlRegister>();
}

void CoreDevice::UserReadEeprom()
{
    SendCommand("e");
    Install<EepromState>();
}

void CoreDevice::UserReadButtons()
{
    SendCommand("K");
    Install<ButtonState>();
}

void CoreDevice::UserCheckSlaveCrc()
{
    SendCommand("m");
    Install<CoreSlaveCrc>();
}

void CoreDevice::UserSetRegister(const char* text)
{
    SendWithText("s", text);
    // Waits 50 ms beyond SendCommand's own pause before the "R" read-back, so the control-register
    // view shows the register after the change.
    Pause(kRegisterPause);
    ReadControlRegister();
}

void CoreDevice::UserClearRegister(const char* text)
{
    SendWithText("u", text);
    Pause(kRegisterPause);
    ReadControlRegister();
}

void CoreDevice::UserSetIntMode(const char* text)
{
    SendWithText("M", text);
    Install<ShortMessage>();
}

void CoreDevice::UserSetPowerMode(const char* text)
{
    SendWithText("P", text);
    Install<ShortMessage>();
}

void CoreDevice::UserSetIntWidth(const char* text)
{
    SendWithText("W", text);
    Install<ShortMessage>();
}

void CoreDevice::UserSetSleepFrequency(const char* text)
{
    SendWithText("f", text);
    Install<ShortMessage>();
}

void CoreDevice::UserSetSleepDelay(const char* text)
{
    SendWithText("I", text);
    Install<ShortMessage>();
}

void CoreDevice::I2cWriteSlave(const char* text)
{
    // Writes and time-out settings install no state, so the current one keeps reading.
    SendWithText("w", text);
}

void CoreDevice::I2cReadSlave(const char* text)
{
    SendWithText("r", text);
    Install<CoreReadSlave>();
}

void CoreDevice::I2cSetTimeOut(const char* text)
{
    SendWithText("T", text);
}

void CoreDevice::SetRawdataMode(int mode)
{
    // Mode 1 sends five commands, mode 2 five, mode 3 six and mode 4 three; any other mode sends
    // nothing.
    switch (mode) {
    case 1:
        SendAll({"s0", "s8", "u3", "uB", "uD"});
        break;
    case 2:
        SendAll({"u3", "s0", "s8", "s2", "s7"});
        break;
    case 3:
        SendAll({"u3", "s0", "s8", "s2", "s6", "s7"});
        break;
    case 4:
        SendAll({"s0", "u3", "u8"});
        break;
    default:
        break;
    }
}

void CoreDevice::ChangeRawdataFlags(int type, int mode)
{
    // For types 0 and 1, mode 4 is a single command ("O" or "o") in place of the mode sequence.
    // Types 2 and 3 always run SetRawdataMode first, even for mode 4. Example: type 1, mode 2
    // sends "u3", "s0", "s8", "s2", "s7", then "s3". Unknown types send nothing.
    switch (type) {
    case 0:
        if (mode == 4)
            SendCommand("O");
        else
            SetRawdataMode(mode);
        break;
    case 1:
        if (mode == 4) {
            SendCommand("o");
        } else {
            SetRawdataMode(mode);
            SendCommand("s3");
        }
        break;
    case 2:
        SetRawdataMode(mode);
        SendCommand("sB");
        break;
    case 3:
        SetRawdataMode(mode);
        SendAll({"u8", "sD"});
        break;
    default:
        break;
    }
}

void CoreDevice::ChangeNormalAttb(int attribute)
{
    // Attributes 1 and 2 both send "H" and differ only in the second command; other values send
    // nothing.
    switch (attribute) {
    case 0:
        SendCommand("L");
        break;
    case 1:
        SendAll({"H", "h"});
        break;
    case 2:
        SendAll({"H", "l"});
        break;
    default:
        break;
    }
}

void CoreDevice::ShowNormal()
{
    // The three touch views send the same "n" with view mode 0 and differ only in the state they
    // install.
    SendViewCommand("n", kViewTouch);
    Install<CoreNormal>();
}

void CoreDevice::ShowNormalFlag()
{
    SendViewCommand("n", kViewTouch);
    Install<CoreNormalFlag>();
}

void CoreDevice::ShowPictureView()
{
    SendViewCommand("n", kViewTouch);
    Install<PictureView>();
}

void CoreDevice::EnterPenMode()
{
    // Unlike ShowNormal, this sends "n" without clearing the display or changing the view mode.
    SendCommand("n");
    Install<CorePenState>();
}

} // namespace morvel_gui
