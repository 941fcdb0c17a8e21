/*
 * Parses a container element's children against a schema of expected names, cloning a prototype
 * node for each match, filing it by path in the content or container registry and showing it on
 * the form. Unknown elements and stray text are kept so that saving writes them back. After all
 * children are read, the per-name counts gathered in the schema are checked against the expected
 * counts. Write rebuilds the element under a parent, inserting newline and indent text nodes
 * according to tree depth.
 */
#include "config_editor/model/MultipleNode.h"

#include "config_editor/model/CommonNode.h"
#include "config_editor/model/ContentNode.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/ValidationLog.h"

namespace morvel_gui {

namespace {
// One indent step; Write repeats it once per level.
const char* const Indent = "  ";
}

int Depth(mxml_node_t* node)
{
    int depth = 0;
    for (mxml_node_t* parent = node ? mxmlGetParent(node) : nullptr; parent; parent = mxmlGetParent(parent))
        ++depth;
    return depth;
}

MultipleNode::MultipleNode(const char* name)
{
    // A null name leaves the node with an empty name.
    name_ = name ? name : "";
}

MultipleNode::MultipleNode(Schema schema) : schema_(std::move(schema)) {}

void MultipleNode::AddEntry(const std::string& name, int severity, int expected, const NodePtr& prototype)
{
    schema_.insert(std::make_pair(name, NodeAttribute(severity, expected, 0, prototype)));
}

bool MultipleNode::Read(mxml_node_t* element, Form* form)
{
    source_ = element;
    // The name is taken from the element itself and replaces any name set at construction.
    name_ = NodeText(element);
    for (mxml_node_t* child = mxmlGetFirstChild(element); child; child = mxmlGetNextSibling(child)) {
        // One failing child aborts the whole read; children already read stay in children_.
        if (!ReadChild(element, child, form))
            return false;
    }
    if (children_.empty())
        LogMessage(4, ElementPath(element));
    return CheckCounts(element);
}

bool MultipleNode::ReadChild(mxml_node_t* element, mxml_node_t* child, Form* form)
{
    const mxml_type_t type = mxmlGetType(child);
    // Comments and other node kinds are logged as kind 6 and skipped without failing the read.
    if (type != MXML_ELEMENT && type != MXML_OPAQUE) {
        LogMessage(6, "Multiple:MXML_UNKNOW_TYPE Detected.");
        return true;
    }
    const std::string text = NodeText(child);
    // Whitespace between elements arrives as text nodes; these are dropped so Write can lay out
    // its own indentation.
    if (text.empty() || IsBlankText(text))
        return true;

    const auto entry = schema_.find(text);
    if (entry != schema_.end()) {
        // Counts every occurrence of the name for CheckCounts.
        ++entry->second.found;
        // Each occurrence gets its own copy of the prototype, so the prototype itself is never
        // read into.
        NodePtr node = entry->second.prototype->Clone();
        if (!node->Read(child, form) || !node->Check())
            return false;
        children_.push_back(node);
        // The node is filed only after a successful read and check, under the child's own path, so
        // GetValueByPath and GetNodeByPath can find it.
        FileNode(node->IsContent() ? ContentRegistry() : ContainerRegistry(), ElementPath(child), node);
        // Shown during the read, so the form fills as the document loads.
        node->Show(form);
        return true;
    }

    if (type == MXML_ELEMENT) {
        // A comment directly inside a container is not kept.
        if (IsCommentName(text))
            return true;
        // Unknown elements are kept whole as a CommonNode so saving writes them back, and they are
        // logged as kind 2.
        NodePtr node(new CommonNode());
        node->Read(child, form);
        children_.push_back(node);
        LogMessage(2, ElementPath(child));
        return true;
    }

    // Loose text that is not a schema name is kept as a ValueNode. When text is allowed, it is
    // filed under the container's own path, so it can be looked up like an element's value.
    NodePtr node(new ValueNode());
    node->Read(child, form);
    children_.push_back(node);
    if (textAllowed_)
        FileNode(ContentRegistry(), ElementPath(element), node);
    else
        LogMessage(2, ElementPath(child));
    return true;
}

bool MultipleNode::CheckCounts(mxml_node_t* element)
{
    const std::string path = ElementPath(element);
    // Entries are checked in name order, and the first failing one ends the check. Example:
    // expected 1 with found 2 logs the severity with path\name and the count 1, then returns
    // false. Expected 0 with found 0 logs "at least one".
    for (const auto& [name, entry] : schema_) {
        if (entry.severity == 0)
            continue;
        if (entry.expected == 0 && entry.found == 0) {
            WriteLogLine(entry.severity, path + PathSeparator() + name, "at least one");
            return false;
        }
        if (entry.expected > 0 && entry.found != entry.expected) {
            LogMessage(entry.severity, path + PathSeparator() + name, entry.expected);
            return false;
        }
    }
    return true;
}

void MultipleNode::Write(mxml_node_t* parent)
{
    // Example: with Depth(parent) = 1, each child starts on a new line after two Indent steps, and
    // the closing tag after one.
    const int depth = Depth(parent);
    mxml_node_t* element = mxmlNewElement(parent, name_.c_str());
    bool afterInline = false;
    for (const NodePtr& child : children_) {
        // A child that follows an inline child gets no line break, so runs of inline children stay
        // on one line.
        if (!child->IsInline() && !afterInline) {
            mxmlNewOpaque(element, "\n");
            for (int i = 0; i <= depth; ++i)
                mxmlNewOpaque(element, Indent);
        }
        child->Write(element);
        afterInline = child->IsInline();
    }
    // Puts the closing tag on its own line at the element's own indent level.
    mxmlNewOpaque(element, "\n");
    for (int i = 0; i < depth; ++i)
        mxmlNewOpaque(element, Indent);
}

NodePtr MultipleNode::Clone()
{
    return NodePtr(new MultipleNode(*this));
}

void MultipleNode::Collect(Form* form)
{
    for (const NodePtr& child : children_)
        child->Collect(form);
}

NodeList::iterator MultipleNode::FindChild(const char* name)
{
    // A linear scan that returns the first child with the name, or end() when there is none; a
    // null name matches children with an empty name.
    const std::string wanted = name ? name : "";
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if ((*it)->Name() == wanted)
            return it;
    }
    return children_.end();
}

} // namespace morvel_gui
