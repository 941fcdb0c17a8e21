#include "images/EepromDefines.h"

#include <boost/regex.hpp>
#include <vector>

namespace morvel_gui {

namespace {
struct DefinePattern
{
    boost::regex pattern;
    int kind;
};

const std::vector<DefinePattern>& DefinePatterns()
{
    // A decimal value must end at a blank or the line end, or "0x12" would read as the decimal 0.
    static const std::vector<DefinePattern> patterns = {
        {boost::regex("\\s+#define\\s+(EEP_([A-Z]+)_?\\S*)\\s+(\\d+)(?:\\s.*)?"), EepromDefine::Decimal},
        {boost::regex("\\s+#define\\s+(EEP_([A-Z]+)_?\\S*)\\s+(0x[\\s0-9a-fA-F]+)\\s*.*"),
         EepromDefine::Hexadecimal},
        {boost::regex("\\s+#define\\s+(EEP_([A-Z]+)_?\\S*)\\s+(\\w+DISTO\\w*)\\s*.*"),
         EepromDefine::Distortion},
        {boost::regex("\\s+#define\\s+(EEP_([A-Z]+)_?\\S*)\\s+(\\S+)\\s*.*"), EepromDefine::OtherToken},
    };
    return patterns;
}

std::string TrimRight(std::string text)
{
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.pop_back();
    return text;
}
} // namespace

bool MatchEepromDefine(const std::string& line, EepromDefine* define)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    for (const DefinePattern& candidate : DefinePatterns()) {
        boost::smatch match;
        if (!boost::regex_match(text, match, candidate.pattern))
            continue;
        define->name = match[1];
        define->word = match[2];
        define->value = TrimRight(match[3]);
        define->kind = candidate.kind;
        return true;
    }
    return false;
}

} // namespace morvel_gui
