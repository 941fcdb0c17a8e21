#pragma once

#include <QStringList>

#include <string>

namespace morvel_gui {

// What the controller's bootloader (through the bridge) answered in one line.
struct SlaveReply
{
    enum class Kind {
        None,
        BootloaderInfo, // "Bootloader information: " and four bytes
        Acknowledge,    // one frame taken, or refused with error bits
        Success,        // "S" and three bytes
        Failure,        // "F" and three bytes: line number and error mask
        ExtraFlags,     // two bytes at the end of the line
        I2cLost,        // the bridge lost the controller on the bus
    };

    Kind kind = Kind::None;
    std::string matched; // the part of the line that was recognised
    std::string bytes;   // BootloaderInfo: the four bytes with their separators
    std::string version; // BootloaderInfo: the fourth byte
    std::string errorId; // Acknowledge: the error byte as received
    int error = 0;       // Acknowledge: the error byte; Failure: the error mask
    int line = 0;        // Failure: the number of the failing line
};

// How a dialog reads the replies. The tuning download takes an acknowledgement only at the start
// of a line and tries it first, and it knows no extra-flags answer.
enum class ReplyReading { Downloader, TuningDownload };

// Recognises a reply line; the first kind found anywhere in the line wins, in the order above
// (the acknowledgement first when reading for the tuning download).
SlaveReply ParseSlaveReply(const std::string& line, ReplyReading reading = ReplyReading::Downloader);

// The log lines for the error bits of an acknowledgement.
QStringList AcknowledgeErrorTexts(int error);
// The log lines for the mask of a failure reply.
QStringList FailureMaskTexts(int mask);

} // namespace morvel_gui
