// The line splitters of the receive paths: the console's receive buffer (both keep modes),
// the downloader's reply splitter and its bounded line buffer. The input is cut into reads
// whose sizes come from the input's own bytes.
#include "FuzzTarget.h"

#include "ReplyLineBuffer.h"
#include "VexSplitLines.h"
#include "state/ReceiveBuffer.h"
#include "state/TextHelpers.h"

#include <algorithm>
#include <cstring>

NIMBO_FUZZ_TARGET(Lines)
{
    if (size < 1)
        return 0;
    const size_t step = size_t(data[0]) * 37 + 1;
    ReceiveBuffer printable;
    ReceiveBuffer everything(ReceiveBuffer::Keep::Everything);
    morvel_gui::ReplyLineBuffer replies;
    std::vector<std::string> lines;
    for (size_t at = 1; at < size; at += step) {
        const size_t n = std::min(step, size - at);
        const char* bytes = reinterpret_cast<const char*>(data + at);
        printable.Take(bytes, qint64(n), lines);
        everything.Take(bytes, qint64(n), lines);
        lines.clear();
        const int room = replies.MakeRoom();
        replies.Append(bytes, std::min(room, int(n)), lines);
        lines.clear();
    }

    // The plain splitters on one buffer of the whole input.
    const int bounded = int(std::min<size_t>(size, 1 << 16));
    std::vector<char> buffer(data, data + bounded);
    int count = bounded;
    SplitLines(buffer.data(), count, lines);
    buffer.assign(data, data + bounded);
    count = bounded;
    morvel_gui::SplitLines(buffer.data(), count, lines);
    buffer.assign(data, data + bounded);
    count = bounded;
    SplitLinesAt(buffer.data(), count, lines, "\r\n");

    // The number readers on each line.
    for (const std::string& line : fuzz::Lines(data, size)) {
        ToInt(line);
        HexToInt(line);
    }
    return 0;
}
