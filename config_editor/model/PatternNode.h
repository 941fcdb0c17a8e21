#pragma once

#include "config_editor/model/ContentNode.h"

namespace morvel_gui {

// Text plus one optional embedded element; the base of PatternNode.
class CompositeNode : public ContentNode
{
public:
    // Kinds of the items read: an element, a text, or none.
    enum ItemKind { ElementItem = 0, TextItem = 2, NoItem = 5 };

    explicit CompositeNode(const char* embeddedName);
    CompositeNode(const CompositeNode&) = default;

    // Reads the item at *cursor, passing over blank text; false when there is none
    // or it cannot be read.
    virtual bool ReadItem(mxml_node_t** cursor, int* kind);

    int FirstKind() const { return firstKind_; }
    int SecondKind() const { return secondKind_; }
    const boost::shared_ptr<SingleNode>& Embedded() const { return embedded_; }

protected:
    boost::shared_ptr<SingleNode> embedded_;
    int firstKind_ = NoItem;
    int secondKind_ = NoItem;
    std::string embeddedName_;
};

// A pattern element: the pattern text, optionally with a coefficient element before or after it.
class PatternNode : public CompositeNode
{
public:
    PatternNode();
    PatternNode(const PatternNode&) = default;

    bool Read(mxml_node_t* element, Form* form) override;
    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
    bool Check() override;

    void SetCoefficient(const char* text);
    void ClearCoefficient();
};

} // namespace morvel_gui
