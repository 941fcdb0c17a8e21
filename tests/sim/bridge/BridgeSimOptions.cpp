/*
 * Turns the bridge_simulator command line into a BridgeSimOptions. The first argument is the
 * folder; flags and option/value pairs then fill the simulator's BridgeSimConfig, the touch rate
 * and two lists of per-frame scripts. The helpers in the anonymous namespace check single values
 * (decimal counts, two-digit hex bytes, "K:WHAT" frame scripts) and turn names into bootloader
 * answers. The config has no place for those scripts, so ApplyFrameScripts hands them to a
 * constructed BridgeSim after parsing.
 */
#include "bridge/BridgeSimOptions.h"

#include <cstdlib>
#include <map>

namespace {

// Upper bound for --touch-rate in lines a second; the usage text gives 2000 as the most.
constexpr long kMaxTouchRate = 2000;

// Reads a whole decimal string into out: empty text, trailing characters or a negative value give
// false ("12x" and "-5" fail, "0" passes). strtol skips leading whitespace and takes a sign, so "
// 7" and "+7" still pass; out is written even on failure.
bool Number(const std::string& text, long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && out >= 0;
}

// Exactly two uppercase hex digits: "4F" passes, while "4f", "4g" and "8" do not.
bool HexByte(const std::string& text)
{
    return text.size() == 2 && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// "K:WHAT" into the frame number and the answer's name.
bool FrameAndWhat(const std::string& text, size_t& frame, std::string& what)
{
    // Splits at the first colon, and the part before it must pass Number, so "x:nak" and "nak"
    // fail; the rest, even empty, is left for the caller to judge.
    const size_t colon = text.find(':');
    long number = 0;
    if (colon == std::string::npos || !Number(text.substr(0, colon), number))
        return false;
    frame = size_t(number);
    what = text.substr(colon + 1);
    return true;
}

// Fills out from a "K:WHAT" script with the lines the bridge bootloader sends for frame K; names
// are case-sensitive and unknown ones are refused. "none" yields no lines, which SetFrameAnswer
// takes as no answer, and "ack-success" yields two lines, 0x06 then "S".
bool FrameAnswer(const std::string& text, BridgeSimOptions::FrameAnswer& out)
{
    static const std::map<std::string, std::vector<std::string>> kAnswers = {{"ack", {"\x06"}},
                                                                             {"nak", {"\x15"}},
                                                                             {"fail", {"F"}},
                                                                             {"c", {"C"}},
                                                                             {"cancel", {"\x18"}},
                                                                             {"none", {}},
                                                                             {"ack-success", {"\x06", "S"}}};
    std::string what;
    if (!FrameAndWhat(text, out.frame, what))
        return false;
    const auto found = kAnswers.find(what);
    if (found == kAnswers.end())
        return false;
    out.lines = found->second;
    return true;
}

// Fills out from a "K:WHAT" script for the controller's bootloader. "error=XX" takes two uppercase
// hex digits as the error byte, so "error=81" gives Reply::Error with 0x81 (129); "error=8" fails
// HexByte, then misses the table, and is refused.
bool SlaveReply(const std::string& text, BridgeSimOptions::SlaveFrameReply& out)
{
    using Reply = BridgeSim::SlaveReply;
    static const std::map<std::string, Reply> kReplies = {{"ack", Reply::Ack},
                                                          {"fail", Reply::Failure},
                                                          {"timeout", Reply::TimeOut},
                                                          {"none", Reply::Nothing},
                                                          {"success", Reply::Success}};
    std::string what;
    if (!FrameAndWhat(text, out.frame, what))
        return false;
    // Reset so that a named reply never keeps an error byte left in out.
    out.errorByte = 0;
    if (what.compare(0, 6, "error=") == 0 && HexByte(what.substr(6))) {
        out.reply = Reply::Error;
        out.errorByte = int(std::strtol(what.substr(6).c_str(), nullptr, 16));
        return true;
    }
    const auto found = kReplies.find(what);
    if (found == kReplies.end())
        return false;
    out.reply = found->second;
    return true;
}

} // namespace

// Flags without a value continue at once; options with a value read args[i + 1] and step over it
// with ++i at the loop's end. Any failure sets error to the argument and its value and returns at
// once, so options may already hold what earlier arguments set.
bool ParseBridgeSimOptions(const std::vector<std::string>& args, BridgeSimOptions& options,
                           std::string& error)
{
    // The folder comes first and must not look like an option, so {"--bootloader"} is refused
    // here.
    if (args.empty() || args[0].empty() || args[0][0] == '-') {
        error = "the first argument is the folder";
        return false;
    }
    options.folder = args[0];
    // Tracked apart from the value so that an explicit --master-version wins over the BV5.8 of
    // --old-bridge, whichever comes first.
    bool versionGiven = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        long number = 0;
        bool ok = true;
        if (arg == "--bootloader") {
            options.config.startInBootloader = true;
            continue;
        } else if (arg == "--empty-notice") {
            options.config.emptyNotice = true;
            continue;
        } else if (arg == "--old-bridge") {
            options.config.oldBridge = true;
            continue;
        } else if (!hasValue) {
            // Reached by an option that needs a value, or an unknown one, at the end of args:
            // "--ack-delay" alone is refused.
            ok = false;
        } else if (arg == "--master-version") {
            options.config.masterVersion = value;
            versionGiven = true;
        } else if (arg == "--slave-version") {
            options.config.slaveVersion = value;
        } else if (arg == "--touch-rate") {
            // A minute of lines is made up front: keep it to what a line can carry.
            ok = Number(value, number) && number <= kMaxTouchRate;
            options.touchRate = ok ? int(number) : 0;
        } else if (arg == "--report-rate") {
            // atof gives 0 for text it cannot read, so "abc" is refused just like "0"; negative
            // rates fail too.
            options.config.reportRate = std::atof(value.c_str());
            ok = options.config.reportRate > 0;
        } else if (arg == "--slave-bootloader-version") {
            ok = HexByte(value);
            options.config.slaveBootloaderVersion = value;
        } else if (arg == "--ack-delay") {
            // Any non-negative whole number of milliseconds; no upper bound is checked here.
            ok = Number(value, number);
            options.config.ackDelayMs = int(number);
        } else if (arg == "--frame-answer") {
            BridgeSimOptions::FrameAnswer answer;
            ok = FrameAnswer(value, answer);
            options.frameAnswers.push_back(answer);
        } else if (arg == "--slave-reply") {
            BridgeSimOptions::SlaveFrameReply reply;
            ok = SlaveReply(value, reply);
            options.slaveReplies.push_back(reply);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "cannot use " + arg + (hasValue ? " " + value : std::string());
            return false;
        }
        ++i;
    }
    // A bridge before 5.9 reports such a version.
    if (options.config.oldBridge && !versionGiven)
        options.config.masterVersion = "BV5.8";
    return true;
}

void ApplyFrameScripts(const BridgeSimOptions& options, BridgeSim& sim)
{
    // Scripts go over in command-line order; oneWrite keeps its default, so each line of a frame
    // answer is sent in a write of its own.
    for (const BridgeSimOptions::FrameAnswer& answer : options.frameAnswers)
        sim.SetFrameAnswer(answer.frame, answer.lines);
    for (const BridgeSimOptions::SlaveFrameReply& reply : options.slaveReplies)
        sim.SetSlaveFrameReply(reply.frame, reply.reply, reply.errorByte);
}

const char* BridgeSimUsage()
{
    // Help text listing the options ParseBridgeSimOptions accepts, with their defaults.
    return "usage: bridge_simulator FOLDER [options]\n"
           "  Serves a simulated bridge on a pseudo-terminal and links it as FOLDER/dev/ttyUSB0.\n"
           "  --master-version BV8.2    the bridge firmware version it reports\n"
           "  --slave-version TEXT      the controller version it reports\n"
           "  --touch-rate N            \"n\" makes it report a finger circling the panel, N lines\n"
           "                            a second, until the next command; 200 is a usual\n"
           "                            controller, 840 fills the 460800 Bd line, 2000 at most\n"
           "  --report-rate N           frames a second of the streams of \"d\" (debug pairs), \"r\" and\n"
           "                            \"rX\" (rasters) and \"b\" (button raw data); 20 by default; they\n"
           "                            run until the next command other than a RAW_CTRL bit (\"s\" or\n"
           "                            \"u\" and one hex digit)\n"
           "Bridge bootloader (\"@\" then \"G\" enters it; \"V\" starts the application again):\n"
           "  --bootloader              start in it, with no application (an empty bridge)\n"
           "  --empty-notice            without an application, follow each version line with \"L70\"\n"
           "  --frame-answer K:WHAT     answer frame K (from 0) with WHAT: ack, nak (0x15), fail (F),\n"
           "                            c (C), cancel (0x18), none, ack-success (0x06, then S)\n"
           "Controller bootloader (\"#\", \"q\", \"@\", \"m5D\" enter it; \"m5C\" or \"k\" leave it):\n"
           "  --slave-bootloader-version XX  fourth byte of \"Bootloader information\" (48 by default)\n"
           "  --ack-delay MS            wait this long before answering a frame\n"
           "  --old-bridge              acknowledge no frame (a bridge before 5.9; reports BV5.8\n"
           "                            unless --master-version says otherwise)\n"
           "  --slave-reply K:WHAT      answer frame K (from 0) with WHAT: ack, error=XX (error byte),\n"
           "                            fail (F00 2A 09), timeout (I2C_TIME_OUT), none, success\n"
           "                            (S00 00 00)\n";
}
