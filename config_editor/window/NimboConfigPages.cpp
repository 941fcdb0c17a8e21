// The EEPROM, setup-command and button pages: context menus, row moves, button dialogs, view actions.
#include "config_editor/dialogs/AddEEPROMParameters.h"
#include "config_editor/dialogs/ButtonOption.h"
#include "config_editor/dialogs/ButtonPin.h"
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/DistortionBox.h"
#include "config_editor/model/EepromNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/window/NimboConfig.h"
#include "platform/Prompt.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace {
// The EEPROM row name whose move must not be seen by IcSolutionChange halfway through.
const QString IcSolutionName = QStringLiteral("EEP_IC_SOLUTION");
} // namespace

// These links are not part of the editor or cell sets, so a document load does not disconnect
// them.
void NimboConfig::ConnectPages()
{
    connect(ui->actionFont_Size, &QAction::triggered, this, &NimboConfig::Font);
    connect(ui->tableWidgetButtonConnection, &QTableWidget::cellDoubleClicked, this,
            &NimboConfig::OpenButtonConnectionEdit);
    connect(ui->tableWidgetButtonOption, &QTableWidget::cellDoubleClicked, this,
            &NimboConfig::OpenButtonEdit);
    connect(ui->tableWidgetButtonOption, &QWidget::customContextMenuRequested, this,
            &NimboConfig::OptionButtonContextMenu);
    connect(ui->tableWidgetButtonConnection, &QWidget::customContextMenuRequested, this,
            &NimboConfig::ButtonPinContextMenu);
    connect(ui->tableWidgetEEPRom, &QWidget::customContextMenuRequested, this,
            &NimboConfig::EEPRomContextMenu);
    connect(ui->listWidget, &QWidget::customContextMenuRequested, this, &NimboConfig::ListWidgetContextMenu);
}

// Shows the menu at the mouse position. Callers ignore the returned action and act through the
// triggered connections they made.
QAction* NimboConfig::RunMenu(QMenu* menu)
{
    return platform::Prompt::Current().Menu(menu, QCursor::pos());
}

// ---- EEPROM parameters

void NimboConfig::EEPRomContextMenu(const QPoint&)
{
    // Without a loaded document there is nothing to offer.
    morvel_gui::EepromNode* node = nullptr;
    // The shared pointer keeps the node alive while the dialog below holds the raw pointer, until
    // this method returns.
    boost::shared_ptr<morvel_gui::EepromNode> found;
    if (documentLoaded) {
        found = boost::dynamic_pointer_cast<morvel_gui::EepromNode>(morvel_gui::GetNodeByPath("eprom_param"));
        node = found.get();
    }
    AddEEPROMParameters adder(this, node, ui.get());
    QMenu menu(ui->tableWidgetEEPRom);
    QAction* add = menu.addAction(tr("Add New"));
    QAction* remove = menu.addAction(tr("Remove"));
    // Remove takes the current row away; without one it would do nothing.
    remove->setEnabled(ui->tableWidgetEEPRom->currentRow() >= 0);
    connect(remove, &QAction::triggered, this, &NimboConfig::removeEEPRom);
    // Add New runs the dialog modally while still inside this method, so the dialog, which lives
    // on the stack, outlives it.
    connect(add, &QAction::triggered, &adder, &QDialog::exec);
    RunMenu(&menu);
}

// Acts on the row that is current when the action fires, after a confirmation whose default is
// Yes.
void NimboConfig::removeEEPRom()
{
    QTableWidget* table = ui->tableWidgetEEPRom;
    const int row = table->currentRow();
    if (table->rowCount() == 0 || row < 0)
        return;
    const QMessageBox::StandardButton answer = platform::Warning(
        this, QStringLiteral("Warning"), QStringLiteral("Are you sure you want to remove this parameter?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    table->removeRow(row);
    MarkModified();
}

// Ctrl+Down and Ctrl+Up move the current EEPROM row by one and consume the key. For example, on
// row 2 of 5, Ctrl+Down moves it to row 3. On the last row Ctrl+Down leaves to at -1, so the key
// goes on to the table.
bool NimboConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->tableWidgetEEPRom || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    QTableWidget* table = ui->tableWidgetEEPRom;
    const int row = table->currentRow();
    // With no row to move the key goes on to the table.
    if (row < 0 || row >= table->rowCount())
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool control = key->modifiers() & Qt::ControlModifier;
    int to = -1;
    if (key->key() == Qt::Key_Down && control && row + 1 < table->rowCount())
        to = row + 1;
    else if (key->key() == Qt::Key_Up && control && row > 0)
        to = row - 1;
    if (to < 0)
        return QMainWindow::eventFilter(watched, event);
    swichRows(row, to);
    // Selecting the whole new row keeps it current, so repeated presses go on moving the same row.
    table->setCurrentCell(
        to, 0, QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
    return true;
}

// Only columns 0 and 1 are carried. Their texts are copied into new items before removeRow deletes
// the old ones.
void NimboConfig::swichRows(int from, int to)
{
    QTableWidget* table = ui->tableWidgetEEPRom;
    // A distortion row takes its word along; the box is rebuilt in the new row.
    const auto* oldBox = qobject_cast<const QComboBox*>(table->cellWidget(from, 1));
    const bool distortion = oldBox != nullptr;
    const QString word = oldBox ? oldBox->currentText() : QString();
    auto* name = new QTableWidgetItem(morvel_gui::CellText(table, from, 0));
    // Half-moved, the row would read as an empty IC solution.
    const bool suspended = name->text() == IcSolutionName && icSolutionCell_;
    if (suspended) {
        disconnect(icSolutionCell_);
        icSolutionCell_ = QMetaObject::Connection();
    }
    QTableWidgetItem* value = nullptr;
    if (const QTableWidgetItem* old = table->item(from, 1))
        value = new QTableWidgetItem(old->text());

    // The two rows are neighbours, so removing and inserting at to places the row right. For
    // example, moving row 2 to 3 removes row 2, the old row 3 becomes row 2, and inserting at 3
    // puts the moved row after it.
    table->removeRow(from);
    table->insertRow(to);
    table->setItem(to, 0, name);
    if (distortion) {
        morvel_gui::PutDistortionBox(table, to, word);
        // The copied value was never handed to the table, so it is deleted here. The box carries
        // the word instead.
        delete value;
    } else if (value) {
        table->setItem(to, 1, value);
    }
    if (suspended)
        icSolutionCell_ = connect(table, &QTableWidget::cellChanged, this, &NimboConfig::IcSolutionChange);
}

// ---- button connections

void NimboConfig::ButtonPinContextMenu(const QPoint&)
{
    RunTableMenu(ui->tableWidgetButtonConnection, &NimboConfig::ButtonPinNew, &NimboConfig::ButtonPinEdit,
                 &NimboConfig::ButtonPinRemove);
}

void NimboConfig::ButtonPinNew()
{
    morvel_gui::ButtonPin dialog(ui.get(), ui->tableWidgetButtonConnection->currentColumn(), true);
    dialog.exec();
}

void NimboConfig::ButtonPinEdit()
{
    EditButtonPin(morvel_gui::EditColumnOf(ui->tableWidgetButtonConnection));
}

void NimboConfig::EditButtonPin(int column)
{
    // A column of -1 from EditColumnOf, or one that no longer exists, opens no dialog.
    if (column < 0 || column >= ui->tableWidgetButtonConnection->columnCount())
        return;
    morvel_gui::ButtonPin dialog(ui.get(), column, false);
    dialog.exec();
}

void NimboConfig::OpenButtonConnectionEdit(int, int column)
{
    // The lambda captures by reference, which holds because WithCellSlotSuspended runs it before
    // returning.
    WithCellSlotSuspended(ui->tableWidgetButtonConnection, [&] { EditButtonPin(column); });
}

void NimboConfig::ButtonPinRemove()
{
    QTableWidget* table = ui->tableWidgetButtonConnection;
    const int column = morvel_gui::CurrentColumnOf(table);
    if (column < 0)
        return;
    // Cover ids are not counted as buttons. For example, with the label at 4, removing a non-cover
    // column gives 3, and an option table with 4 columns is cut to 3. The count never drops below
    // 0.
    int count = ui->labelButtonNumber->text().toInt();
    const QString id = morvel_gui::CellText(table, 0, column);
    const QMessageBox::StandardButton answer = platform::Warning(
        this, QStringLiteral("Warning"),
        QStringLiteral("Are you sure you want to remove the option setting for index_number ") + id +
            QStringLiteral(" ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    table->removeColumn(column);
    if (!morvel_gui::IsCoverId(id))
        count = std::max(0, count - 1);
    ui->labelButtonNumber->setText(QString::number(count));
    MarkModified();
    // No more options than buttons: the last ones go.
    QTableWidget* options = ui->tableWidgetButtonOption;
    if (options->columnCount() > count) {
        // Shrinking the column count drops the trailing option columns.
        options->setColumnCount(count);
        ui->labelNumberOfOption->setText(QString::number(count));
    }
}

// ---- button options

void NimboConfig::OptionButtonContextMenu(const QPoint&)
{
    RunTableMenu(ui->tableWidgetButtonOption, &NimboConfig::OpenButtonNew, &NimboConfig::OpenButtonAdd,
                 &NimboConfig::OpenButtonRemove);
}

void NimboConfig::OpenButtonNew()
{
    morvel_gui::ButtonOption editor(ui.get(), ui->tableWidgetButtonOption->currentColumn(), true);
    editor.exec();
}

void NimboConfig::OpenButtonAdd()
{
    EditButtonOption(morvel_gui::EditColumnOf(ui->tableWidgetButtonOption));
}

void NimboConfig::EditButtonOption(int column)
{
    if (column < 0 || column >= ui->tableWidgetButtonOption->columnCount())
        return;
    morvel_gui::ButtonOption editor(ui.get(), column, false);
    editor.exec();
}

void NimboConfig::OpenButtonEdit(int, int column)
{
    WithCellSlotSuspended(ui->tableWidgetButtonOption, [&] { EditButtonOption(column); });
}

void NimboConfig::OpenButtonRemove()
{
    RemoveOptionColumn(ui->tableWidgetButtonOption, ui->labelNumberOfOption);
}

// ---- page list and view

void NimboConfig::ListWidgetContextMenu(const QPoint&)
{
    QMenu menu(this);
    // The action stays with the form.
    menu.addAction(ui->actionButtonSupport);
    RunMenu(&menu);
}

void NimboConfig::Font()
{
    bool chosen = false;
    // The current window font is passed as the starting choice.
    setFont(platform::Prompt::Current().Font(&chosen, font(), nullptr));
}
