#include "images/SlaveImages.h"

#include <boost/regex.hpp>

namespace morvel_gui {

namespace {

const boost::regex& PlainHeader()
{
    static const boost::regex pattern("! VERSION ([A-Z0-9]{2})[^_]*");
    return pattern;
}

const boost::regex& PageLine()
{
    static const boost::regex pattern("^\\$([A-Z0-9]{286})");
    return pattern;
}

// Pages whose code names a long write end in 'l', all others in 's'.
char Suffix(const std::string& code)
{
    if (code == "01" || code == "E1")
        return 'l';
    switch (code[1]) {
    case '6':
    case '7':
    case 'D':
    case 'A':
        return 'l';
    default:
        return 's';
    }
}

} // namespace

SlaveImages::SlaveImages()
{
    // A page line, '$' and its 286 characters, is the longest. A line a little longer is named
    // by the frame builders as a malformed page; one far beyond any page is no image at all.
    maxLineLength = 1024;
}

bool SlaveImages::IsImageEnd(const char* line)
{
    static const boost::regex blank("\\s+");
    return boost::regex_match(line, blank);
}

bool SlaveImages::BuildFrames(std::vector<std::string>& frames)
{
    static const boost::regex upgradeHeader("! VERSION ([A-Z0-9]{2})_to_([A-Z0-9]{2})");
    static const boost::regex firstPage("^\\$([A-Z0-9]{2})[A-Z0-9]{284}");
    static const boost::regex delay("!delay");

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        boost::smatch match;
        if (i == 0) {
            if (boost::regex_match(line, match, PlainHeader())) {
                version = match[1];
            } else if (boost::regex_match(line, match, upgradeHeader)) {
                version = match[1];
                targetVersion = match[2];
                IsUpgradeImage = true;
            } else if (boost::regex_match(line, match, firstPage)) {
                // No header: the first page's code names the chip.
                if (match[1] == "03")
                    version = "47";
                else if (match[1] == "05")
                    version = "48";
            }
        }
        if (boost::regex_match(line, match, PageLine())) {
            const std::string page = match[1];
            frames.push_back("w" + page + Suffix(page.substr(0, 2)));
        } else if (boost::regex_search(line, delay)) {
            frames.emplace_back();
        } else if (boost::regex_search(line, PlainHeader())) {
            SecondVersionFrame = static_cast<int>(frames.size());
        } else if (!line.empty() && line[0] == '$' && malformedLine == 0) {
            malformedLine = static_cast<int>(i) + 1;
        }
    }
    return malformedLine == 0;
}

bool SlaveImages::BuildFramesFast(std::vector<std::string>& frames)
{
    return BuildFrames(frames);
}

} // namespace morvel_gui
