#pragma once

#include "config_editor/model/MultipleNode.h"

namespace morvel_gui {

// An element the schema does not know, kept whole (text, comments, inner elements)
// so that a save writes it back as it was.
class CommonNode : public NimboNode
{
public:
    CommonNode() = default;
    CommonNode(const CommonNode&) = default;

    bool Read(mxml_node_t* element, Form* form) override;
    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
    void Collect(Form*) override {}

    const NodeList& Children() const { return children_; }

private:
    NodeList children_;
};

// A comment inside a kept unknown element; its name is the whole comment.
class CommentNode : public NimboNode
{
public:
    bool Read(mxml_node_t* element, Form* form) override;
    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override { return NodePtr(); }
    void Collect(Form*) override {}
    bool IsComment() override { return true; }
};

} // namespace morvel_gui
