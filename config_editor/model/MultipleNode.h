#pragma once

#include "config_editor/model/NodeAttribute.h"

#include <map>
#include <vector>

namespace morvel_gui {

using NodeList = std::vector<NodePtr>;
using Schema = std::map<std::string, NodeAttribute>;

// A container element: reads its children against its schema, files and shows them,
// and writes them back indented by depth.
class MultipleNode : public NimboNode
{
public:
    MultipleNode() = default;
    explicit MultipleNode(const char* name);
    explicit MultipleNode(Schema schema);
    MultipleNode(const MultipleNode&) = default;

    bool Read(mxml_node_t* element, Form* form) override;
    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
    void Collect(Form* form) override;

    NodeList::iterator FindChild(const char* name);

    NodeList& Children() { return children_; }
    Schema& SchemaMap() { return schema_; }
    mxml_node_t* SourceElement() const { return source_; }
    void SetTextAllowed(bool allowed) { textAllowed_ = allowed; }

protected:
    // Inserts an entry; an entry already present under the name stays.
    void AddEntry(const std::string& name, int severity, int expected, const NodePtr& prototype);

    mxml_node_t* source_ = nullptr;
    NodeList children_;
    Schema schema_;
    bool textAllowed_ = false;

private:
    bool ReadChild(mxml_node_t* element, mxml_node_t* child, Form* form);
    bool CheckCounts(mxml_node_t* element);
};

// Number of ancestors of node in its tree.
int Depth(mxml_node_t* node);

} // namespace morvel_gui
