/*
 * Simulates the controller's tuning firmware. A table maps each of the 30 parameter rows to the
 * code the console sends. Answer parses "i" and "e" commands into a clamped change of that row's
 * value and formats the reply. Reports maps effect commands to a report stream, choosing X or Y
 * lines from the row last touched. The "N" and "G" streams run on a background thread that writes
 * through the line writer. Answer stops any running stream before it looks at a command, so at
 * most one stream runs and every command ends it.
 */
#include "bridge/TuneController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// The index is the row and the value is its code; rows 22 to 25 use codes 127 to 130 and rows 26
// to 29 's' to 'v', so 0x82 finds row 25.
const int kCodes[TuneController::kParameterCount] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
                                                     'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 'w', 'y',
                                                     '{', '}', 127, 128, 129, 130, 's', 't', 'u', 'v'};

// Rows whose effect is drawn from Y lines; the other single-axis rows use X lines.
bool IsYRow(int row)
{
    switch (row) {
    case 2:
    case 3:
    case 5:
    case 17:
    case 20:
    case 21:
    case 24:
    case 25:
        return true;
    default:
        return false;
    }
}

// Linear search that returns -1 for a code no row has; callers treat that as an unknown parameter.
int RowOfCode(int code)
{
    for (int row = 0; row < TuneController::kParameterCount; ++row)
        if (kCodes[row] == code)
            return row;
    return -1;
}

bool ParseHex(const std::string& text, int& value)
{
    // Rejects empty or non-hex text first, because strtol would quietly read only a valid prefix;
    // callers pass two characters, so values stay within 0 to 255.
    if (text.empty() || text.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        return false;
    value = int(std::strtol(text.c_str(), nullptr, 16));
    return true;
}

std::string QualificationReport()
{
    std::string line = "Q:";
    for (int i = 1; i <= 12; ++i) {
        char field[16];
        // Each field is a sign and five digits, then a space and a comma except after the twelfth:
        // "+00001 ," through "+00012 ".
        std::snprintf(field, sizeof field, "+%05d %s", i, i < 12 ? "," : "");
        line += field;
    }
    return line;
}

std::string Hex2(int value)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", value & 0xFF);
    return buf;
}

} // namespace

int TuneController::CodeOfRow(int row)
{
    return row >= 0 && row < kParameterCount ? kCodes[row] : -1;
}

TuneController::TuneController(LineWriter write) : write_(std::move(write))
{
    // Every row starts at 10 plus its row number, so 'a' (row 0) answers 0A and code 0x82 (row 25)
    // answers 23.
    for (int row = 0; row < kParameterCount; ++row)
        values_[row] = 10 + row;
    values_[RowOfCode('m')] = 4; // DICHO_ACCURACY on a level
    values_[RowOfCode('n')] = 3; // DICHO_MEDIANE on a level
}

TuneController::~TuneController()
{
    StopStream();
}

void TuneController::SetValue(int code, int value)
{
    const int row = RowOfCode(code);
    if (row >= 0)
        values_[row] = value;
}

int TuneController::Value(int code) const
{
    const int row = RowOfCode(code);
    return row >= 0 ? values_[row] : -1;
}

bool TuneController::Answer(const std::string& command, SimAnswer& answer)
{
    // Any command, even one this mode ignores, first stops and joins a running stream; StartStream
    // relies on that, since assigning over a joinable thread would terminate the program.
    StopStream();
    if (command == "%") {
        active_ = true;
        // Entering and leaving return false, so the caller does not count them as handled here.
        return false;
    }
    if (command == "#q" || command == "#" || command == "@") {
        active_ = false;
        return false;
    }
    if (!active_)
        return false;
    if (command == "N") {
        StartStream([](int) { return QualificationReport(); }, 5);
        return true;
    }
    if (command == "G") {
        // One finger gliding along the panel, as the touch view of the drawing mode reads it.
        StartStream([](int n) { return "( 1,0," + std::to_string(100 + (n * 16) % 800) + ",300"; }, 50);
        return true;
    }
    int code = 0, amount = 0;
    // Exactly five characters: the letter, two hex digits of the code and two of the amount;
    // "i6105" raises code 0x61 by 5, and "i6100" only reads it.
    if (command.size() != 5 || (command[0] != 'i' && command[0] != 'e') ||
        !ParseHex(command.substr(1, 2), code) || !ParseHex(command.substr(3, 2), amount))
        return false;
    const int row = RowOfCode(code);
    if (row < 0)
        return false;
    // Set before the drop check, so a dropped answer still decides the stream Reports picks.
    lastRow_ = row;
    int& value = values_[row];
    // Clamped to 0..0xFFFF, so 15 lowered by 0x20 gives 0.
    value = command[0] == 'i' ? std::min(0xFFFF, value + amount) : std::max(0, value - amount);
    // A dropped answer has still moved the value and counts as handled; any pending delay is kept
    // for the next answer.
    if (dropNext_) {
        dropNext_ = false;
        answer = SimAnswer();
        return true;
    }
    // Values above one byte give two bytes with no trailing space: 300 is "01 2C", while 10 is "0A
    // ".
    const std::string bytes = value > 0xFF ? Hex2(value >> 8) + " " + Hex2(value) : Hex2(value) + " ";
    answer.lines = {"the data = " + Hex2(code) + " " + bytes};
    // The delay applies to this answer only.
    answer.delayMs = delayNextMs_;
    delayNextMs_ = 0;
    return true;
}

bool TuneController::Reports(const std::string& command, ReportStream& kind) const
{
    if (!active_)
        return false;
    static const char* const kAxisCommands[] = {"d", "o", "c", "r", "s", "x", "k", "h"};
    for (const char* axis : kAxisCommands)
        if (command == axis) {
            // lastRow_ starts at row 0, so before any parameter command the axis commands stream X
            // lines.
            kind = IsYRow(lastRow_) ? ReportStream::SingleYLines : ReportStream::SingleXLines;
            return true;
        }
    if (command == "a" || command == "aX" || command == "f" || command == "fX" || command == "n")
        kind = ReportStream::RasterFrames;
    else if (command == "m")
        kind = ReportStream::DebugPairs; // the X and Y lines the crossing flags are read from
    else if (command == "u")
        kind = ReportStream::ButtonRawData;
    else if (command == "b")
        kind = ReportStream::BendingSets;
    else
        return false;
    return true;
}

void TuneController::StartStream(std::function<std::string(int)> line, int periodMs)
{
    // Both are reset before the thread starts, so StreamLinesSent counts only this stream.
    linesSent_ = 0;
    stopStream_ = false;
    stream_ = std::thread([this, line = std::move(line), periodMs] {
        // The flag is checked before each line and the counter rises after the write, so once
        // StopStream has joined, the count equals the lines written.
        for (int n = 0; !stopStream_; ++n) {
            write_({line(n)});
            ++linesSent_;
            std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
        }
    });
}

// Also called with no stream running, when joinable is false; the join can wait up to one period
// while the thread sleeps.
void TuneController::StopStream()
{
    stopStream_ = true;
    if (stream_.joinable())
        stream_.join();
}
