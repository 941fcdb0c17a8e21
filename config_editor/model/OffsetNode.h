#pragma once

#include "config_editor/model/MultipleNode.h"

namespace morvel_gui {

// The optional offset element: its first option value is the text of the default-offset page.
class OffsetNode : public MultipleNode
{
public:
    OffsetNode();
    OffsetNode(const OffsetNode&) = default;

    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;
};

} // namespace morvel_gui
