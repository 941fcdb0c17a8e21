/*
 * Turns one tuning step into bridge commands. An amount and direction come from the level tables
 * for 'm' and 'n', or from step arithmetic within the parameter's limits. The amount is then
 * clamped and written as "i" or "e", the code and the amount in hex, in chunks of at most 255.
 */
#include "device/ParameterCommands.h"

#include "state/TextHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace morvel_gui {

const int ParameterCodes[kParameterCount] = {
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
    'p', 'q', 'r', 'w', 'y', '{', '}', 127, 128, 129, 130, 's', 't', 'u', 'v',
};

namespace {

// The largest amount that two hex digits can carry in one command.
constexpr long long kCommandMax = 255;
// The bridge reports a value in two bytes: no difference is ever larger.
constexpr long long kLargestDifference = 0xFFFF;

const int kAccuracyLevels[] = {1, 2, 4, 8, 16, 32};
const int kMedianLevels[] = {1, 3, 5, 7, 9, 11};

struct Change
{
    long long difference;
    bool increase;
};

// Examples for 'm': 4 up gives 4 (to 8), 32 up gives 0 and 1 down gives 0. The value 6, which is
// not a level, gives 5 down to reach 1.
Change LevelChange(const int* begin, const int* end, long long cur, bool increase)
{
    const int* level = std::find(begin, end, cur);
    if (level == end) // not a level: back to the first one
        return {std::llabs(cur - 1), cur < 1};
    if (increase)
        return {level + 1 == end ? 0 : level[1] - cur, true};
    return {level == begin ? 0 : cur - level[-1], false};
}

void OuterLimits(int code, long long& lo, long long& hi)
{
    lo = 0;
    hi = 255;
    if (code == 'w' || code == '{') {
        lo = 512;
        hi = 4096;
    } else if (code == 'y' || code == '}') {
        hi = 4096;
    }
}

long long OwnTop(int code, int xElectrodes, int yElectrodes)
{
    switch (code) {
    case 'p':
        return 20;
    case 'q':
    case 'r':
        return 100;
    case 's':
    case 'u':
        return xElectrodes;
    case 't':
    case 'v':
        return yElectrodes;
    case 'w':
    case 'y':
    case '{':
    case '}':
        return 4096;
    default:
        return 255;
    }
}

// A value outside the outer limits first goes back to the nearest limit whatever the direction,
// e.g. 'w' at 300 gives 212 up. Otherwise the target stops at the parameter's own top or at lo,
// e.g. 'p' at 18 with step 5 up gives 2.
Change StepChange(int code, long long cur, bool increase, long long step, int xElectrodes, int yElectrodes)
{
    long long lo, hi;
    OuterLimits(code, lo, hi);
    if (cur > hi)
        return {cur - hi, false};
    if (cur < lo)
        return {lo - cur, true};
    const long long top = OwnTop(code, xElectrodes, yElectrodes);
    const long long target = increase ? cur + step : cur - step;
    if (target > top)
        return {top - cur, increase};
    if (target < lo)
        return {cur - lo, increase};
    return {step, increase};
}

} // namespace

// index must pass IsParameterIndex, because the table is read without a check.
std::string ParameterCodeHex(int index)
{
    return IntToHexString(ParameterCodes[index], 2);
}

std::vector<std::string> ParameterChangeCommands(int code, int cur, bool increase, int step, int xElectrodes,
                                                 int yElectrodes)
{
    Change change;
    if (code == 'm')
        change = LevelChange(std::begin(kAccuracyLevels), std::end(kAccuracyLevels), cur, increase);
    else if (code == 'n')
        change = LevelChange(std::begin(kMedianLevels), std::end(kMedianLevels), cur, increase);
    else
        change = StepChange(code, cur, increase, step, xElectrodes, yElectrodes);

    const long long d = std::clamp(change.difference, 0LL, kLargestDifference);
    const std::string head = (change.increase ? "i" : "e") + IntToHexString(code, 2);
    std::vector<std::string> commands;
    long long rest = d;
    // Example: 600 gives two "FF" commands and one "5A", and 510 gives two "FF" and a closing
    // "00". A value of 0 gives a single "00", so there is always at least one command.
    if (d > kCommandMax) {
        commands.assign(size_t(d / kCommandMax), head + "FF");
        rest = d % kCommandMax;
    }
    commands.push_back(head + IntToHexString(int(rest), 2));
    return commands;
}

} // namespace morvel_gui
