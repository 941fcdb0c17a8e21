/*
 * Keeps elements the schema does not know. Read walks one element's children recursively: text
 * becomes ValueNode, comment-named elements become CommentNode, and other elements become
 * CommonNode. Write recreates them in the same order under a new element.
 */
#include "config_editor/model/CommonNode.h"

#include "config_editor/model/ContentNode.h"

namespace morvel_gui {

// Stops at the first child of an unknown type or the first child whose Read fails.
bool CommonNode::Read(mxml_node_t* element, Form* form)
{
    name_ = NodeText(element);
    for (mxml_node_t* child = mxmlGetFirstChild(element); child; child = mxmlGetNextSibling(child)) {
        NodePtr node;
        switch (mxmlGetType(child)) {
        case MXML_OPAQUE:
            node.reset(new ValueNode());
            break;
        case MXML_ELEMENT:
            if (IsCommentName(NodeText(child)))
                node.reset(new CommentNode());
            else
                node.reset(new CommonNode());
            break;
        default:
            LogMessage(6, "CommonNode:MXML_UNKNOW_TYPE Detected.");
            return false;
        }
        const bool ok = node->Read(child, form);
        // The child is kept even when its Read failed, before the failure is returned.
        children_.push_back(node);
        if (!ok)
            return false;
    }
    return true;
}

void CommonNode::Write(mxml_node_t* parent)
{
    mxml_node_t* element = mxmlNewElement(parent, name_.c_str());
    for (const NodePtr& child : children_)
        child->Write(element);
}

NodePtr CommonNode::Clone()
{
    return NodePtr(new CommonNode(*this));
}

// Keeps only the element's text as its name; it has no children.
bool CommentNode::Read(mxml_node_t* element, Form*)
{
    name_ = NodeText(element);
    return true;
}

void CommentNode::Write(mxml_node_t* parent)
{
    mxmlNewElement(parent, name_.c_str());
}

} // namespace morvel_gui
