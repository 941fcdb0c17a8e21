#include "config_editor/model/NimboNode.h"

#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/ValidationLog.h"

#include <boost/regex.hpp>

namespace morvel_gui {

NimboNode::~NimboNode() = default;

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
    std::string path = NodeText(node);
    for (mxml_node_t* parent = mxmlGetParent(node); parent; parent = mxmlGetParent(parent)) {
        const std::string parentName = NodeText(parent);
        if (parentName == "system_environment_configuration")
            break;
        path = parentName + PathSeparator() + path;
    }
    return path;
}

void NimboNode::LogMessage(int kind, const std::string& text, int count)
{
    WriteLogLine(kind, text, std::to_string(count));
}

bool IsCommentName(const std::string& name)
{
    static const boost::regex comment("^!--.*--$");
    return boost::regex_match(name, comment);
}

bool IsBlankText(const std::string& text)
{
    for (char c : text) {
        if (static_cast<signed char>(c) >= 33)
            return false;
    }
    return true;
}

} // namespace morvel_gui
