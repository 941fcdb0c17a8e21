/*
 * Maps index elements onto an option table, one column per index. Show turns the children into
 * IndexRecords; FillTable then writes the five value rows and pairs of free-pin rows. Collect
 * reads the table back into new index children and leaves out cells marked absent. Axis nodes find
 * their table and count label through member pointers keyed by element name, while the button node
 * uses fixed widgets. Write puts out the element only when it has children.
 */
#include "config_editor/model/IndexNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/ModelText.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/form/NimboConfigForm.h"

namespace morvel_gui {

namespace {
using RowNames = std::array<const char*, 5>;
// Row i of a table holds the field named at position i; the axis and button tables differ from row
// 2 on.
const RowNames AxisRows = {"index_number", "cr", "cs", "g", "sw_gain"};
const RowNames ButtonRows = {"index_number", "cr", "pl", "cs", "g"};
// Rows from here on hold free pins in pairs: nimbo_pin, then pin_function.
constexpr int FirstPinRow = 5;

NodePtr Leaf()
{
    return NodePtr(new SingleNode());
}

// Nests the schema: an index holds the five row fields and free_pin groups, each free_pin holding
// a nimbo_pin leaf and a pin_function leaf. The first row field is entered with different counts
// from the other four.
Schema IndexSchema(const RowNames& rows)
{
    Schema freePin;
    freePin.insert(std::make_pair("nimbo_pin", NodeAttribute(1, 1, 0, Leaf())));
    freePin.insert(std::make_pair("pin_function", NodeAttribute(1, 1, 0, Leaf())));
    Schema index;
    index.insert(std::make_pair(rows[0], NodeAttribute(1, 1, 0, Leaf())));
    for (size_t i = 1; i < rows.size(); ++i)
        index.insert(std::make_pair(rows[i], NodeAttribute(0, 1, 0, Leaf())));
    index.insert(std::make_pair("free_pin", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode(freePin)))));
    Schema schema;
    schema.insert(std::make_pair("index", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode(index)))));
    return schema;
}

// One record per index child; anything else below the axis element carries no index fields.
void BuildRecords(const NodeList& children, const RowNames& rows, IndexRecords* records)
{
    for (const NodePtr& child : children) {
        const auto index = boost::dynamic_pointer_cast<MultipleNode>(child);
        if (!index || child->Name() != "index")
            continue;
        // A field missing from the element stays empty; FillTable later shows it as 0 marked
        // absent.
        std::array<std::string, 5> texts;
        std::vector<std::pair<std::string, std::string>> pins;
        for (const NodePtr& field : index->Children()) {
            for (size_t i = 0; i < rows.size(); ++i) {
                // A field that appears twice keeps the last value read.
                if (field->Name() == rows[i])
                    texts[i] = ContentValue(field);
            }
            if (field->Name() != "free_pin")
                continue;
            const auto freePin = boost::dynamic_pointer_cast<MultipleNode>(field);
            if (!freePin)
                continue;
            std::string pin;
            std::string function;
            for (const NodePtr& leaf : freePin->Children()) {
                if (leaf->Name() == "nimbo_pin")
                    pin = ContentValue(leaf);
                else if (leaf->Name() == "pin_function")
                    function = ContentValue(leaf);
            }
            // A free_pin lacking a leaf still adds a pair, with empty text for the missing part.
            pins.emplace_back(pin, function);
        }
        const int room = 5;
        // All pins stay in the record; FillTable stops at the rows the table actually has.
        if (static_cast<int>(pins.size()) > room) {
            // The table has rows for five free pins; the others cannot be edited or saved.
            NimboNode::LogMessage(8,
                                  NimboNode::ElementPath(index->SourceElement()) + PathSeparator() +
                                      "free_pin has more than five elements; only the first five are kept");
        }
        records->emplace_back(texts, pins);
    }
}

void FillTable(QTableWidget* table, const IndexRecords& records)
{
    // The row count is fixed by the table; only the columns follow the records.
    const int rows = table->rowCount();
    table->setColumnCount(static_cast<int>(records.size()));
    for (int row = 0; row < rows; ++row) {
        // Every cell gets a new empty item first, so the steps below can use item(row, column)
        // without a null check.
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem(QString()));
    }
    for (int column = 0; column < static_cast<int>(records.size()); ++column) {
        const IndexRecord& record = records[column];
        for (int row = 0; row < 5 && row < rows; ++row)
            table->item(row, column)->setText(ToWidgetText(record.rowTexts[row]));
        for (int k = 0; k < static_cast<int>(record.freePins.size()); ++k) {
            const int pinRow = FirstPinRow + 2 * k;
            // Example: with 15 rows, pin k=4 uses rows 13 and 14, but k=5 starts at row 15 and
            // would need row 16, so the loop stops there.
            if (pinRow + 1 >= rows)
                break;
            table->item(pinRow, column)->setText(ToWidgetText(record.freePins[k].first));
            table->item(pinRow + 1, column)->setText(ToWidgetText(record.freePins[k].second));
        }
    }
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < 5 && row < rows; ++row) {
            QTableWidgetItem* item = table->item(row, column);
            // An empty value cell shows 0 and is marked absent. CollectTable then skips rows 1 to
            // 4, but always writes row 0 back, so a missing first field returns as 0.
            if (item->text().isEmpty()) {
                item->setText(QStringLiteral("0"));
                MarkAbsent(item);
            }
        }
        for (int row = FirstPinRow; row < rows; ++row) {
            QTableWidgetItem* item = table->item(row, column);
            // Pin cells cannot be edited in place; empty ones are marked absent.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (item->text().isEmpty())
                MarkAbsent(item);
        }
    }
    // A pin row stays visible only while some column has text in it. Hidden rows are still read
    // back by CollectTable.
    for (int row = rows - 1; row >= FirstPinRow; --row) {
        bool used = false;
        for (int column = 0; column < table->columnCount() && !used; ++column)
            used = !table->item(row, column)->text().isEmpty();
        table->setRowHidden(row, !used);
    }
}

NodePtr NewLeaf(const char* name, const QString& text)
{
    const std::string value = ToDocumentText(text);
    return NodePtr(new SingleNode(name, value.c_str()));
}

void CollectTable(const QTableWidget* table, const RowNames& rows, NodeList* children)
{
    // All children are replaced by one index per column; a null table leaves none.
    children->clear();
    if (!table)
        return;
    for (int column = 0; column < table->columnCount(); ++column) {
        boost::shared_ptr<MultipleNode> index(new MultipleNode("index"));
        // The first field is written from row 0 whatever its mark.
        index->Children().push_back(NewLeaf(rows[0], CellText(table, 0, column)));
        for (int row = 1; row < 5; ++row) {
            const QTableWidgetItem* item = table->item(row, column);
            if (item && !IsAbsentMarked(item))
                index->Children().push_back(NewLeaf(rows[row], item->text()));
        }
        // The loop steps two rows at a time. When the pin rows are odd in number, the last
        // function cell lies past the table, and Qt gives null for it, so it is skipped.
        for (int row = FirstPinRow; row < table->rowCount(); row += 2) {
            boost::shared_ptr<MultipleNode> freePin(new MultipleNode("free_pin"));
            const QTableWidgetItem* pin = table->item(row, column);
            const QTableWidgetItem* function = table->item(row + 1, column);
            if (pin && !IsAbsentMarked(pin))
                freePin->Children().push_back(NewLeaf("nimbo_pin", pin->text()));
            if (function && !IsAbsentMarked(function))
                freePin->Children().push_back(NewLeaf("pin_function", function->text()));
            // A pair whose cells are both absent adds no free_pin.
            if (!freePin->Children().empty())
                index->Children().push_back(freePin);
        }
        children->push_back(index);
    }
}

// Members of the generated form class, reached through member pointers so that one lookup serves
// all four axes.
struct AxisWidgets
{
    const char* name;
    QTableWidget* Ui::NimboConfigClass::*table;
    QLabel* Ui::NimboConfigClass::*label;
};

const AxisWidgets Axes[] = {
    {"m0_x_axis", &Ui::NimboConfigClass::tableXMethod, &Ui::NimboConfigClass::labelXaxis},
    {"m0_y_axis", &Ui::NimboConfigClass::tableYMethod, &Ui::NimboConfigClass::labelYaxis},
    {"m0_x_water", &Ui::NimboConfigClass::tableXWater, &Ui::NimboConfigClass::labelXwater},
    {"m0_y_water", &Ui::NimboConfigClass::tableYWater, &Ui::NimboConfigClass::labelYwater},
};

const AxisWidgets* AxisOf(const std::string& name)
{
    for (const AxisWidgets& axis : Axes) {
        if (name == axis.name)
            return &axis;
    }
    // For any other name, Show touches no widgets, and Collect clears the children because
    // CollectTable gets a null table.
    return nullptr;
}

void WriteIfFilled(MultipleNode& node, mxml_node_t* parent)
{
    // Calls the base Write by name so the override is not entered again; a node with no children
    // writes nothing.
    if (!node.Children().empty())
        node.MultipleNode::Write(parent);
}
} // namespace

IndexNode::IndexNode(const char* name) : MultipleNode(IndexSchema(AxisRows))
{
    if (name)
        name_ = name;
}

void IndexNode::Write(mxml_node_t* parent)
{
    WriteIfFilled(*this, parent);
}

NodePtr IndexNode::Clone()
{
    return NodePtr(new IndexNode(*this));
}

void IndexNode::BuildIndexRecords()
{
    BuildRecords(children_, AxisRows, &records_);
}

void IndexNode::Show(Form* form)
{
    // Records are built before the form is checked, so Records() is filled even when there is no
    // form.
    BuildIndexRecords();
    const AxisWidgets* axis = AxisOf(name_);
    if (!axis || !form)
        return;
    FillOptionTable(form->*(axis->table));
    (form->*(axis->label))->setText(QString::number(records_.size()));
}

void IndexNode::FillOptionTable(QTableWidget* table)
{
    FillTable(table, records_);
}

void IndexNode::Collect(Form* form)
{
    const AxisWidgets* axis = AxisOf(name_);
    CollectTable(axis && form ? form->*(axis->table) : nullptr, AxisRows, &children_);
}

ButtonIndexNode::ButtonIndexNode() : MultipleNode(IndexSchema(ButtonRows))
{
    // The button node's element name is fixed rather than taken from the read.
    name_ = "m0_option";
}

void ButtonIndexNode::Write(mxml_node_t* parent)
{
    WriteIfFilled(*this, parent);
}

NodePtr ButtonIndexNode::Clone()
{
    return NodePtr(new ButtonIndexNode(*this));
}

void ButtonIndexNode::BuildIndexRecords()
{
    BuildRecords(children_, ButtonRows, &records_);
}

void ButtonIndexNode::Show(Form* form)
{
    BuildIndexRecords();
    if (!form)
        return;
    form->labelNumberOfOption->setText(QString::number(records_.size()));
    // The button table uses ButtonRows, so its rows 2 to 4 are pl, cs and g.
    FillTable(form->tableWidgetButtonOption, records_);
}

void ButtonIndexNode::Collect(Form* form)
{
    // A null form clears the children, because CollectTable gets a null table.
    CollectTable(form ? form->tableWidgetButtonOption : nullptr, ButtonRows, &children_);
}

} // namespace morvel_gui
