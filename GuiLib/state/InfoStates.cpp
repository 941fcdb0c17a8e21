/*
 * Each state matches one kind of bridge or controller answer. Its first line sets the log, passing
 * received text through PlainLogText so it is not read as markup, and some states also hand a
 * captured field to the window.
 */
#include "state/InfoStates.h"

#include "state/LogMarkup.h"
#include "state/WindowImp.h"

namespace morvel_gui {

CoreMasterVersion::CoreMasterVersion(WindowImp* window)
    : State(window, "Master version: I2C master for (\\S+) Morvel \\S+ (B?V\\S+)")
{
}

void CoreMasterVersion::OnFirst()
{
    State::OnFirst();
    window->SetLogText(PlainLogText(text));
    // Group 2 is the version that begins with V or BV.
    window->ReadMasterVersion(match[2].str().c_str());
}

// Captures everything up to the first escape character.
CoreSlaveVersion::CoreSlaveVersion(WindowImp* window) : State(window, "Slave version: ([^\x1B]+)") {}

void CoreSlaveVersion::OnFirst()
{
    State::OnFirst();
    window->SetLogText(PlainLogText(text));
    window->SlaveVersion(match[1].str().c_str());
}

CoreSlaveCrc::CoreSlaveCrc(WindowImp* window)
    : State(window, "The CRC of the application of the slave: 0x (([a-fA-F0-9]{2}\\s){2})")
{
    // No release is known yet: the CRC is shown on its own.
}

void CoreSlaveCrc::OnFirst()
{
    State::OnFirst();
    const std::string crc = match[1].str();
    const auto release = releaseNames.find(crc);
    // A known CRC gets its release name appended directly, with no separator.
    window->SetLogText(release == releaseNames.end() ? crc : crc + release->second);
}

CoreControlRegister::CoreControlRegister(WindowImp* window) : State(window, "H:[01]{8} L:[01]{8}") {}

void CoreControlRegister::OnFirst()
{
    State::OnFirst();
    window->SetLogText(PlainLogText(text));
}

CoreReadSlave::CoreReadSlave(WindowImp* window) : State(window, "Read register content: ([A-F0-9]{2}\\s)+") {}

void CoreReadSlave::OnFirst()
{
    State::OnFirst();
    window->SetLogText(PlainLogText(text));
}

// An EEPROM line is a five-digit offset followed by sixteen hex bytes.
EepromState::EepromState(WindowImp* window) : State(window, "(\\+\\d{5} : ([a-fA-F0-9]{2}\\s){16})") {}

void EepromState::OnFirst()
{
    State::OnFirst();
    window->SetLogText(PlainLogText(text));
}

void EepromState::OnUpdate()
{
    window->AppendLog(PlainLogText(text));
}

ButtonState::ButtonState(WindowImp* window) : State(window, "HThe button: (([01],?){8})") {}

void ButtonState::OnUpdate()
{
    // Only the eight comma-separated bits are shown, not the whole line.
    window->SetLogText(match[1].str());
}

} // namespace morvel_gui
