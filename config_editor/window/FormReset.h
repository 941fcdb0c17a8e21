#pragma once

#include <functional>

class QComboBox;
class QTableWidget;
class QWidget;

namespace Ui {
class NimboConfigClass;
}

// The steps that put the editor's pages into the empty state of a new document before a
// load. They only touch the form, so the document model's tests prepare it the same way.
namespace form_reset {

// 48 pin columns T0..T47, all shown, each cell holding an empty item; sized to contents.
void PreparePinTable(QTableWidget* table);

// Today's date, "Morvel" in the name fields and revision 1.0 on the Information page.
void InitInformationDefaults(Ui::NimboConfigClass* ui);
// No option columns; all four axis option counts "0".
void ResetOptionTable(Ui::NimboConfigClass* ui, QTableWidget* table);
// Every combo box of the setup-command grid back to its first item.
void ResetSetupCommand(Ui::NimboConfigClass* ui);
// No pattern rows, step and length 1, the page's pattern rows unchecked, disabled, "16".
void ResetPatternPage(Ui::NimboConfigClass* ui, QWidget* page);
void ResetButtonOptions(Ui::NimboConfigClass* ui);
void ResetButtonDefaults(Ui::NimboConfigClass* ui);
// After a load: unchecked pattern rows show the default coefficient they use.
void SyncPatternDefaults(Ui::NimboConfigClass* ui);

// Called for each combo box of the setup-command grid once it is built, to connect it.
using SetupCellHook = std::function<void(QComboBox* box, int row, int column)>;
// The setup-command grid: combo boxes where a command has the field, dim placeholders elsewhere.
void BuildSetupCommandCells(Ui::NimboConfigClass* ui, QWidget* parent, const SetupCellHook& connectCell);

// Grid rows and the option-table row each feeds (-1: none).
enum SetupRow { RowCr, RowOeb, RowGf, RowPl, RowCs, RowNt, RowG, SetupRows };
enum SetupColumn { ColumnM0X, ColumnM0Y, ColumnM1X, ColumnM1Y, ColumnWater, SetupColumns };
int OptionRowOf(int setupRow);

} // namespace form_reset
