/*
 * Moves the setup-command fields between the document and the setup-command table, where rows
 * follow Fields and columns follow Commands. Each cell is a combo box found by row and column, and
 * each value is reached through its element path, so Show and Collect touch the whole table
 * whichever command node they run on.
 */
#include "config_editor/model/SetupCommandNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/form/NimboConfigForm.h"

namespace morvel_gui {

const char* const SetupCommandNode::Fields[7] = {"cr", "oeb", "gf", "pl", "cs", "nt", "g"};

namespace {
// Indexed by table column; column 4 is m0_water_cmd.
const char* const Commands[] = {"m0_x_cmd", "m0_y_cmd", "m1_x_cmd", "m1_y_cmd", "m0_water_cmd"};
constexpr int WaterColumn = 4;

// Example: column 1, row 2 gives setup_command_default\m0_y_cmd\gf.
std::string FieldPath(int column, int row)
{
    return std::string("setup_command_default") + PathSeparator() + Commands[column] + PathSeparator() +
           SetupCommandNode::Fields[row];
}

QComboBox* Box(Form* form, int row, int column)
{
    return qobject_cast<QComboBox*>(form->tableSetupCommand->cellWidget(row, column));
}

void ShowField(Form* form, int row, int column, int sourceColumn)
{
    SelectComboText(Box(form, row, column), GetValueByPath(FieldPath(sourceColumn, row).c_str()));
}

void CollectField(Form* form, int row, int column)
{
    std::string text;
    // A box without a current item keeps the stored value (a value no item can show, or none).
    if (CurrentComboText(Box(form, row, column), &text))
        SetValueByPath(FieldPath(column, row).c_str(), text.c_str());
}
} // namespace

SetupCommandNode::SetupCommandNode()
{
    for (const char* field : Fields)
        AddEntry(field, 0, 1, NodePtr(new SingleNode()));
}

NodePtr SetupCommandNode::Clone()
{
    return NodePtr(new SetupCommandNode(*this));
}

void SetupCommandNode::Show(Form* form)
{
    if (!form)
        return;
    for (int row = 0; row < 7; ++row) {
        ShowField(form, row, 0, 0);
        // The water column is first filled from m0_x_cmd, so it holds those values whenever the
        // document has no water command. RootNode's MatchWaterCommand saves what the column shows
        // once it is visible.
        ShowField(form, row, WaterColumn, 0);
    }
    for (int row = 0; row < 7; ++row)
        ShowField(form, row, 1, 1);
    // m1_x_cmd and m1_y_cmd are shown and collected only in rows 1 and 6, which are oeb and g.
    for (int column : {2, 3}) {
        ShowField(form, 1, column, column);
        ShowField(form, 6, column, column);
    }
    const std::string water = std::string("setup_command_default") + PathSeparator() + "m0_water_cmd";
    if (GetNodeByPath(water.c_str())) {
        form->tableSetupCommand->setColumnHidden(WaterColumn, false);
        for (int row = 0; row < 7; ++row)
            ShowField(form, row, WaterColumn, WaterColumn);
    } else {
        form->tableSetupCommand->setColumnHidden(WaterColumn, true);
    }
}

void SetupCommandNode::Collect(Form* form)
{
    if (!form)
        return;
    // The water column is not collected here; RootNode::MatchWaterCommand handles it.
    for (int column : {0, 1}) {
        for (int row = 0; row < 7; ++row)
            CollectField(form, row, column);
    }
    for (int column : {2, 3}) {
        CollectField(form, 1, column);
        CollectField(form, 6, column);
    }
}

} // namespace morvel_gui
