/*
 * Produces the controller's text answers for the commands the bridge passes on. Take dispatches on
 * the command text and shares state across calls: rawControl for the "s"/"u" bits read by "R",
 * i2cRegisters for "w" writes and "r" reads, and last_, the previous command, so that "*" right
 * after "v" in mode '#' yields the offset table. The helpers format bytes as hex digits or bit
 * strings and parse upper-case hex.
 */
#include "bridge/PanelPeer.h"

#include <cstdio>
#include <cstdlib>

// Only the low byte is printed, so any int gives two digits: 0x1A gives "1A" and 300 gives "2C".
std::string SimHex2(int value)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", value & 0xFF);
    return buf;
}

namespace {

// Accepts upper-case digits only, so "1a" is not hex here; an empty text is not hex either.
bool IsHex(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// Parses base 16 and stops at the first character that is not a hex digit.
int Hex(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 16));
}

// Most significant bit first: 5 gives "00000101". Only the low eight bits of byte are shown.
std::string Bits(unsigned byte)
{
    std::string out;
    for (int bit = 7; bit >= 0; --bit)
        out += (byte >> bit) & 1 ? '1' : '0';
    return out;
}

// "M08" and the like: one letter and two hex digits.
bool WithByte(const std::string& command, char letter)
{
    return command.size() == 3 && command[0] == letter && IsHex(command.substr(1));
}

} // namespace

// Shows bits 15 to 8 after "H:" and bits 7 to 0 after "L:". After "sA" and "s0", rawControl is
// 0x401, giving "H:00000100 L:00000001". Bits above 15 do not appear.
std::string PanelPeer::RegisterLine() const
{
    return "H:" + Bits(rawControl >> 8) + " L:" + Bits(rawControl & 0xFF);
}

// A five-character header such as "18 00" gives the size from its two hex bytes: 0x1800 = 6144
// bytes, so 384 rows of 16 entries follow the header. Any other header length gives size 0 and the
// header alone. A size that is not a multiple of 16 loses its last partial row.
SimAnswer PanelPeer::OffsetTable() const
{
    SimAnswer answer;
    answer.oneWrite = offsetBurst;
    answer.lines.push_back(offsetHeader);
    const int size =
        offsetHeader.size() == 5 ? Hex(offsetHeader.substr(0, 2) + offsetHeader.substr(3, 2)) : 0;
    std::string row;
    for (int i = 0; i < 16; ++i)
        row += "0x" + SimHex2(offsetValue) + ",";
    for (int i = 0; i < size / 16; ++i)
        answer.lines.push_back(row);
    return answer;
}

SimAnswer PanelPeer::Take(const std::string& command, char mode)
{
    // last_ is replaced before any answer is chosen, so every command, answered or not, becomes
    // the one the next call sees.
    const std::string before = last_;
    last_ = command;
    SimAnswer answer;
    // Six lines from 5 down to 0, with both the pause before the first line and the pause between
    // lines at countdownStepMs.
    if (command == "#z") {
        for (int left = 5; left >= 0; --left)
            answer.lines.push_back(std::to_string(left) + "s left...OK");
        answer.stepMs = countdownStepMs;
        answer.delayMs = countdownStepMs;
        return answer;
    }
    // Only a "*" directly after "v" in mode '#' gets the table. Any other "*" falls through and
    // matches nothing below.
    if (command == "*" && before == "v" && mode == '#')
        return OffsetTable();
    // Only one hex digit after the letter: "sF" sets bit 15, and "s0A" falls through with an empty
    // answer. Both set and clear answer with nothing.
    if (command.size() == 2 && (command[0] == 's' || command[0] == 'u') && IsHex(command.substr(1))) {
        const unsigned bit = 1u << Hex(command.substr(1));
        rawControl = command[0] == 's' ? rawControl | bit : rawControl & ~bit;
        return answer;
    }
    if (command == "R") {
        answer.lines = {RegisterLine()};
    } else if (command.size() == 5 && command[0] == 'w' && IsHex(command.substr(1))) {
        i2cRegisters[Hex(command.substr(1, 2))] = Hex(command.substr(3, 2));
    } else if (command.size() == 5 && command[0] == 'r' && IsHex(command.substr(1))) {
        // Addresses wrap past 0xFF, and unwritten registers read as 00. After "w12AB", "r1202"
        // gives "AB 00 ".
        const int address = Hex(command.substr(1, 2));
        const int length = Hex(command.substr(3, 2));
        std::string line = "Read register content: ";
        for (int i = 0; i < length; ++i) {
            const auto stored = i2cRegisters.find((address + i) & 0xFF);
            line += SimHex2(stored == i2cRegisters.end() ? 0 : stored->second) + " ";
        }
        answer.lines = {line};
    } else if (command == "e") {
        // Four rows of 16 bytes, each row headed by its offset as five digits ("+00016 : ") and
        // each byte equal to its own offset.
        for (int row = 0; row < 4; ++row) {
            char head[16];
            std::snprintf(head, sizeof head, "+%05d : ", row * 16);
            std::string line = head;
            for (int i = 0; i < 16; ++i)
                line += SimHex2(row * 16 + i) + " ";
            answer.lines.push_back(line);
        }
    } else if (command == "K") {
        // The controller reports the buttons twice: the first answer is the state before.
        answer.lines = {"HThe button: 0,0,0,0,0,0,0,0", "HThe button: 1,0,1,0,0,0,0,1"};
    } else if (command == "m") {
        answer.lines = {"The CRC of the application of the slave: 0x 5A A5 "};
    } else if (command == "!") {
        answer.lines = {"The CRC checksum results: 00 " + SimHex2(crcResults) + " "};
    } else if (command == "+") {
        // 78 bytes counting up from 00, each followed by a space.
        std::string line;
        for (int i = 0; i < 78; ++i)
            line += SimHex2(i) + " ";
        answer.lines = {line};
    } else if (WithByte(command, 'M')) {
        answer.lines = {"INT mode register: " + command.substr(1)};
    } else if (WithByte(command, 'P')) {
        answer.lines = {"Power mode register: " + command.substr(1)};
    } else if (WithByte(command, 'W')) {
        answer.lines = {"INT width register: " + command.substr(1)};
    } else if (WithByte(command, 'f')) {
        answer.lines = {"Idle freq register: " + command.substr(1)};
    } else if (WithByte(command, 'I')) {
        answer.lines = {"Auto idle delay register: " + command.substr(1)};
    }
    // A command that matched nothing gets an answer with no lines.
    return answer;
}
