#pragma once

#include "config_editor/model/MultipleNode.h"

namespace morvel_gui {

// A setup command (cr, oeb, gf, pl, cs, nt, g). Every instance shows and collects the whole
// setup-command table by element path, whichever command it was read from.
class SetupCommandNode : public MultipleNode
{
public:
    SetupCommandNode();
    SetupCommandNode(const SetupCommandNode&) = default;

    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;

    // The seven fields in table row order.
    static const char* const Fields[7];
};

} // namespace morvel_gui
