#include "bridge/CommandGrammar.h"

#include <cstring>

namespace {

// Commands of one character whatever follows.
const char kSingle[] = "!%*+@GHJKLNOQRVYZbcdghjklnopqvxy";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The number of hex digits from pos on; npos when they run to the end of what arrived, as
// more may follow.
size_t HexRun(const std::string& bytes, size_t pos)
{
    size_t end = pos;
    while (end < bytes.size() && IsHexDigit(bytes[end]))
        ++end;
    return end == bytes.size() ? std::string::npos : end - pos;
}

// The letter and n more characters, whatever they are.
size_t Fixed(const std::string& bytes, size_t n)
{
    return bytes.size() > n ? n + 1 : 0;
}

} // namespace

size_t BridgeCommandLength(const std::string& bytes)
{
    if (bytes.empty())
        return 0;
    // The forms below that depend on the next character wait for it: a letter at the end of
    // what arrived is complete only after the idle gap.
    const bool more = bytes.size() > 1;
    const char next = more ? bytes[1] : '\0';
    switch (bytes[0]) {
    case '#':
        // "#q" and "#z" go out in one write, "#" alone: a "q" or "z" right after "#" belongs to
        // it, so "#" and "q" written apart but arriving together read as "#q".
        if (!more)
            return 0;
        return next == 'q' || next == 'z' ? 2 : 1;
    case 'r':
        // The raster views "r" and "rX", or an I2C read "r" + address and length.
        if (!more)
            return 0;
        if (next == 'X')
            return 2;
        return IsHexDigit(next) ? Fixed(bytes, 4) : 1;
    case 'a':
        // The slave version "a", tuning's "aX".
        if (!more)
            return 0;
        return next == 'X' ? 2 : 1;
    case 'f':
        // Tuning's "f" and "fX", the sleep frequency "f" + two hex digits.
        if (!more)
            return 0;
        if (next == 'X')
            return 2;
        return IsHexDigit(next) ? Fixed(bytes, 2) : 1;
    case 's':
    case 'u': {
        // A RAW_CTRL bit: "s"/"u" + its number in hex, one digit from the panel but as many as
        // the device's caller gives ("s0A"); alone, a tuning effect.
        const size_t run = HexRun(bytes, 1);
        return run == std::string::npos ? 0 : run + 1;
    }
    case 'e':
        // The EEPROM read "e", or a tuning step down "e" + code + difference.
        if (!more)
            return 0;
        return IsHexDigit(next) ? Fixed(bytes, 4) : 1;
    case 'm':
        // The CRC check "m", or "m5D" and "m5C" for the controller's bootloader.
        if (!more)
            return 0;
        return IsHexDigit(next) ? Fixed(bytes, 2) : 1;
    case 'i':
        return Fixed(bytes, 4);
    case 'M':
    case 'P':
    case 'W':
    case 'I':
    case 'T':
        return Fixed(bytes, 2);
    case 'w': {
        // An I2C write: register and data as hex digits, closed by "s" ("w3As", "w3A010000s")
        // or not (the panel's "w1200"): the "s" or the first other byte ends it.
        const size_t run = HexRun(bytes, 1);
        if (run == std::string::npos)
            return 0;
        return bytes[1 + run] == 's' ? run + 2 : run + 1;
    }
    default:
        return bytes[0] != '\0' && std::strchr(kSingle, bytes[0]) ? 1 : 0;
    }
}
