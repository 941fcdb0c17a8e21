/*
 * Dialog that adds a column to the main form's button connection table or edits one. Row 0 of a
 * column holds a button id and rows 1 to 3 hold press, release and gain. The header reads "T" plus
 * the pin number. The constructor offers only ids no other column uses, takes the pin range from
 * the button type and loads the edited column. OK refuses a pin another column already holds, then
 * writes the header, the id and the three option cells. It also keeps the main form's button count
 * in step with columns that move between a cover id and a real button.
 */
#include "config_editor/dialogs/ButtonPin.h"

#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/FormCells.h"
#include "platform/Prompt.h"
#include "ui_ButtonPin.h"

#include <QLabel>
#include <QTableWidget>

namespace morvel_gui {

namespace {
const QColor Red(255, 0, 0);

// A missing item, or one whose background is dark grey in Dense6Pattern, reads as a value that is
// not set.
bool IsNotSet(const QTableWidgetItem* item)
{
    if (!item)
        return true;
    const QBrush brush = item->background();
    return brush.color() == QColor(Qt::darkGray) && brush.style() == Qt::Dense6Pattern;
}

// Placed over an option cell of a cover-id column, so that the cell shows no value.
QLabel* Cover()
{
    auto* label = new QLabel();
    label->setStyleSheet(QStringLiteral("background-color:dimgray;"));
    return label;
}

// The option line edit a check box stands for and the text it shows when not given.
void FollowCheck(int state, QLineEdit* edit, const char* defaultText)
{
    if (state == Qt::Checked) {
        edit->setEnabled(true);
    } else if (state == Qt::Unchecked) {
        edit->setEnabled(false);
        edit->setText(QString::fromLatin1(defaultText));
    }
}
} // namespace

ButtonPin::ButtonPin(Ui::NimboConfigClass* mainForm, int column, bool isNew, QWidget* parent)
    : QDialog(parent), ui_(new Ui::ButtonPin), mainForm_(mainForm), column_(column), isNew_(isNew)
{
    ui_->setupUi(this);
    // These are checked before the slots are connected, so the check boxes do not touch the edits
    // here.
    for (QCheckBox* box : {ui_->checkBoxPress, ui_->checkBoxRelease, ui_->checkBoxGain})
        box->setChecked(true);

    QTableWidget* table = mainForm_->tableWidgetButtonConnection;
    // Every id a non-cover column already uses is taken off the list, while cover ids stay however
    // often they appear. In edit mode the column's own id comes back so it can be kept.
    QStringList ids{"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "Lift", "Unused"};
    for (int c = 0; c < table->columnCount(); ++c) {
        const QString id = CellText(table, 0, c);
        if (!IsCoverId(id))
            ids.removeOne(id);
    }
    const QString ownId = isNew_ ? QString() : CellText(table, 0, column_);
    if (!isNew_ && !IsCoverId(ownId))
        ids.append(ownId);
    ids.sort();

    connect(ui_->checkBoxPress, &QCheckBox::stateChanged, this, &ButtonPin::PressChange);
    connect(ui_->checkBoxRelease, &QCheckBox::stateChanged, this, &ButtonPin::ReleaseChange);
    connect(ui_->checkBoxGain, &QCheckBox::stateChanged, this, &ButtonPin::GainChange);
    QComboBox* idCombo = ui_->comboBoxButtonId;
    // Adding items below fires this once for the first id, so ButtonIdChange sets the boxes before
    // the mode-specific setup.
    connect(idCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, idCombo](int index) { ButtonIdChange(idCombo->itemText(index)); });
    connect(ui_->pushButtonOK, &QPushButton::clicked, this, &ButtonPin::OK);
    connect(ui_->pushButtonCancel, &QPushButton::clicked, this, &ButtonPin::Cancel);

    bool isNumber = false;
    // The first character of the type text is dropped before parsing. For example, "X12" gives 12
    // and a pin maximum of 11, while text that does not parse gives 0 and a maximum of -1.
    int number = mainForm_->comboBoxButtonTypes->currentText().mid(1).toInt(&isNumber);
    if (!isNumber)
        number = 0;
    // For 44 both ends are set: pins 2 to 45.
    if (number == 44)
        ui_->spinBoxButtonPin->setRange(2, 45);
    else
        ui_->spinBoxButtonPin->setMaximum(number - 1);
    // Without a button type there is no pin to connect; "T-1" must never reach the table.
    hasPinRange_ = number >= 1;
    ui_->pushButtonOK->setEnabled(hasPinRange_);

    if (isNew_) {
        setWindowTitle(QStringLiteral("New Button Connection"));
        ui_->spinBoxButtonPin->setValue(ui_->spinBoxButtonPin->minimum());
        idCombo->addItems(ids);
        // These run after the slots are connected, so each uncheck disables its edit and resets it
        // to the default text.
        ui_->checkBoxGain->setChecked(false);
        ui_->checkBoxPress->setChecked(false);
        ui_->checkBoxRelease->setChecked(false);
    } else {
        setWindowTitle(QStringLiteral("Edit Button Connection"));
        idCombo->addItems(ids);
        // The ids must be in the combo box before LoadColumn, or findText finds nothing.
        LoadColumn();
    }
}

ButtonPin::~ButtonPin() = default;

void ButtonPin::LoadColumn()
{
    QTableWidget* table = mainForm_->tableWidgetButtonConnection;
    const QTableWidgetItem* header = table->horizontalHeaderItem(column_);
    // Reads the pin back from a header built by OK, such as "T12" giving 12. With no header, 0 is
    // clamped to the spin box's range.
    ui_->spinBoxButtonPin->setValue(header ? header->text().mid(1).toInt() : 0);
    const QString id = CellText(table, 0, column_);
    // Selecting the id fires ButtonIdChange, which resets the boxes and texts. That is why the
    // loop below must come after this step.
    const int index = ui_->comboBoxButtonId->findText(id, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui_->comboBoxButtonId->setCurrentIndex(index);
    // A cover-id column has no option values to load.
    if (IsCoverId(id))
        return;
    const struct
    {
        QCheckBox* check;
        QLineEdit* edit;
    } rows[] = {{ui_->checkBoxPress, ui_->lineEditPress},
                {ui_->checkBoxRelease, ui_->lineEditRelease},
                {ui_->checkBoxGain, ui_->lineEditGain}};
    for (int row = 1; row <= 3; ++row) {
        const QTableWidgetItem* item = table->item(row, column_);
        // Unchecking disables the edit and puts back its default text.
        if (IsNotSet(item)) {
            rows[row - 1].check->setChecked(false);
        } else {
            rows[row - 1].check->setChecked(true);
            rows[row - 1].edit->setText(item->text());
        }
    }
}

int ButtonPin::FindColumn(const QString& name) const
{
    const QTableWidget* table = mainForm_->tableWidgetButtonConnection;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* header = table->horizontalHeaderItem(c);
        // Columns without a header item are skipped.
        if (header && header->text() == name)
            return c;
    }
    return -1;
}

int ButtonPin::AdjustButtonCount(int column, int count) const
{
    // Reads the column's old id from the table, so it must run before row 0 is overwritten.
    const bool wasButton = !IsCoverId(CellText(mainForm_->tableWidgetButtonConnection, 0, column));
    const bool isButton = !IsCoverId(ui_->comboBoxButtonId->currentText());
    // For example, a column that held a cover id and now takes a real button adds one to the
    // count.
    if (!wasButton && isButton)
        return count + 1;
    if (wasButton && !isButton)
        return count - 1;
    return count;
}

void ButtonPin::PressChange(int state)
{
    FollowCheck(state, ui_->lineEditPress, "50");
}

void ButtonPin::ReleaseChange(int state)
{
    FollowCheck(state, ui_->lineEditRelease, "45");
}

void ButtonPin::GainChange(int state)
{
    FollowCheck(state, ui_->lineEditGain, "0");
}

void ButtonPin::ButtonIdChange(const QString& text)
{
    const QList<QCheckBox*> boxes{ui_->checkBoxPress, ui_->checkBoxRelease, ui_->checkBoxGain};
    // A cover id has no press, release or gain, so the boxes are locked off and the texts emptied.
    if (IsCoverId(text)) {
        for (QCheckBox* box : boxes) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        for (QLineEdit* edit : {ui_->lineEditPress, ui_->lineEditRelease, ui_->lineEditGain})
            edit->setText(QString());
        return;
    }
    for (QCheckBox* box : boxes) {
        box->setChecked(true);
        box->setEnabled(true);
    }
    // Choosing a real id always restarts from the defaults: 50, 45 and 0.
    ui_->lineEditPress->setText(QStringLiteral("50"));
    ui_->lineEditRelease->setText(QStringLiteral("45"));
    ui_->lineEditGain->setText(QStringLiteral("0"));
}

void ButtonPin::Refuse(const QString& title, const QString& text)
{
    platform::Warning(this, title, text);
    // The pin is selected so the user can type another at once.
    ui_->spinBoxButtonPin->selectAll();
    ui_->spinBoxButtonPin->setFocus();
}

void ButtonPin::OK()
{
    // Nothing is written while the button type gives no pins.
    if (!hasPinRange_)
        return;
    QTableWidget* table = mainForm_->tableWidgetButtonConnection;
    // The spin box text gives the header name, such as "T7", and is what FindColumn looks for.
    const QString name = QStringLiteral("T") + ui_->spinBoxButtonPin->text();
    const int hit = FindColumn(name);
    int count = mainForm_->labelButtonNumber->text().toInt();
    const QString id = ui_->comboBoxButtonId->currentText();
    const QString editRefusal = QStringLiteral("The edit option setting cannot overwrite the existing one.");

    if (isNew_) {
        if (hit != -1) {
            Refuse(
                QStringLiteral("Error"),
                QStringLiteral("New option setting cannot overwrite the existing one. Use 'Edit' instead."));
            return;
        }
        // The new column goes after the last one, with its header and id written before the
        // options.
        const int c = table->columnCount();
        table->setColumnCount(c + 1);
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(name));
        table->setItem(0, c, new QTableWidgetItem(id));
        WriteOptions(c, false);
        close();
        // Cover ids do not count as buttons.
        if (!IsCoverId(id))
            ++count;
    } else {
        const QTableWidgetItem* header = table->horizontalHeaderItem(column_);
        // The header colour is compared with Red to find a column whose pin the current type
        // lacks.
        const bool red = header && header->foreground().color() == Red;
        // A red column names a pin the button type lacks: it must move to another pin.
        const bool keepsOwnPin = !red && hit == column_;
        if (hit != -1 && !keepsOwnPin) {
            Refuse(QStringLiteral("Warning"), editRefusal);
            return;
        }
        count = AdjustButtonCount(column_, count);
        // The header is replaced only when the pin changed to a free one. The new header also
        // drops the red colour.
        if (hit == -1) {
            auto* newHeader = new QTableWidgetItem(name);
            if (red)
                newHeader->setForeground(QColor(0, 0, 0));
            table->setHorizontalHeaderItem(column_, newHeader);
        }
        if (QTableWidgetItem* item = table->item(0, column_))
            item->setText(id);
        else
            table->setItem(0, column_, new QTableWidgetItem(id));
        WriteOptions(column_, true);
        close();
    }
    // Written after close(); the dialog object still exists at this point.
    mainForm_->labelButtonNumber->setText(QString::number(count));
}

void ButtonPin::Cancel()
{
    close();
}

void ButtonPin::WriteOptions(int column, bool edited)
{
    QTableWidget* table = mainForm_->tableWidgetButtonConnection;
    const struct
    {
        QCheckBox* check;
        QLineEdit* edit;
    } rows[] = {{ui_->checkBoxPress, ui_->lineEditPress},
                {ui_->checkBoxRelease, ui_->lineEditRelease},
                {ui_->checkBoxGain, ui_->lineEditGain}};
    for (int row = 1; row <= 3; ++row) {
        if (edited)
            WriteEditedCell(rows[row - 1].check, table, row, column, rows[row - 1].edit,
                            ui_->comboBoxButtonId);
        else
            WriteNewCell(rows[row - 1].check, table, row, column, rows[row - 1].edit, ui_->comboBoxButtonId);
    }
}

void ButtonPin::WriteNewCell(QCheckBox* check, QTableWidget* table, int row, int column, QLineEdit* edit,
                             QComboBox* idCombo)
{
    if (IsCoverId(idCombo->currentText())) {
        // The empty item keeps the cell present under the cover widget.
        table->setItem(row, column, new QTableWidgetItem(QString()));
        table->setCellWidget(row, column, Cover());
        return;
    }
    auto* item = new QTableWidgetItem(edit->text());
    if (!check->isChecked())
        MarkAbsent(item);
    table->setItem(row, column, item);
}

void ButtonPin::WriteEditedCell(QCheckBox* check, QTableWidget* table, int row, int column, QLineEdit* edit,
                                QComboBox* idCombo)
{
    // Any earlier cover is removed first, so a column moving from a cover id to a real button
    // shows its values again.
    table->removeCellWidget(row, column);
    if (IsCoverId(idCombo->currentText())) {
        table->setCellWidget(row, column, Cover());
        return;
    }
    // The existing item is reused so it keeps its place in the table.
    QTableWidgetItem* item = table->item(row, column);
    if (item) {
        item->setText(edit->text());
    } else {
        item = new QTableWidgetItem(edit->text());
        table->setItem(row, column, item);
    }
    // MarkSet is needed because the item may have been marked absent by an earlier edit.
    if (check->isChecked())
        MarkSet(item);
    else
        MarkAbsent(item);
}

} // namespace morvel_gui
