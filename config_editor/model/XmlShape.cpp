/*
 * Checks raw document bytes against the limits in XmlShape.h in one forward pass, before any
 * parser sees them. The scanner jumps from one '<' to the next and skips comments, CDATA sections,
 * declarations and processing instructions whole. End tags lower the nesting count and start tags
 * raise it, and only start tags are examined for attributes. The first limit broken stops the scan
 * with a message naming that limit and its line. Reaching the end of the bytes returns an empty
 * string.
 */
#include "config_editor/model/XmlShape.h"

#include <algorithm>
#include <cstring>

namespace morvel_gui {

namespace {

// Position after the first occurrence of end at or after from, or size when there is none.
int Skip(const QByteArray& bytes, int from, const char* end)
{
    // A terminator that never comes returns size, so an unclosed comment or CDATA section ends the
    // scan rather than being read as markup.
    const int at = bytes.indexOf(end, from);
    return at < 0 ? bytes.size() : at + static_cast<int>(std::strlen(end));
}

// The length check comes first so memcmp never reads past the end: "<!--" at i == size - 2 is
// simply false.
bool At(const QByteArray& bytes, int i, const char* text)
{
    const size_t length = std::strlen(text);
    return size_t(bytes.size() - i) >= length && std::memcmp(bytes.constData() + i, text, length) == 0;
}

class Scanner
{
public:
    explicit Scanner(const QByteArray& bytes) : bytes_(bytes) {}

    std::string Run()
    {
        const int size = bytes_.size();
        int i = 0;
        while (i < size) {
            const int next = bytes_.indexOf('<', i);
            if (next < 0)
                break;
            i = next;
            if (At(bytes_, i, "<!--"))
                i = Skip(bytes_, i + 4, "-->");
            else if (At(bytes_, i, "<![CDATA["))
                i = Skip(bytes_, i + 9, "]]>");
            else if (At(bytes_, i, "<?") || At(bytes_, i, "<!"))
                i = Skip(bytes_, i + 2, ">");
            else if (At(bytes_, i, "</")) {
                // depth_ never drops below zero, so stray end tags cannot bank depth for later
                // start tags.
                if (depth_ > 0)
                    --depth_;
                i = Skip(bytes_, i + 2, ">");
            } else if (!StartTag(&i))
                return error_;
        }
        return std::string();
    }

private:
    // Counts the attributes of the start tag at *i and measures their values.
    bool StartTag(int* i)
    {
        const int size = bytes_.size();
        const int start = *i;
        char quote = 0;
        int valueStart = 0;
        int attributes = 0;
        for (int k = start + 1; k < size; ++k) {
            const char t = bytes_[k];
            if (quote) {
                if (t == quote) {
                    quote = 0;
                    // k is the closing quote, so k - valueStart is the value's length. With a
                    // quote at 10 and the close at 4107, the value has 4096 bytes and passes; one
                    // byte more fails.
                    if (k - valueStart > MaxXmlAttributeBytes)
                        return Fail("An attribute value is too long", k);
                }
                continue;
            }
            if (t == '"' || t == '\'') {
                quote = t;
                valueStart = k + 1;
            } else if (t == '=') {
                // Each '=' outside quotes counts one attribute, so the 65th fails.
                if (++attributes > MaxXmlAttributes)
                    return Fail("An element has too many attributes", k);
            } else if (t == '>') {
                *i = k + 1;
                // A '/' just before '>' marks an empty element, which adds no depth; the 257th
                // open level fails.
                if (bytes_[k - 1] != '/' && ++depth_ > MaxXmlDepth)
                    return Fail("Elements are nested too deeply", k);
                return true;
            }
        }
        *i = size;
        // A tag cut off by the end of the bytes is left for the parser to reject, but an open
        // quote's value is still measured to the end.
        if (quote && size - valueStart > MaxXmlAttributeBytes)
            return Fail("An attribute value is too long", size);
        return true;
    }

    bool Fail(const char* what, int at)
    {
        // Line numbers count the newlines before the offending byte, starting from 1.
        const long line = 1 + std::count(bytes_.constData(), bytes_.constData() + at, '\n');
        error_ = std::string(what) + " on line " + std::to_string(line) + ".";
        return false;
    }

    // Only a reference is held, so the scanner must not outlive the array; XmlShapeError uses it
    // only as a temporary.
    const QByteArray& bytes_;
    int depth_ = 0;
    std::string error_;
};

} // namespace

std::string XmlShapeError(const QByteArray& bytes)
{
    return Scanner(bytes).Run();
}

} // namespace morvel_gui
