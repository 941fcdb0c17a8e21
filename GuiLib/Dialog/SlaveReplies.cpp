/*
 * Turns one bootloader reply line into a SlaveReply, and turns error bits into the red log texts
 * the dialogs show. Each kind has a regular expression built once. The patterns are tried in a
 * fixed order, and the first one found anywhere in the line decides the kind and which captures
 * fill the reply's fields.
 */
#include "Dialog/SlaveReplies.h"

#include "state/TextHelpers.h"

#include <boost/regex.hpp>

namespace morvel_gui {

namespace {

struct BitText
{
    int bit;
    const char* text;
};

const BitText kAcknowledgeBits[] = {
    {0x01, "<FONT COLOR=red>APP FW CRC error</FONT>"},
    {0x02, "<FONT COLOR=red>I2C packet CRC error!</FONT>"},
    {0x08, "<FONT COLOR=red>Flash write APP page error!</FONT>"},
    {0x20, "<FONT COLOR=red>Flash write EEPRom page error!</FONT>"},
    {0x40, "<FONT COLOR=red>I2C unknow frame length!</FONT>"},
    {0x80, "<FONT COLOR=red>Mrv descryption error!</FONT>"},
};

// The controller's own texts, the unclosed FONT included.
const BitText kFailureBits[] = {
    {0x01, "<FONT COLOR=red>Time out error!</FONT>"},
    {0x02, "<FONT COLOR=red>I2C packet CRC error!</FONT>"},
    {0x04, "<FONT COLOR=red>APP lock flag error!"},
    {0x08, "<FONT COLOR=red>Flash programmation hardware error!</FONT>"},
    {0x10, "<FONT COLOR=red>Flash programmation CRC error!</FONT>"},
    {0x20, "<FONT COLOR=red>Flash eeprom hardware error!</FONT>"},
};

// Returns one text per table entry whose bit is set, in table order. Set bits with no entry are
// ignored, and 0 gives an empty list. For example, 0x05 in the acknowledge table gives only the
// 0x01 text.
template <size_t N> QStringList TextsOf(const BitText (&table)[N], int bits)
{
    QStringList texts;
    for (const BitText& entry : table)
        if (bits & entry.bit)
            texts << QString::fromLatin1(entry.text);
    return texts;
}

} // namespace

SlaveReply ParseSlaveReply(const std::string& line, ReplyReading reading)
{
    static const boost::regex info("Bootloader information: (([0-9A-F]{2}\\s){3}([0-9A-F]{2})\\s)");
    static const boost::regex acknowledge("[0-9A-F]{2}\\s[0-9A-F]{2}\\s([0-9A-F]{2})\\s([0-9A-F]{2})\\s");
    static const boost::regex lineStartAcknowledge(
        "^[0-9A-F]{2}\\s[0-9A-F]{2}\\s([0-9A-F]{2})\\s([0-9A-F]{2})\\s");
    static const boost::regex success("S[0-9A-F]{2}\\s[0-9A-F]{2}\\s[0-9A-F]{2}");
    static const boost::regex failure("F([0-9A-F]{2})\\s([0-9A-F]{2})\\s([0-9A-F]{2})");
    static const boost::regex extra("[0-9A-F]{2}\\s[0-9A-F]{2}\\s$");
    static const boost::regex lost("(I2C_TIME_OUT)|(I2C_MTX_NACK_ADDRESS)|(I2C_MRX_NACK_ADDRESS)");

    const bool tuning = reading == ReplyReading::TuningDownload;
    SlaveReply reply;
    boost::smatch m;
    // m is overwritten only by a successful search, and || stops at the first hit, so m holds the
    // winning pattern's match.
    const auto found = [&](const boost::regex& pattern, SlaveReply::Kind kind) {
        if (!boost::regex_search(line, m, pattern))
            return false;
        reply.kind = kind;
        return true;
    };
    using Kind = SlaveReply::Kind;
    // The order matters: a line with four spaced bytes ends in a pattern that extra would also
    // find, but the acknowledgement is tried first. The tuning reading never yields ExtraFlags.
    const bool known = (tuning && found(lineStartAcknowledge, Kind::Acknowledge)) ||
                       found(info, Kind::BootloaderInfo) ||
                       (!tuning && found(acknowledge, Kind::Acknowledge)) || found(success, Kind::Success) ||
                       found(failure, Kind::Failure) || (!tuning && found(extra, Kind::ExtraFlags)) ||
                       found(lost, Kind::I2cLost);
    // An unrecognised line returns kind None with every other field at its default.
    if (!known)
        return reply;
    reply.matched = m[0];
    if (reply.kind == Kind::BootloaderInfo) {
        // Capture 1 is the four bytes with their separators. Capture 3 is only the fourth byte,
        // because capture 2 holds the last of the first three.
        reply.bytes = m[1];
        reply.version = m[3];
    } else if (reply.kind == Kind::Acknowledge) {
        // The error is the third of the four bytes. For example, "AA BB 05 00 " gives errorId "05"
        // and error HexToInt("05").
        reply.errorId = m[1];
        reply.error = HexToInt(m[1]);
    } else if (reply.kind == Kind::Failure) {
        // The first two bytes form one four-digit hex string and the third is the mask. For
        // example, "F01 2C 10" gives HexToInt("012C") and HexToInt("10").
        reply.line = HexToInt(m[1].str() + m[2].str());
        reply.error = HexToInt(m[3]);
    }
    return reply;
}

QStringList AcknowledgeErrorTexts(int error)
{
    return TextsOf(kAcknowledgeBits, error);
}

QStringList FailureMaskTexts(int mask)
{
    return TextsOf(kFailureBits, mask);
}

} // namespace morvel_gui
