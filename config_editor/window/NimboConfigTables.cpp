// The pin, option and local-pattern tables: their menus, editors and the pattern page's slots.
#include "config_editor/dialogs/EditMetion.h"
#include "config_editor/dialogs/QuickFill.h"
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/window/NimboConfig.h"
#include "platform/Prompt.h"

#include <QCursor>
#include <QMenu>
#include <memory>

void NimboConfig::ConnectTables()
{
    // Double-clicking a cell opens the editor for that cell's column in the matching option table.
    connect(ui->tableXMethod, &QTableWidget::cellDoubleClicked, this, &NimboConfig::OpenXEdit);
    connect(ui->tableYMethod, &QTableWidget::cellDoubleClicked, this, &NimboConfig::OpenYEdit);
    connect(ui->tableXWater, &QTableWidget::cellDoubleClicked, this, &NimboConfig::OpenXWaterEdit);
    connect(ui->tableYWater, &QTableWidget::cellDoubleClicked, this, &NimboConfig::OpenYWaterEdit);

    using Change = void (NimboConfig::*)(int);
    // Each check box is paired with its own change slot. change1 to change3 drive the lift rows,
    // change4 to change8 the large-lift rows, and change9 and change10 the sense rows.
    const std::pair<QCheckBox*, Change> checks[] = {
        {ui->checkBox0LS, &NimboConfig::change1}, {ui->checkBox1LS, &NimboConfig::change2},
        {ui->checkBox2LS, &NimboConfig::change3}, {ui->checkBoxLL0, &NimboConfig::change4},
        {ui->checkBoxLL1, &NimboConfig::change5}, {ui->checkBoxLL2, &NimboConfig::change6},
        {ui->checkBoxLL3, &NimboConfig::change7}, {ui->checkBoxLL4, &NimboConfig::change8},
        {ui->checkBoxS0, &NimboConfig::change9},  {ui->checkBoxSS, &NimboConfig::change10},
    };
    for (const auto& check : checks)
        connect(check.first, &QCheckBox::stateChanged, this, check.second);
    // The two default edits copy their text into every row that does not override it.
    connect(ui->lineEditm1_lift, &QLineEdit::textChanged, this, &NimboConfig::LiftChanged);
    connect(ui->lineEditm1_sense, &QLineEdit::textChanged, this, &NimboConfig::SenseChanged);
    connect(ui->pushButtonAdd, &QPushButton::clicked, this, &NimboConfig::AddPattern);
    connect(ui->pushButtonRemove, &QPushButton::clicked, this, &NimboConfig::RemovePattern);

    using Menu = void (NimboConfig::*)(const QPoint&);
    // All six tables get a custom context menu. The pin tables offer Quick Fill, and the option
    // tables offer Add New, Edit and Remove.
    const std::pair<QTableWidget*, Menu> menus[] = {
        {ui->tablepinX, &NimboConfig::NimboXPinContextMenu},
        {ui->tablepinY, &NimboConfig::NimboYPinContextMenu},
        {ui->tableXMethod, &NimboConfig::OptionXContextMenu},
        {ui->tableYMethod, &NimboConfig::OptionYContextMenu},
        {ui->tableXWater, &NimboConfig::OptionXWaterContextMenu},
        {ui->tableYWater, &NimboConfig::OptionYWaterContextMenu},
    };
    for (const auto& menu : menus)
        connect(menu.first, &QWidget::customContextMenuRequested, this, menu.second);
}

// ---- pin tables

void NimboConfig::NimboXPinContextMenu(const QPoint&)
{
    // The menu and its action are local to this call and are destroyed when it returns, after Menu
    // has been asked to show the menu at the cursor.
    QMenu menu(this);
    std::unique_ptr<QAction> fill(new QAction(tr("Quick Fill"), this));
    connect(fill.get(), &QAction::triggered, this, &NimboConfig::XQuickFill);
    menu.addAction(fill.get());
    platform::Prompt::Current().Menu(&menu, QCursor::pos());
}

void NimboConfig::NimboYPinContextMenu(const QPoint&)
{
    QMenu menu(this);
    std::unique_ptr<QAction> fill(new QAction(tr("Quick Fill"), this));
    connect(fill.get(), &QAction::triggered, this, &NimboConfig::YQuickFill);
    menu.addAction(fill.get());
    platform::Prompt::Current().Menu(&menu, QCursor::pos());
}

void NimboConfig::XQuickFill()
{
    // The second argument selects the axis: 0 here for X, and 1 in YQuickFill for Y.
    QuickFill fill(ui.get(), 0);
    fill.exec();
}

void NimboConfig::YQuickFill()
{
    QuickFill fill(ui.get(), 1);
    fill.exec();
}

// ---- option tables

void NimboConfig::RunTableMenu(QTableWidget* table, void (NimboConfig::*newSlot)(),
                               void (NimboConfig::*editSlot)(), void (NimboConfig::*removeSlot)())
{
    // The whole menu runs inside WithCellSlotSuspended for this table. The three slots come from
    // the caller, so the four option tables share this code.
    WithCellSlotSuspended(table, [=] {
        QMenu menu(this);
        std::unique_ptr<QAction> add(new QAction(tr("Add New"), this));
        std::unique_ptr<QAction> edit(new QAction(tr("Edit"), this));
        std::unique_ptr<QAction> remove(new QAction(tr("Remove"), this));
        // Edit works on column 0 when none is current; Remove names the column it removes.
        edit->setEnabled(table->columnCount() > 0);
        remove->setEnabled(morvel_gui::CurrentColumnOf(table) >= 0);
        connect(add.get(), &QAction::triggered, this, newSlot);
        connect(edit.get(), &QAction::triggered, this, editSlot);
        connect(remove.get(), &QAction::triggered, this, removeSlot);
        menu.addAction(add.get());
        menu.addAction(edit.get());
        menu.addAction(remove.get());
        platform::Prompt::Current().Menu(&menu, QCursor::pos());
    });
}

void NimboConfig::OptionXContextMenu(const QPoint&)
{
    // Each option table passes its own New, Add and Remove slots. Add is the one the menu labels
    // Edit.
    RunTableMenu(ui->tableXMethod, &NimboConfig::OpenXNew, &NimboConfig::OpenXAdd, &NimboConfig::OpenXRemove);
}

void NimboConfig::OptionYContextMenu(const QPoint&)
{
    RunTableMenu(ui->tableYMethod, &NimboConfig::OpenYNew, &NimboConfig::OpenYAdd, &NimboConfig::OpenYRemove);
}

void NimboConfig::OptionXWaterContextMenu(const QPoint&)
{
    RunTableMenu(ui->tableXWater, &NimboConfig::OpenXWaterNew, &NimboConfig::OpenXWaterAdd,
                 &NimboConfig::OpenXWaterRemove);
}

void NimboConfig::OptionYWaterContextMenu(const QPoint&)
{
    RunTableMenu(ui->tableYWater, &NimboConfig::OpenYWaterNew, &NimboConfig::OpenYWaterAdd,
                 &NimboConfig::OpenYWaterRemove);
}

void NimboConfig::OpenOptionEditor(QTableWidget* table, int tableIndex, bool isNew)
{
    // EditColumnOf gives a negative value when there is no column to edit.
    const int column = morvel_gui::EditColumnOf(table);
    // Editing needs an option to edit; a new one does not use the column.
    if (!isNew && column < 0)
        return;
    // A new option with no column opens at column 0. The table index is 1 for X, 2 for Y, 3 for X
    // water and 4 for Y water, as the Open slots pass it.
    EditMetion editor(ui.get(), column < 0 ? 0 : column, tableIndex, isNew);
    editor.exec();
}

void NimboConfig::OpenOptionEditorAt(QTableWidget* table, int tableIndex, int column)
{
    // A column outside the table's range, such as -1, opens nothing.
    if (column < 0 || column >= table->columnCount())
        return;
    WithCellSlotSuspended(table, [&] {
        EditMetion editor(ui.get(), column, tableIndex, false);
        editor.exec();
    });
}

void NimboConfig::OpenXNew()
{
    OpenOptionEditor(ui->tableXMethod, 1, true);
}

void NimboConfig::OpenXAdd()
{
    // Add opens the editor on an existing column (isNew is false), with the same column choice as
    // the menu's Edit.
    OpenOptionEditor(ui->tableXMethod, 1, false);
}

void NimboConfig::OpenYNew()
{
    OpenOptionEditor(ui->tableYMethod, 2, true);
}

void NimboConfig::OpenYAdd()
{
    OpenOptionEditor(ui->tableYMethod, 2, false);
}

void NimboConfig::OpenXWaterNew()
{
    OpenOptionEditor(ui->tableXWater, 3, true);
}

void NimboConfig::OpenXWaterAdd()
{
    OpenOptionEditor(ui->tableXWater, 3, false);
}

void NimboConfig::OpenYWaterNew()
{
    OpenOptionEditor(ui->tableYWater, 4, true);
}

void NimboConfig::OpenYWaterAdd()
{
    OpenOptionEditor(ui->tableYWater, 4, false);
}

void NimboConfig::OpenXEdit(int, int column)
{
    OpenOptionEditorAt(ui->tableXMethod, 1, column);
}

void NimboConfig::OpenYEdit(int, int column)
{
    OpenOptionEditorAt(ui->tableYMethod, 2, column);
}

void NimboConfig::OpenXWaterEdit(int, int column)
{
    OpenOptionEditorAt(ui->tableXWater, 3, column);
}

void NimboConfig::OpenYWaterEdit(int, int column)
{
    OpenOptionEditorAt(ui->tableYWater, 4, column);
}

void NimboConfig::OpenXRemove()
{
    RemoveOptionColumn(ui->tableXMethod, ui->labelXaxis);
}

void NimboConfig::OpenYRemove()
{
    RemoveOptionColumn(ui->tableYMethod, ui->labelYaxis);
}

void NimboConfig::OpenXWaterRemove()
{
    RemoveOptionColumn(ui->tableXWater, ui->labelXwater);
}

void NimboConfig::OpenYWaterRemove()
{
    RemoveOptionColumn(ui->tableYWater, ui->labelYwater);
}

void NimboConfig::RemoveOptionColumn(QTableWidget* table, QLabel* countLabel)
{
    // Only the current column can be removed; when no column is current, nothing happens.
    const int column = morvel_gui::CurrentColumnOf(table);
    if (column < 0)
        return;
    // Row 0 holds the option's index number, which the prompt names.
    const QString index = morvel_gui::CellText(table, 0, column);
    // Cancel is the default button, so only an explicit Ok removes the column.
    const QMessageBox::StandardButton answer = platform::Warning(
        this, QStringLiteral("Warning"),
        QStringLiteral("Are you sure you want to remove the option setting for index_number ") + index +
            QStringLiteral(" ?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    table->removeColumn(column);
    // The count label shows how many option columns are left; for example, removing one of 3
    // columns shows 2.
    countLabel->setText(QString::number(table->columnCount()));
    MarkModified();
}

// ---- local pattern page

void NimboConfig::LiftChanged(const QString& text)
{
    // A lift row whose check box is clear uses the default lift, so the new text is copied into
    // it, while checked rows keep their own value. For example, typing 5 into the default sets
    // every unchecked lift row to 5.
    for (const auto& pair :
         {std::make_pair(ui->checkBox0LS, ui->lineEdit0LS), std::make_pair(ui->checkBox1LS, ui->lineEdit1LS),
          std::make_pair(ui->checkBox2LS, ui->lineEdit2LS)}) {
        if (!pair.first->isChecked())
            pair.second->setText(text);
    }
    // The large-lift rows take part only while their page part is enabled.
    for (const auto& pair :
         {std::make_pair(ui->checkBoxLL0, ui->lineEditLL0), std::make_pair(ui->checkBoxLL1, ui->lineEditLL1),
          std::make_pair(ui->checkBoxLL2, ui->lineEditLL2), std::make_pair(ui->checkBoxLL3, ui->lineEditLL3),
          std::make_pair(ui->checkBoxLL4, ui->lineEditLL4)}) {
        if (!pair.first->isChecked() && pair.first->isEnabled())
            pair.second->setText(text);
    }
}

void NimboConfig::SenseChanged(const QString& text)
{
    // The same rule applies to the two sense rows: only unchecked ones follow the default sense.
    if (!ui->checkBoxS0->isChecked())
        ui->lineEditS0->setText(text);
    if (!ui->checkBoxSS->isChecked())
        ui->lineEditSS->setText(text);
}

void NimboConfig::OptionCheckChanged(int state, QLineEdit* edit, QLineEdit* defaultEdit)
{
    // Checked means the row overrides the default, so its edit becomes editable. Unchecked
    // disables the edit and restores the default text. A partially checked state changes neither,
    // but the form is still marked modified.
    if (state == Qt::Checked) {
        edit->setEnabled(true);
    } else if (state == Qt::Unchecked) {
        edit->setEnabled(false);
        edit->setText(defaultEdit->text());
    }
    MarkModified();
}

void NimboConfig::change1(int state)
{
    OptionCheckChanged(state, ui->lineEdit0LS, ui->lineEditm1_lift);
}

void NimboConfig::change2(int state)
{
    OptionCheckChanged(state, ui->lineEdit1LS, ui->lineEditm1_lift);
}

void NimboConfig::change3(int state)
{
    OptionCheckChanged(state, ui->lineEdit2LS, ui->lineEditm1_lift);
}

void NimboConfig::change4(int state)
{
    OptionCheckChanged(state, ui->lineEditLL0, ui->lineEditm1_lift);
}

void NimboConfig::change5(int state)
{
    OptionCheckChanged(state, ui->lineEditLL1, ui->lineEditm1_lift);
}

void NimboConfig::change6(int state)
{
    OptionCheckChanged(state, ui->lineEditLL2, ui->lineEditm1_lift);
}

void NimboConfig::change7(int state)
{
    OptionCheckChanged(state, ui->lineEditLL3, ui->lineEditm1_lift);
}

void NimboConfig::change8(int state)
{
    OptionCheckChanged(state, ui->lineEditLL4, ui->lineEditm1_lift);
}

void NimboConfig::change9(int state)
{
    OptionCheckChanged(state, ui->lineEditS0, ui->lineEditm1_sense);
}

void NimboConfig::change10(int state)
{
    OptionCheckChanged(state, ui->lineEditSS, ui->lineEditm1_sense);
}

void NimboConfig::AddPattern()
{
    MarkModified();
    QTableWidget* table = ui->tableWidgetPattern;
    // The new empty row is added at the end and selected, so RemovePattern would remove it next.
    const int row = table->rowCount();
    table->insertRow(row);
    table->selectRow(row);
}

void NimboConfig::RemovePattern()
{
    QTableWidget* table = ui->tableWidgetPattern;
    const int row = table->currentRow();
    // currentRow is -1 when no row is current. The form is marked modified only when a row is
    // actually removed.
    if (row < 0 || row >= table->rowCount())
        return;
    MarkModified();
    table->removeRow(row);
}
