/*
 * Reads a nimbo block's connections into records and shows them as columns of a pin table whose
 * rows are the panel pin and six options. On Collect it rebuilds the connection elements from that
 * table. Read uses the shared FirstPinNodePending flag to decide whether the block uses the X or
 * the Y widgets, and Show, which the parent calls right after Read, relies on that choice. Collect
 * drops every connection child and appends one for each table column that has a panel pin, after
 * the header children.
 */
#include "config_editor/model/NimboPinNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/ModelText.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/form/NimboConfigForm.h"

#include <algorithm>

namespace morvel_gui {

namespace {
// Option element names in table order: name i belongs to row i + 1, with row 0 holding the panel
// pin.
const char* const OptionNames[] = {"m0_x_lift",           "m0_y_lift",           "m0_x_fixed_function",
                                   "m0_y_fixed_function", "m0_x_water_function", "m0_y_water_function"};
// Rows of the pin table: the panel pin plus the six options.
constexpr int PinRows = 7;

struct PinWidgets
{
    QComboBox* type;
    QComboBox* spi;
    QLabel* count;
    QTableWidget* table;
};

// The first block maps to the X widgets, and any other block to the Y widgets.
PinWidgets WidgetsOf(Form* form, bool first)
{
    if (first)
        return {form->comboBoxXtype, form->comboBoxXspi_bus, form->labelXnumber_of_electrode,
                form->tablepinX};
    return {form->comboBoxYtype, form->comboBoxYspi_bus, form->labelYnumber_of_electrode, form->tablepinY};
}
} // namespace

PinConnectionRecord::PinConnectionRecord(std::string panel_pin, std::string m0_x_lift, std::string m0_y_lift,
                                         std::string m0_x_fixed_function, std::string m0_y_fixed_function,
                                         std::string m0_x_water_function, std::string m0_y_water_function)
    : panel_pin(std::move(panel_pin)), m0_x_lift(std::move(m0_x_lift)), m0_y_lift(std::move(m0_y_lift)),
      m0_x_fixed_function(std::move(m0_x_fixed_function)),
      m0_y_fixed_function(std::move(m0_y_fixed_function)),
      m0_x_water_function(std::move(m0_x_water_function)), m0_y_water_function(std::move(m0_y_water_function))
{
}

NimboPinNode::NimboPinNode() : NimboConnectionNode("panel_pin", "number_of_electrode")
{
    // Every option is uncounted (severity 0), so any option may be missing or repeated.
    Schema options;
    for (const char* name : OptionNames)
        options.insert(std::make_pair(name, NodeAttribute(0, 0, 0, NodePtr(new SingleNode()))));
    // option must be in connectionSchema_ before the copy below; otherwise connections would not
    // recognise it.
    connectionSchema_.insert(
        std::make_pair("option", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode(options)))));
    // connection is uncounted, so a block may hold any number of connections, or none.
    AddEntry("connection", 0, 0, NodePtr(new MultipleNode(connectionSchema_)));
}

bool NimboPinNode::Read(mxml_node_t* element, Form* form)
{
    const bool result = MultipleNode::Read(element, form);
    // Only the first block read while the flag is true becomes the first; the flag then stays
    // false until something sets it again.
    firstNode_ = FirstPinNodePending;
    FirstPinNodePending = false;
    return result;
}

NodePtr NimboPinNode::Clone()
{
    return NodePtr(new NimboPinNode(*this));
}

void NimboPinNode::Show(Form* form)
{
    if (!form)
        return;
    const PinWidgets widgets = WidgetsOf(form, firstNode_);
    const std::string type = ShowConnectionHeader(widgets.type, widgets.spi, widgets.count);
    FillPinTables(widgets.table, type);
}

void NimboPinNode::BuildConnectionRecords(const NodePtr& connection)
{
    std::string pin;
    std::string panel;
    std::string options[6];
    // A connection that is not a container yields no record.
    const auto container = boost::dynamic_pointer_cast<MultipleNode>(connection);
    if (!container)
        return;
    // A later child of the same name overwrites an earlier one; names that are absent leave empty
    // strings.
    for (const NodePtr& child : container->Children()) {
        if (child->Name() == "nimbo_pin") {
            pin = ContentValue(child);
        } else if (child->Name() == "panel_pin") {
            panel = ContentValue(child);
        } else if (child->Name() == "option") {
            const auto option = boost::dynamic_pointer_cast<MultipleNode>(child);
            if (!option)
                continue;
            for (const NodePtr& value : option->Children()) {
                for (int i = 0; i < 6; ++i) {
                    if (value->Name() == OptionNames[i])
                        options[i] = ContentValue(value);
                }
            }
        }
    }
    // Records keep document order and are keyed by the nimbo pin text; two connections for one pin
    // give two records.
    records_.emplace_back(pin, PinConnectionRecord(panel, options[0], options[1], options[2], options[3],
                                                   options[4], options[5]));
}

bool NimboPinNode::FillPinTables(QTableWidget* table, std::string type)
{
    // Without a type, the table is left untouched.
    if (type.empty())
        return false;
    for (const auto& [pin, record] : records_) {
        // Drops the pin's first character: pin P5 hands 5 to ParseColumnNumber.
        const std::string number = pin.empty() ? std::string() : pin.substr(1);
        int column = -1;
        // A pin without a column could not be edited and would be lost on save: say so.
        if (number.empty() || !ParseColumnNumber(number, &column) || column < 0 ||
            column >= table->columnCount()) {
            LogMessage(8, name_ + PathSeparator() + "connection" + PathSeparator() + "nimbo_pin " + pin +
                              " has no column in the pin table and is left out");
            continue;
        }
        const std::string* texts[PinRows] = {&record.panel_pin,           &record.m0_x_lift,
                                             &record.m0_y_lift,           &record.m0_x_fixed_function,
                                             &record.m0_y_fixed_function, &record.m0_x_water_function,
                                             &record.m0_y_water_function};
        // Rows follow the order of texts. setItem gives the table ownership of each new item and
        // replaces any item already there, so a later record for the same column wins.
        for (int row = 0; row < PinRows; ++row)
            table->setItem(row, column, new QTableWidgetItem(ToWidgetText(*texts[row])));
    }
    return true;
}

void NimboPinNode::Collect(Form* form)
{
    if (!form)
        return;
    // Every connection is removed first, so the table alone decides which connections are written
    // back.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](const NodePtr& child) { return child->Name() == "connection"; }),
                    children_.end());
    const PinWidgets widgets = WidgetsOf(form, firstNode_);
    std::string text;
    // Header values go back only into nodes found by ShowConnectionHeader, and only when the combo
    // yields a text.
    if (typeNode_ && CurrentComboText(widgets.type, &text))
        SetContentValue(typeNode_, text);
    if (spiBusNode_ && CurrentComboText(widgets.spi, &text))
        SetContentValue(spiBusNode_, text);
    if (countNode_)
        SetContentValue(countNode_, ToDocumentText(widgets.count->text()));

    QTableWidget* table = widgets.table;
    for (int column = 0; column < table->columnCount(); ++column) {
        const std::string panel = ToDocumentText(CellText(table, 0, column));
        // A column with an empty panel pin produces no connection.
        if (panel.empty())
            continue;
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        // The nimbo pin text comes from the column header; a column without a header item gets an
        // empty pin.
        const std::string pin = header ? ToDocumentText(header->text()) : std::string();
        boost::shared_ptr<MultipleNode> connection(new MultipleNode("connection"));
        connection->Children().push_back(NodePtr(new SingleNode("nimbo_pin", pin.c_str())));
        connection->Children().push_back(NodePtr(new SingleNode("panel_pin", panel.c_str())));
        boost::shared_ptr<MultipleNode> option(new MultipleNode("option"));
        // Rows 1 to 6 map to OptionNames[0] to OptionNames[5]; empty cells are left out.
        for (int row = 1; row < PinRows; ++row) {
            const std::string value = ToDocumentText(CellText(table, row, column));
            if (!value.empty())
                option->Children().push_back(NodePtr(new SingleNode(OptionNames[row - 1], value.c_str())));
        }
        // An option element is written only when at least one option cell is filled.
        if (!option->Children().empty())
            connection->Children().push_back(option);
        // New connections go after all remaining children, so they are written after the header.
        children_.push_back(connection);
    }
}

} // namespace morvel_gui
