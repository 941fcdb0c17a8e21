/*
 * Escapes received text for the HTML log view.
 */
#include "state/LogMarkup.h"

std::string HtmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PlainLogText(const std::string& text)
{
    // Only < and & trigger escaping, so "x>y" comes back unchanged.
    if (text.find_first_of("<&") == std::string::npos)
        return text;
    std::string html = "<span>";
    for (const char c : text)
        html += c == '\n' ? std::string("<br />") : HtmlEscaped(std::string(1, c));
    return html + "</span>";
}
