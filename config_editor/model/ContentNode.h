#pragma once

#include "config_editor/model/NimboNode.h"

namespace morvel_gui {

// A node that holds text; filed in the content registry.
class ContentNode : public NimboNode
{
public:
    ContentNode() = default;
    ContentNode(const ContentNode&) = default;

    void Collect(Form*) override {}
    bool IsContent() override { return true; }

    const std::string& Value() const { return value_; }
    void SetValue(const std::string& value) { value_ = value; }

protected:
    std::string value_;
};

// A leaf element with at most one text child.
class SingleNode : public ContentNode
{
public:
    SingleNode() = default;
    SingleNode(const char* name, const char* value);

    bool Read(mxml_node_t* element, Form* form) override;
    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
};

// Free text inside an element, written in place without line breaks of its own.
class ValueNode : public ContentNode
{
public:
    ValueNode();

    bool Read(mxml_node_t* element, Form* form) override;
    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
};

} // namespace morvel_gui
