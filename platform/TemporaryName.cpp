/*
 * Builds a hidden temporary name from a file name: the name is shortened to fit a byte limit
 * without splitting a UTF-8 character, then given six random letters or digits.
 */
#include "platform/TemporaryName.h"

#include <QRandomGenerator>

#include <algorithm>
#include <climits>

namespace platform {

std::string TemporaryName(const std::string& name, long nameMax)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (nameMax <= 0 || nameMax > NAME_MAX)
        nameMax = NAME_MAX;
    // "." before, "." and six letters after.
    const size_t room = nameMax > 8 ? size_t(nameMax) - 8 : 0;
    size_t keep = std::min(name.size(), room);
    // Steps back over UTF-8 continuation bytes: for "aé" (bytes a, C3, A9) with room 2, name[2] is
    // a continuation byte, so keep drops to 1 and the name part is just "a".
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    std::string temp = "." + name.substr(0, keep) + ".";
    for (int i = 0; i < 6; ++i)
        temp += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return temp;
}

} // namespace platform
