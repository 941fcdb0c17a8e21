#include "images/EepromDefines.h"

#include "images/ConfSettings.h"
#include "platform/UserFile.h"

#include <QFile>
#include <boost/regex.hpp>
#include <locale>
#include <stdexcept>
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

void ForEachEepromDefine(std::istream& source, const EepromDefineSink& take)
{
    std::string line;
    EepromDefine define;
    while (std::getline(source, line)) {
        if (MatchEepromDefine(line, &define))
            take(define);
    }
}

bool ReadEepromSource(const EepromDefineSink& take)
{
    const QString folder = ConfValue(conf_keys::kMorvelEnvironment);
    // With no folder set the path would name a file at the file-system root.
    if (folder.isEmpty())
        return false;
    // A FIFO or a device in the tool chain's place would hold the window for good, and a huge
    // file fill memory: the source is read as a user file of its kind.
    platform::UserFile source;
    // The path is opened under the user's locale, then the program goes on in "C".
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // the user's locale is not installed: stay with "C"
    }
    const platform::UserFile::Status opened =
        source.Open(folder + QLatin1String("/MORVEL_eeprom.c"), kMaxEepromSourceBytes);
    std::locale::global(std::locale::classic());
    if (opened != platform::UserFile::Status::Ok)
        return false;
    std::string line;
    EepromDefine define;
    while (source.ReadLine(line, size_t(kMaxEepromSourceBytes))) {
        if (MatchEepromDefine(line, &define))
            take(define);
    }
    // A file that grew past its limit while read is refused as a whole.
    return source.status() == platform::UserFile::Status::Ok;
}

} // namespace morvel_gui
