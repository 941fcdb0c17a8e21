/*
 * Reads, checks and writes an element holding non-blank text plus at most one embedded element
 * before or after it. Read records the kind of the first and second child item in firstKind_ and
 * secondKind_, and Write emits the text and the embedded element in that recorded order.
 * SetCoefficient and ClearCoefficient change those kinds, and so change what Write emits.
 */
#include "config_editor/model/PatternNode.h"

#include "config_editor/model/PathRegistry.h"

namespace morvel_gui {

CompositeNode::CompositeNode(const char* embeddedName)
    : embedded_(new SingleNode()), embeddedName_(embeddedName ? embeddedName : "")
{
}

// Leaves *cursor on the item it read, so the caller steps past it with mxmlGetNextSibling; only
// blank text is skipped here.
bool CompositeNode::ReadItem(mxml_node_t** cursor, int* kind)
{
    for (;;) {
        mxml_node_t* node = *cursor;
        if (!node)
            return false;
        switch (mxmlGetType(node)) {
        case MXML_OPAQUE: {
            const std::string text = NodeText(node);
            if (!IsBlankText(text)) {
                value_ = text;
                *kind = TextItem;
                return true;
            }
            *cursor = mxmlGetNextSibling(node);
            break;
        }
        case MXML_ELEMENT:
            *kind = ElementItem;
            if (!embedded_->Read(node, nullptr))
                return false;
            // The embedded node is filed under the element's path, so path lookups reach it.
            FileNode(ContentRegistry(), ElementPath(node), embedded_);
            return true;
        default:
            return false;
        }
    }
}

PatternNode::PatternNode() : CompositeNode("coefficient") {}

bool PatternNode::Read(mxml_node_t* element, Form*)
{
    name_ = NodeText(element);
    mxml_node_t* cursor = mxmlGetFirstChild(element);
    if (cursor && ReadItem(&cursor, &firstKind_)) {
        cursor = mxmlGetNextSibling(cursor);
        // The accepted shapes are text alone, text then element, and element then text. An element
        // alone, or two items of one kind, fail. Items after the second are not looked at.
        if (!cursor) {
            if (firstKind_ == TextItem)
                return true;
        } else if (ReadItem(&cursor, &secondKind_) && firstKind_ != secondKind_) {
            return true;
        }
    }
    LogMessage(3, ElementPath(element));
    return false;
}

bool PatternNode::Check()
{
    if (firstKind_ != ElementItem && secondKind_ != ElementItem)
        return true;
    if (embedded_->Name() == embeddedName_)
        return true;
    LogMessage(1,
               name_ + PathSeparator() + embeddedName_ + " (found " + name_ + PathSeparator() +
                   embedded_->Name() + ")",
               1);
    return false;
}

void PatternNode::Write(mxml_node_t* parent)
{
    if (firstKind_ == TextItem) {
        mxml_node_t* element = mxmlNewElement(parent, name_.c_str());
        mxmlNewOpaque(element, value_.c_str());
        if (secondKind_ == ElementItem)
            embedded_->Write(element);
    } else if (firstKind_ == ElementItem) {
        mxml_node_t* element = mxmlNewElement(parent, name_.c_str());
        embedded_->Write(element);
        mxmlNewOpaque(element, value_.c_str());
    }
}

NodePtr PatternNode::Clone()
{
    // The defaulted copy would share embedded_ with the original, so the copy gets its own empty
    // node instead.
    boost::shared_ptr<PatternNode> copy(new PatternNode(*this));
    copy->embedded_.reset(new SingleNode());
    return copy;
}

void PatternNode::SetCoefficient(const char* text)
{
    if (firstKind_ == ElementItem || secondKind_ == ElementItem) {
        embedded_->SetValue(text ? text : "");
        return;
    }
    secondKind_ = ElementItem;
    embedded_.reset(new SingleNode(embeddedName_.c_str(), text));
}

void PatternNode::ClearCoefficient()
{
    firstKind_ = TextItem;
    secondKind_ = NoItem;
}

} // namespace morvel_gui
