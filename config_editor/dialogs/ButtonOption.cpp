/*
 * Dialog that fills in one button M0 option: up to four check-box and spin-box pairs, an index
 * number and a free-pin table. It loads from and writes back to one column of the main form's
 * button option table. The constructor sets defaults, wires the slots, bounds the index and then
 * loads the column. OK picks the target column through option_column, appends a column when none
 * exists, writes the fields and tidies the table. It closes the dialog only when the write was not
 * refused.
 */
#include "config_editor/dialogs/ButtonOption.h"

#include "config_editor/form/NimboConfigForm.h"
#include "platform/Prompt.h"
#include "ui_ButtonOption.h"

#include <QIcon>

namespace morvel_gui {

namespace {
// A PartiallyChecked state changes nothing; unchecking both disables the spin box and resets it to
// 0.
void Follow(int state, QSpinBox* spin)
{
    if (state == Qt::Checked) {
        spin->setEnabled(true);
    } else if (state == Qt::Unchecked) {
        spin->setEnabled(false);
        spin->setValue(0);
    }
}
} // namespace

ButtonOption::ButtonOption(Ui::NimboConfigClass* window, int column, bool isNew, QWidget* parent)
    : QDialog(parent), ui_(new Ui::ButtonOption), window_(window), column_(column), isNew_(isNew)
{
    ui_->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/NimboConfig/Resources/WindowTitle.png")));
    // Every option starts off; LoadColumn later re-checks those the edited column sets.
    for (const option_column::OptionField& field : Fields()) {
        field.spin->setEnabled(false);
        field.check->setChecked(false);
    }
    ui_->tableWidgetFreePin->resizeColumnsToContents();
    ui_->spinBoxIndexNumber->setValue(1);

    // Options that do not set a value use the buttons' default setup command.
    ui_->spinBoxCr->setValue(window_->spinBoxcr->value());
    ui_->spinBoxPl->setValue(window_->spinBoxpl->value());
    ui_->spinBoxCs->setValue(window_->spinBoxcs->value());
    ui_->spinBoxG->setValue(window_->spinBoxg->value());

    connect(ui_->checkBoxCr, &QCheckBox::stateChanged, this, &ButtonOption::CrChange);
    connect(ui_->checkBoxPl, &QCheckBox::stateChanged, this, &ButtonOption::PlChange);
    connect(ui_->checkBoxCs, &QCheckBox::stateChanged, this, &ButtonOption::CsChange);
    connect(ui_->checkBoxG, &QCheckBox::stateChanged, this, &ButtonOption::GChange);
    connect(ui_->pushButtonOK, &QPushButton::clicked, this, &ButtonOption::OK);
    connect(ui_->pushButtonCancel, &QPushButton::clicked, this, &ButtonOption::Cancel);
    connect(ui_->pushButtonAddRow, &QPushButton::clicked, this, &ButtonOption::AddRow);
    connect(ui_->pushButtonRemoveRow, &QPushButton::clicked, this, &ButtonOption::RemoveRow);

    // One index per button; below one button the toolkit lowers the minimum to the maximum.
    ui_->spinBoxIndexNumber->setMinimum(1);
    // A label that is not a number parses as 0, so the maximum becomes 0.
    ui_->spinBoxIndexNumber->setMaximum(window_->labelButtonNumber->text().toInt(nullptr, 10));

    // Runs after the index range is set, so the loaded index is clamped to the number of buttons.
    LoadColumn();
}

ButtonOption::~ButtonOption() = default;

option_column::OptionFields ButtonOption::Fields() const
{
    // The order matches the option rows of the table column, so it must not change.
    return {{{ui_->checkBoxCr, ui_->spinBoxCr},
             {ui_->checkBoxPl, ui_->spinBoxPl},
             {ui_->checkBoxCs, ui_->spinBoxCs},
             {ui_->checkBoxG, ui_->spinBoxG}}};
}

void ButtonOption::LoadColumn()
{
    setWindowTitle(isNew_ ? QStringLiteral("New Button M0 Option") : QStringLiteral("Edit Button M0 Option"));
    if (isNew_) {
        // A new option starts at the lowest index with no free-pin rows.
        ui_->spinBoxIndexNumber->setValue(ui_->spinBoxIndexNumber->minimum());
        ui_->tableWidgetFreePin->setRowCount(0);
        return;
    }
    option_column::LoadColumn(window_->tableWidgetButtonOption, column_, Fields(), ui_->spinBoxIndexNumber,
                              ui_->tableWidgetFreePin);
}

void ButtonOption::CrChange(int state)
{
    Follow(state, ui_->spinBoxCr);
}

void ButtonOption::PlChange(int state)
{
    Follow(state, ui_->spinBoxPl);
}

void ButtonOption::CsChange(int state)
{
    Follow(state, ui_->spinBoxCs);
}

void ButtonOption::GChange(int state)
{
    Follow(state, ui_->spinBoxG);
}

void ButtonOption::OK()
{
    QTableWidget* table = window_->tableWidgetButtonOption;
    const QString index = option_column::SpinText(ui_->spinBoxIndexNumber);
    bool refused = false;
    // refused comes back true when a new option's index already has a column; a negative column
    // means no column holds the index.
    int column = option_column::TargetColumn(table, index, isNew_, column_, &refused);
    if (refused) {
        platform::Warning(
            this, QStringLiteral("Error"),
            QStringLiteral("New option setting cannot overwrite the existing one. Use 'Edit' instead."));
        ui_->spinBoxIndexNumber->setFocus();
        ui_->spinBoxIndexNumber->selectAll();
    } else {
        // Appending first gives WriteColumn a real column to fill.
        const bool append = column < 0;
        if (append)
            column = option_column::AppendColumn(table, index);
        WriteColumn(column);
        if (append)
            window_->labelNumberOfOption->setText(QString::number(table->columnCount()));
    }
    // Runs on a refusal too, so the table is tidied whichever branch was taken.
    option_column::Tidy(table);
    if (!refused)
        accept();
}

void ButtonOption::WriteColumn(int column)
{
    option_column::WriteColumn(window_->tableWidgetButtonOption, column, Fields(), ui_->tableWidgetFreePin);
}

void ButtonOption::Cancel()
{
    reject();
}

void ButtonOption::AddRow()
{
    option_column::AddRow(ui_->tableWidgetFreePin);
}

void ButtonOption::RemoveRow()
{
    option_column::RemoveRow(ui_->tableWidgetFreePin);
}

} // namespace morvel_gui
