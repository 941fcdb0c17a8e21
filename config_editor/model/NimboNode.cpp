/*
 * Supplies the tree-wide helpers that nodes use while reading: the text of an mxml node, its path
 * below the configuration root, log lines, and tests for comment and blank text.
 */
#include "config_editor/model/NimboNode.h"

#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/ValidationLog.h"

#include <boost/regex.hpp>
#include <vector>

namespace morvel_gui {

NimboNode::~NimboNode() = default;

// Default behaviour: a node without widgets shows nothing.
void NimboNode::Show(Form*) {}

std::string NodeText(mxml_node_t* node)
{
    if (!node)
        return std::string();
    switch (mxmlGetType(node)) {
    case MXML_ELEMENT: {
        const char* name = mxmlGetElement(node);
        return name ? name : "";
    }
    case MXML_OPAQUE: {
        const char* text = mxmlGetOpaque(node);
        return text ? text : "";
    }
    default:
        return std::string();
    }
}

std::string NimboNode::ElementPath(mxml_node_t* node)
{
    if (!node)
        return std::string();
    // Names from the node up, joined once: every node read asks for its path.
    std::vector<std::string> names;
    names.push_back(NodeText(node));
    size_t length = names.back().size();
    for (mxml_node_t* parent = mxmlGetParent(node); parent; parent = mxmlGetParent(parent)) {
        std::string parentName = NodeText(parent);
        // The walk stops below the configuration root, so paths never include it. Example: value
        // inside option inside offset gives offset\option\value.
        if (parentName == "system_environment_configuration")
            break;
        length += parentName.size() + PathSeparator().size();
        names.push_back(std::move(parentName));
    }
    std::string path;
    // length was summed during the walk, so the path is built with a single allocation.
    path.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // A separator goes before every name but the first; the second test still adds a separator
        // when the first name is empty.
        if (!path.empty() || it != names.rbegin())
            path += PathSeparator();
        path += *it;
    }
    return path;
}

void NimboNode::LogMessage(int kind, const std::string& text, int count)
{
    // The count is written as decimal text for WriteLogLine.
    WriteLogLine(kind, text, std::to_string(count));
}

bool IsCommentName(const std::string& name)
{
    // Compiled once on the first call and reused afterwards.
    static const boost::regex comment("^!--.*--$");
    return boost::regex_match(name, comment);
}

bool IsBlankText(const std::string& text)
{
    for (char c : text) {
        // The space and every control character below it count as blank.
        if (static_cast<signed char>(c) >= 33)
            return false;
    }
    return true;
}

} // namespace morvel_gui
