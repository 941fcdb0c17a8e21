#pragma once

#include "config_editor/model/MultipleNode.h"

#include <array>
#include <utility>
#include <vector>

class QTableWidget;

namespace morvel_gui {

// One option table column: the five value rows and the free pins (nimbo_pin, pin_function).
struct IndexRecord
{
    IndexRecord(std::array<std::string, 5> rowTexts,
                std::vector<std::pair<std::string, std::string>> freePins)
        : rowTexts(std::move(rowTexts)), freePins(std::move(freePins))
    {
    }
    std::array<std::string, 5> rowTexts;
    std::vector<std::pair<std::string, std::string>> freePins;
};

using IndexRecords = std::vector<IndexRecord>;

// An axis element below m0_option (m0_x_axis, m0_y_axis, m0_x_water, m0_y_water): its index
// elements are edited as the columns of that axis's option table.
class IndexNode : public MultipleNode
{
public:
    // name null: the name comes from the element read.
    explicit IndexNode(const char* name);
    IndexNode(const IndexNode&) = default;

    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;
    virtual void BuildIndexRecords();
    virtual void FillOptionTable(QTableWidget* table);

    const IndexRecords& Records() const { return records_; }

private:
    IndexRecords records_;
};

// The m0_option element inside buttons, edited in the button option table.
class ButtonIndexNode : public MultipleNode
{
public:
    ButtonIndexNode();
    ButtonIndexNode(const ButtonIndexNode&) = default;

    void Write(mxml_node_t* parent) override;
    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;
    virtual void BuildIndexRecords();

    const IndexRecords& Records() const { return records_; }

private:
    IndexRecords records_;
};

} // namespace morvel_gui
