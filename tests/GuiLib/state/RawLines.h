#pragma once

#include <string>

namespace raw_lines {

// A report line: the prefix and count integers first, first + 1, ..., each followed by a
// comma when trailingComma, else separated by commas.
inline std::string Line(const std::string& prefix, int count, int first = 1, bool trailingComma = false)
{
    std::string out = prefix;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !trailingComma)
            out += ',';
        out += std::to_string(first + i);
        if (trailingComma)
            out += ',';
    }
    return out;
}

} // namespace raw_lines
