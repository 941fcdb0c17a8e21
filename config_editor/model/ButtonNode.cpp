/*
 * Models the buttons block: the constructor builds its child schema, and SpinPaths ties document
 * paths to spin boxes in both directions. BuildConnectionRecords appends one pin/record pair per
 * connection element. FillButtonTable draws those pairs, with covered cells and absent-marked
 * defaults. Collect reads the form back: it adds or drops m0_option, lets the base class collect,
 * writes the spin values and header fields, and replaces every connection child with ones rebuilt
 * from the table.
 */
#include "config_editor/model/ButtonNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/EepromNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/IndexNode.h"
#include "config_editor/model/ModelText.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/SetupCommandNode.h"
#include "config_editor/form/NimboConfigForm.h"

#include <algorithm>

namespace morvel_gui {

namespace {
// The order is the order of table rows 1..3, and it matches Defaults.
const char* const OptionNames[] = {"thresh_press", "thresh_release", "sw_gain"};
// Shown in empty option cells and marked absent there, so Collect never writes them back.
const char* const Defaults[] = {"50", "45", "0"};

NodePtr Leaf()
{
    return NodePtr(new SingleNode());
}

// A container whose leaves, in the given order, all use the same attribute arguments.
NodePtr Container(std::initializer_list<const char*> leaves)
{
    Schema schema;
    for (const char* name : leaves)
        schema.insert(std::make_pair(name, NodeAttribute(1, 1, 0, Leaf())));
    return NodePtr(new MultipleNode(schema));
}

using SpinBoxMember = QSpinBox* Ui::NimboConfigClass::*;
// A backslash-separated document path paired with a pointer to a spin box member of the form.
struct SpinPath
{
    const char* path;
    SpinBoxMember spin;
};

// One table serves both Show and Collect, so reading and writing cover the same paths.
const SpinPath SpinPaths[] = {
    {"buttons\\default_threshold\\thresh_press", &Ui::NimboConfigClass::spinBoxthresh_press},
    {"buttons\\default_threshold\\thresh_release", &Ui::NimboConfigClass::spinBoxthresh_release},
    {"buttons\\default_m0_b_cmd\\cr", &Ui::NimboConfigClass::spinBoxcr},
    {"buttons\\default_m0_b_cmd\\oeb", &Ui::NimboConfigClass::spinBoxoeb},
    {"buttons\\default_m0_b_cmd\\gf", &Ui::NimboConfigClass::spinBoxgf},
    {"buttons\\default_m0_b_cmd\\pl", &Ui::NimboConfigClass::spinBoxpl},
    {"buttons\\default_m0_b_cmd\\cs", &Ui::NimboConfigClass::spinBoxcs},
    {"buttons\\default_m0_b_cmd\\nt", &Ui::NimboConfigClass::spinBoxnt},
    {"buttons\\default_m0_b_cmd\\g", &Ui::NimboConfigClass::spinBoxg},
    {"buttons\\default_sensitivity\\sw_gain", &Ui::NimboConfigClass::spinBoxsw_gain},
};
} // namespace

ButtonNode::ButtonNode() : NimboConnectionNode("button_id", "number_of_buttons")
{
    Schema options;
    for (const char* name : OptionNames)
        options.insert(std::make_pair(name, NodeAttribute(0, 0, 0, Leaf())));
    // Each connection gets an optional option element whose children are the three OptionNames.
    connectionSchema_.insert(
        std::make_pair("option", NodeAttribute(0, 1, 0, NodePtr(new MultipleNode(options)))));
    AddEntry("connection", 0, 0, NodePtr(new MultipleNode(connectionSchema_)));
    AddEntry("m0_option", 0, 0, NodePtr(new ButtonIndexNode()));
    AddEntry("default_threshold", 1, 1, Container({"thresh_press", "thresh_release"}));
    AddEntry("default_m0_b_cmd", 1, 1, NodePtr(new SetupCommandNode()));
    AddEntry("default_sensitivity", 1, 1, Container({"sw_gain"}));
    AddEntry("eprom_param", 1, 1, NodePtr(new EepromNode(true)));
    AddEntry("sense_pattern", 1, 1, Container({"length", "pattern"}));
}

// The default copy also copies records_.
NodePtr ButtonNode::Clone()
{
    return NodePtr(new ButtonNode(*this));
}

// A null form is ignored. Each path's value passes through DecimalOrZero before it reaches its
// spin box.
void ButtonNode::Show(Form* form)
{
    if (!form)
        return;
    for (const SpinPath& row : SpinPaths)
        (form->*(row.spin))->setValue(DecimalOrZero(GetValueByPath(row.path)));
    ShowConnectionHeader(form->comboBoxButtonTypes, form->comboBoxButtonSpi, form->labelButtonNumber);
    FillButtonTable(form->tableWidgetButtonConnection);
}

// A connection that is not a MultipleNode adds nothing. Otherwise exactly one pair is appended,
// with empty strings for whatever is missing. A repeated child name keeps its last value.
void ButtonNode::BuildConnectionRecords(const NodePtr& connection)
{
    const auto container = boost::dynamic_pointer_cast<MultipleNode>(connection);
    if (!container)
        return;
    std::string pin;
    ButtonConnectionRecord record;
    for (const NodePtr& child : container->Children()) {
        if (child->Name() == "nimbo_pin") {
            pin = ContentValue(child);
        } else if (child->Name() == "button_id") {
            record.button_id = ContentValue(child);
        } else if (child->Name() == "option") {
            const auto option = boost::dynamic_pointer_cast<MultipleNode>(child);
            if (!option)
                continue;
            for (const NodePtr& value : option->Children()) {
                if (value->Name() == "thresh_press")
                    record.thresh_press = ContentValue(value);
                else if (value->Name() == "thresh_release")
                    record.thresh_release = ContentValue(value);
                else if (value->Name() == "sw_gain")
                    record.sw_gain = ContentValue(value);
            }
        }
    }
    records_.emplace_back(pin, record);
}

bool ButtonNode::FillButtonTable(QTableWidget* table)
{
    table->setColumnCount(static_cast<int>(records_.size()));
    for (int column = 0; column < static_cast<int>(records_.size()); ++column) {
        const auto& [pin, record] = records_[column];
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(ToWidgetText(pin)));
        table->setItem(0, column, new QTableWidgetItem(ToWidgetText(record.button_id)));
        table->setItem(1, column, new QTableWidgetItem(ToWidgetText(record.thresh_press)));
        table->setItem(2, column, new QTableWidgetItem(ToWidgetText(record.thresh_release)));
        table->setItem(3, column, new QTableWidgetItem(ToWidgetText(record.sw_gain)));
    }
    for (int column = 0; column < table->columnCount(); ++column) {
        // Columns whose id IsCoverId accepts get a gray label over every row below the id. Collect
        // skips those cells.
        if (IsCoverId(CellText(table, 0, column))) {
            for (int row = 1; row < table->rowCount(); ++row) {
                auto* cover = new QLabel(table);
                cover->setStyleSheet(QStringLiteral("background-color:dimgray;"));
                table->setCellWidget(row, column, cover);
            }
        }
        // Empty option cells get their default, for example "45" for thresh_release, and are
        // marked absent.
        for (int row = 1; row <= 3; ++row) {
            if (!CellText(table, row, column).isEmpty())
                continue;
            auto* item = new QTableWidgetItem(QString::fromLatin1(Defaults[row - 1]));
            MarkAbsent(item);
            table->setItem(row, column, item);
        }
    }
    return true;
}

void ButtonNode::Collect(Form* form)
{
    if (!form)
        return;
    const int optionColumns = form->tableWidgetButtonOption->columnCount();
    const auto options = FindChild("m0_option");
    // An empty option table drops m0_option. A non-empty one adds it just before
    // default_threshold, or at the end if default_threshold is missing.
    if (options != children_.end() && optionColumns == 0) {
        children_.erase(options);
    } else if (options == children_.end() && optionColumns > 0) {
        children_.insert(FindChild("default_threshold"), NodePtr(new ButtonIndexNode()));
    }

    MultipleNode::Collect(form);

    for (const SpinPath& row : SpinPaths)
        SetValueByPath(row.path, ToDocumentText((form->*(row.spin))->text()).c_str());
    std::string text;
    // Type and spi_bus are only written when CurrentComboText reports a selection.
    if (CurrentComboText(form->comboBoxButtonTypes, &text))
        SetValueByPath("buttons\\type", text.c_str());
    if (CurrentComboText(form->comboBoxButtonSpi, &text))
        SetValueByPath("buttons\\spi_bus", text.c_str());
    SetValueByPath("buttons\\number_of_buttons", ToDocumentText(form->labelButtonNumber->text()).c_str());

    // The rebuilt connections go where the last old one stood.
    size_t insertAt = children_.size();
    bool removed = false;
    // Erases every connection child. insertAt ends as the index of the last one erased. For
    // example, [type, connection, connection, eprom] erases at 1 twice, leaving insertAt 1, before
    // eprom.
    for (size_t i = 0; i < children_.size();) {
        if (children_[i]->Name() == "connection") {
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            insertAt = i;
            removed = true;
        } else {
            ++i;
        }
    }
    // With no connection removed, or the last one at the end, new connections go right after
    // spi_bus, or at the end when there is none.
    if (!removed || insertAt >= children_.size()) {
        const auto spi = FindChild("spi_bus");
        insertAt =
            spi == children_.end() ? children_.size() : static_cast<size_t>(spi - children_.begin()) + 1;
    }

    QTableWidget* table = form->tableWidgetButtonConnection;
    for (int column = 0; column < table->columnCount(); ++column) {
        const std::string id = ToDocumentText(CellText(table, 0, column));
        // Columns without a button id produce no connection.
        if (id.empty())
            continue;
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        const std::string pin = header ? ToDocumentText(header->text()) : std::string();
        boost::shared_ptr<MultipleNode> connection(new MultipleNode("connection"));
        connection->Children().push_back(NodePtr(new SingleNode("nimbo_pin", pin.c_str())));
        connection->Children().push_back(NodePtr(new SingleNode("button_id", id.c_str())));
        boost::shared_ptr<MultipleNode> option(new MultipleNode("option"));
        for (int row = 1; row <= 3; ++row) {
            const QTableWidgetItem* item = table->item(row, column);
            const std::string value = item ? ToDocumentText(item->text()) : std::string();
            // Covered, absent-marked or empty cells are left out, so defaults shown in the table
            // are never saved.
            if (value.empty() || table->cellWidget(row, column) || IsAbsentMarked(item))
                continue;
            option->Children().push_back(NodePtr(new SingleNode(OptionNames[row - 1], value.c_str())));
        }
        // An option element is added only when it holds at least one value.
        if (!option->Children().empty())
            connection->Children().push_back(option);
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(insertAt), connection);
        // Keeps the new connections in table column order.
        ++insertAt;
    }
}

} // namespace morvel_gui
