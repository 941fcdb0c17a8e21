#pragma once

#include "config_editor/model/MultipleNode.h"

namespace morvel_gui {

// The document element system_environment_configuration: builds the whole document schema,
// fills and collects the general page, and before a save brings the document's structure in
// line with the editor (m0_option, buttons, offset, m0_water_cmd).
class RootNode : public MultipleNode
{
public:
    RootNode();
    RootNode(const RootNode&) = default;

    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;

private:
    void RebuildOptions(Form* form);
    void CollectGeneralPage(Form* form);
    void AddOffset(Form* form);
    void MatchWaterCommand(Form* form);
};

// The revision element; only its schema differs from a plain container.
class RevisionNode : public MultipleNode
{
public:
    RevisionNode();
    RevisionNode(const RevisionNode&) = default;

    NodePtr Clone() override;
};

} // namespace morvel_gui
