/*
 * Turns a raw receive buffer into complete lines and converts between text and 32-bit integers.
 * SplitLinesAt hands out every finished line and keeps an unfinished tail at the buffer start, so
 * the next read can append to it. ToInt and HexToInt read a leading number leniently and give 0 on
 * failure. ParseIntegers instead checks each regex match whole and stops at the first one that is
 * not exactly a 32-bit integer.
 */
#include "state/TextHelpers.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

void SplitLinesAt(char* buffer, int& count, std::vector<std::string>& lines, const char* delimiters)
{
    // A zero or negative count leaves buffer, count and lines untouched.
    if (count <= 0)
        return;
    const char* const end = buffer + count;
    const char* start = buffer;
    for (const char* p = buffer; p < end; ++p) {
        // NUL bytes are never delimiters, because strchr would find the set's own terminator.
        // Example: "ab\rcd" with count 5 appends "ab", moves "cd" to the front and sets count to
        // 2.
        if (*p != '\0' && std::strchr(delimiters, *p)) {
            lines.emplace_back(start, p);
            start = p + 1;
        }
    }
    const int tail = static_cast<int>(end - start);
    // The tail and its destination can overlap, hence memmove; when no delimiter was found the
    // tail already starts the buffer.
    if (tail > 0 && start != buffer)
        std::memmove(buffer, start, static_cast<size_t>(tail));
    count = tail;
}

void SplitLines(char* buffer, int& count, std::vector<std::string>& lines)
{
    SplitLinesAt(buffer, count, lines, "\r");
}

namespace {

int DigitValue(char c, int base)
{
    int v;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else
        return -1;
    // A letter valid only in a larger base, such as 'a' in base 10, ends the number.
    return v < base ? v : -1;
}

// Reads an integer the way `stream >> int` does in the given base; 0 on failure or overflow.
int ReadInteger(const std::string& text, int base)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The 0x prefix is skipped only when a hex digit follows it; "0x" alone reads the '0', stops
    // at 'x' and gives 0.
    if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && DigitValue(text[i + 2], 16) >= 0)
        i += 2;
    // A negative number may reach one more than INT_MAX, so "-2147483648" is accepted while
    // "2147483648" and hex "80000000" give 0.
    const int64_t limit =
        negative ? int64_t(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    int64_t value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0)
            break;
        any = true;
        value = value * base + d;
        // Checked after every digit, so the int64 accumulator never grows past one digit beyond
        // the 32-bit limit.
        if (value > limit)
            return 0;
    }
    if (!any)
        return 0;
    return static_cast<int>(negative ? -value : value);
}

} // namespace

int ToInt(std::string text)
{
    return ReadInteger(text, 10);
}

int HexToInt(std::string text)
{
    return ReadInteger(text, 16);
}

std::string IntToHexString(int value, int width)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Shifting an unsigned value ends the loop for negatives too: -1 yields "FFFFFFFF", and 26
    // with width 4 yields "001A".
    uint32_t v = static_cast<uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (width > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

std::string IntToString(int value, int width)
{
    std::string digits = std::to_string(value);
    if (width > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

namespace {
// True when text is exactly an optional sign and digits that fit 32 bits.
bool ExactInteger(const std::string& text, int& out)
{
    size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        i = 1;
    // Rejects the empty text and a lone sign.
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return false;
    }
    // text is not empty here, because the check above returned for it.
    const bool negative = text[0] == '-';
    const int64_t limit =
        negative ? int64_t(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return false;
    }
    out = static_cast<int>(negative ? -value : value);
    return true;
}
} // namespace

bool ParseIntegers(const std::string& text, std::vector<int>& out, const boost::regex& pattern)
{
    // Each successive match is checked whole, so a pattern that also matches other characters
    // makes the parse fail instead of reading a prefix.
    boost::sregex_iterator it(text.begin(), text.end(), pattern);
    const boost::sregex_iterator end;
    for (; it != end; ++it) {
        int value;
        if (!ExactInteger(it->str(), value))
            return false;
        out.push_back(value);
    }
    return true;
}

float Distance(const TouchPoint& a, const TouchPoint& b)
{
    // Differences are taken in unsigned 32-bit arithmetic and read back as int32 before the
    // conversion to float.
    const float dx =
        static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(a.x) - static_cast<uint32_t>(b.x)));
    const float dy =
        static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(a.y) - static_cast<uint32_t>(b.y)));
    return static_cast<float>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
}
