#include "images/MasterImages.h"

#include "state/TextHelpers.h"

#include <boost/regex.hpp>

namespace morvel_gui {

namespace {

int HexByte(const std::string& text, size_t at)
{
    return HexToInt(text.substr(at, 2));
}

// Puts bytes into pages of 128; a page is handed over only when the next byte arrives.
class PageWriter
{
public:
    explicit PageWriter(std::vector<std::vector<unsigned char>>& pages) : pages_(pages) {}

    void Put(unsigned char byte)
    {
        if (page_.size() == MasterImages::kPageSize) {
            pages_.push_back(page_);
            page_.clear();
        }
        page_.push_back(byte);
    }

    // Pads the open page and adds blank pages until there are pageCount; false when the data
    // needs more.
    bool Finish(int pageCount)
    {
        const int free = pageCount - static_cast<int>(pages_.size()) - 1;
        if (free < 0)
            return false;
        page_.resize(MasterImages::kPageSize, MasterImages::kFill);
        pages_.push_back(page_);
        pages_.insert(pages_.end(), free,
                      std::vector<unsigned char>(MasterImages::kPageSize, MasterImages::kFill));
        return true;
    }

private:
    std::vector<std::vector<unsigned char>>& pages_;
    std::vector<unsigned char> page_;
};

} // namespace

MasterImages::MasterImages(int pageCount) : pageCount(pageCount)
{
    // ':', count, address, type, 255 data bytes and the checksum.
    maxLineLength = 1 + 2 + 4 + 2 + 2 * 255 + 2;
    // 112 pages in records of a single byte take about 200 KB.
    maxFileBytes = 4 * 1024 * 1024;
}

bool MasterImages::IsImageEnd(const char* line)
{
    static const boost::regex end("^:[0-9a-fA-F]{6}01.+");
    return boost::regex_match(line, end);
}

bool MasterImages::ParseIntelHex(std::vector<std::vector<unsigned char>>& pages)
{
    static const boost::regex record(
        "^:([0-9A-Fa-f]{2})([0-9A-Fa-f]{4})00(([0-9A-Fa-f]{2})+)([0-9A-Fa-f]{2})$");
    const long capacity = static_cast<long>(pageCount) * kPageSize;

    PageWriter writer(pages);
    long expected = 0;
    bool sound = pageCount > 0;
    for (size_t i = 0; sound && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        boost::smatch match;
        if (!boost::regex_match(line, match, record)) {
            sound = false;
            break;
        }
        const int count = HexByte(match[1], 0);
        const long address = HexToInt(match[2]);
        const std::string data = match[3];
        // A checksum makes the sum of all the record's bytes zero.
        int sum = 0;
        for (size_t at = 1; at + 1 < line.size(); at += 2)
            sum += HexByte(line, at);
        const bool consistent = (sum & 0xFF) == 0 && count * 2 == static_cast<int>(data.size());
        if (!consistent || address < expected || address + count > capacity) {
            sound = false;
            break;
        }
        for (; expected < address; ++expected)
            writer.Put(kFill);
        for (size_t at = 0; at < data.size(); at += 2)
            writer.Put(static_cast<unsigned char>(HexByte(data, at)));
        expected += count;
    }
    if (sound && !lines.empty() && writer.Finish(pageCount))
        return true;
    pages.clear();
    return false;
}

} // namespace morvel_gui
