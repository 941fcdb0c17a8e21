#include "DownloadBatches.h"

#include <algorithm>

namespace morvel_gui {

char RecordType(const std::string& line)
{
    return line.size() < 2 ? '\0' : line[1];
}

bool IsRecordLine(const std::string& line)
{
    return line.size() >= 2 && line[0] == 'S' && line[1] >= '0' && line[1] <= '9';
}

bool HasRecordLine(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), IsRecordLine);
}

bool TakeBatch(const std::vector<std::string>& image, unsigned& next, std::vector<std::string>& batch)
{
    if (next >= image.size())
        return false;
    const char type = RecordType(image[next]);
    if (type == '0' || type == '7') {
        batch.push_back(image[next++]);
        return true;
    }
    for (int i = 0; i < kMaxBatch; ++i) {
        if (next >= image.size() || RecordType(image[next]) == '7')
            break;
        batch.push_back(image[next++]);
    }
    return true;
}

} // namespace morvel_gui
