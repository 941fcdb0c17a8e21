#pragma once

#include "config_editor/model/NimboConnectionNode.h"

#include <utility>
#include <vector>

class QTableWidget;

namespace morvel_gui {

// One button's identifier and its per-button overrides, in table row order.
struct ButtonConnectionRecord
{
    std::string button_id;
    std::string thresh_press;
    std::string thresh_release;
    std::string sw_gain;
};

// The buttons block: keys wired to controller pins, their defaults, options, EEPROM parameters
// and sense pattern, edited on the button pages.
class ButtonNode : public NimboConnectionNode
{
public:
    using Records = std::vector<std::pair<std::string, ButtonConnectionRecord>>;

    ButtonNode();
    ButtonNode(const ButtonNode&) = default;

    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;
    void BuildConnectionRecords(const NodePtr& connection) override;
    bool FillButtonTable(QTableWidget* table);

    const Records& ConnectionRecords() const { return records_; }

private:
    Records records_;
};

} // namespace morvel_gui
