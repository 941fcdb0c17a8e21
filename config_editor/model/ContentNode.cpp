/*
 * Reads and writes the two nodes that hold text: a leaf element with at most one text child, and
 * bare text placed inside its parent. Clone copies the whole node, so the copy keeps its name and
 * value.
 */
#include "config_editor/model/ContentNode.h"

namespace morvel_gui {

SingleNode::SingleNode(const char* name, const char* value)
{
    name_ = name ? name : "";
    value_ = value ? value : "";
}

bool SingleNode::Read(mxml_node_t* element, Form*)
{
    name_ = NodeText(element);
    mxml_node_t* child = mxmlGetFirstChild(element);
    // An element with no children is still accepted, and its value stays as it was.
    if (!child) {
        LogMessage(8, ElementPath(element) + " is empty");
        return true;
    }
    // Only a single opaque child counts as the value. More children, or a child element, fail the
    // read and log the element's path.
    if (!mxmlGetNextSibling(child) && mxmlGetType(child) == MXML_OPAQUE) {
        value_ = NodeText(child);
        return true;
    }
    LogMessage(3, ElementPath(element));
    return false;
}

void SingleNode::Write(mxml_node_t* parent)
{
    mxml_node_t* element = mxmlNewElement(parent, name_.c_str());
    if (!value_.empty())
        mxmlNewOpaque(element, value_.c_str());
}

NodePtr SingleNode::Clone()
{
    return NodePtr(new SingleNode(*this));
}

ValueNode::ValueNode()
{
    inline_ = 1;
}

bool ValueNode::Read(mxml_node_t* element, Form*)
{
    value_ = NodeText(element);
    return true;
}

void ValueNode::Write(mxml_node_t* parent)
{
    mxmlNewOpaque(parent, value_.c_str());
}

NodePtr ValueNode::Clone()
{
    return NodePtr(new ValueNode(*this));
}

} // namespace morvel_gui
