#pragma once

#include "config_editor/model/NimboConnectionNode.h"

#include <utility>
#include <vector>

class QTableWidget;

namespace morvel_gui {

// The panel pin and the six per-pin options of one connection, in table row order.
struct PinConnectionRecord
{
    PinConnectionRecord(std::string panel_pin, std::string m0_x_lift, std::string m0_y_lift,
                        std::string m0_x_fixed_function, std::string m0_y_fixed_function,
                        std::string m0_x_water_function, std::string m0_y_water_function);

    std::string panel_pin;
    std::string m0_x_lift;
    std::string m0_y_lift;
    std::string m0_x_fixed_function;
    std::string m0_y_fixed_function;
    std::string m0_x_water_function;
    std::string m0_y_water_function;
};

// One nimbo block: the first of the document is edited in the X widgets, every later one in the Y widgets.
class NimboPinNode : public NimboConnectionNode
{
public:
    using Records = std::vector<std::pair<std::string, PinConnectionRecord>>;

    NimboPinNode();
    NimboPinNode(const NimboPinNode&) = default;

    bool Read(mxml_node_t* element, Form* form) override;
    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;
    void BuildConnectionRecords(const NodePtr& connection) override;
    // Puts the records into the pin table, one column per controller pin; false when type is empty.
    virtual bool FillPinTables(QTableWidget* table, std::string type);

    const Records& ConnectionRecords() const { return records_; }
    bool IsFirstNode() const { return firstNode_; }

private:
    Records records_;
    bool firstNode_ = true;
};

} // namespace morvel_gui
