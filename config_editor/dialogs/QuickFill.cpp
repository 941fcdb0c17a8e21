/*
 * Writes a run of controller pins into tablepinX or tablepinY of the main form. For each pin it
 * finds the column whose header carries that number, then puts a panel pin (a letter plus a count)
 * into row 0 and the chosen lifts into rows 1 and 2. The run-end spin boxes are limited by the pin
 * type named on the tab. The last panel pin is recomputed whenever a run end or the first panel
 * pin changes. FillPinTable does the same fill with fixed defaults without the dialog, and clear
 * empties the table.
 */
#include "config_editor/dialogs/QuickFill.h"

#include "config_editor/form/NimboConfigForm.h"
#include "platform/Prompt.h"
#include "ui_QuickFill.h"

#include <QStringList>
#include <cstdlib>

namespace {

// The column whose header names pin ("T" and the number); -1 when the table has none.
int PinColumn(const QTableWidget* table, int pin)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        if (!header)
            continue;
        bool ok = false;
        // The first header character is skipped and the rest read as decimal, so "T7" matches pin
        // 7; ok keeps a non-numeric header from matching pin 0.
        if (header->text().mid(1).toInt(&ok, 10) == pin && ok)
            return column;
    }
    return -1;
}

void SetCellText(QTableWidget* table, int row, int column, const QString& text)
{
    // Rows past the table's end are skipped, so a table with fewer rows keeps those lifts
    // unwritten.
    if (row >= table->rowCount())
        return;
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// Writes the run first..second (either direction); the k-th pin gets row 0 from panel(k) and the
// two lift rows. Pins without a column are returned.
template <typename PanelText>
QList<int> WriteRun(QTableWidget* table, int first, int second, const PanelText& panel, const QString& xLift,
                    const QString& yLift)
{
    QList<int> missing;
    // Example: first 5, second 2 gives step -1 and count 4, pins 5, 4, 3, 2. Meanwhile k runs 0 to
    // 3, so the panel pins still count up.
    const int step = first <= second ? 1 : -1;
    const int count = std::abs(second - first) + 1;
    for (int k = 0; k < count; ++k) {
        const int pin = first + step * k;
        const int column = PinColumn(table, pin);
        if (column < 0) {
            missing.append(pin);
            continue;
        }
        if (table->rowCount() > 0)
            table->setItem(0, column, new QTableWidgetItem(panel(k)));
        SetCellText(table, 1, column, xLift);
        SetCellText(table, 2, column, yLift);
    }
    return missing;
}

} // namespace

QuickFill::QuickFill(Ui::NimboConfigClass* window, int axis, QWidget* parent)
    : QDialog(parent), ui_(new Ui::QuickFill), window_(window), axis_(axis)
{
    ui_->setupUi(this);
    // For any other axis the label keeps the text the form gave it.
    if (axis_ == 0 || axis_ == 1)
        ui_->labelType->setText(window_->tabPin->tabText(axis_));

    connect(ui_->pushButtonClear, &QPushButton::clicked, this, &QuickFill::clear);
    connect(ui_->pushButtonSet, &QPushButton::clicked, this, &QuickFill::set);
    connect(ui_->pushButtonCancel, &QPushButton::clicked, this, &QuickFill::cancel);
    connect(ui_->spinTFirst, qOverload<int>(&QSpinBox::valueChanged), this, &QuickFill::change1);
    connect(ui_->spinTSecond, qOverload<int>(&QSpinBox::valueChanged), this, &QuickFill::change2);
    connect(ui_->spinXFirst, qOverload<int>(&QSpinBox::valueChanged), this, &QuickFill::change3);

    // The pins of the type shown on the tab.
    const QString type = ui_->labelType->text();
    int low = -1;
    int high = -1;
    // The checks run in the order "32", "44", "48" and the first match wins. A type with none of
    // them keeps the ranges the form set.
    if (type.contains(QLatin1String("32"))) {
        low = 0;
        high = 31;
    } else if (type.contains(QLatin1String("44"))) {
        low = 2;
        high = 45;
    } else if (type.contains(QLatin1String("48"))) {
        low = 0;
        high = 47;
    }
    if (low >= 0) {
        ui_->spinTFirst->setRange(low, high);
        ui_->spinTSecond->setRange(low, high);
    }
}

QuickFill::~QuickFill() = default;

QTableWidget* QuickFill::Table() const
{
    if (axis_ == 0)
        return window_->tablepinX;
    if (axis_ == 1)
        return window_->tablepinY;
    return nullptr;
}

void QuickFill::change1(int)
{
    ShowLastPanelPin();
}

void QuickFill::change2(int)
{
    ShowLastPanelPin();
}

void QuickFill::change3(int)
{
    ShowLastPanelPin();
}

void QuickFill::ShowLastPanelPin()
{
    // The panel run is as long as the controller run: pins 10 to 14 with first panel pin 3 show 3
    // + 4 = 7.
    ui_->spinXSecond->setValue(ui_->spinXFirst->value() +
                               std::abs(ui_->spinTSecond->value() - ui_->spinTFirst->value()));
}

void QuickFill::set()
{
    // A type containing "44" has its range start at 2, so both run ends are checked. The dialog
    // closes after the warning without writing anything.
    if (ui_->labelType->text().contains(QLatin1String("44")) &&
        (ui_->spinTFirst->value() < 2 || ui_->spinTSecond->value() < 2)) {
        platform::Warning(this, QStringLiteral("Error"),
                          QStringLiteral("Please set it again. Nimbo Pin data is out of range!"));
        close();
        return;
    }
    QTableWidget* table = Table();
    if (table) {
        const int first = ui_->spinTFirst->value();
        const int second = ui_->spinTSecond->value();
        const int start = ui_->spinXFirst->value();
        const QString letter = ui_->comboBoxPanel->currentText();
        const QList<int> missing = WriteRun(
            table, first, second, [&](int k) { return letter + QString::number(start + k); },
            ui_->comboBoxXLift->currentText(), ui_->comboBoxYLift->currentText());
        // Missing pins are reported together, after every other pin of the run was written.
        if (!missing.isEmpty()) {
            QStringList pins;
            for (int pin : missing)
                pins.append(QStringLiteral("T%1").arg(pin));
            platform::Warning(this, QStringLiteral("Warning"),
                              QStringLiteral("These Nimbo Pins are not in the table and were not set: ") +
                                  pins.join(QStringLiteral(", ")));
        }
    }
    close();
}

void QuickFill::clear()
{
    QTableWidget* table = Table();
    if (!table)
        return;
    for (int column = 0; column < table->columnCount(); ++column) {
        // A new item drops the panel pin's text and any colour it had.
        if (table->rowCount() > 0 && table->item(0, column))
            table->setItem(0, column, new QTableWidgetItem());
        for (int row = 1; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, column);
            // Lift rows are only emptied, so their items and colours stay.
            if (item && !item->text().isEmpty())
                item->setText(QString());
        }
    }
}

void QuickFill::cancel()
{
    close();
}

QList<int> QuickFill::FillPinTable(int first, int second, QTableWidget* table, const QString& prefix)
{
    if (!table)
        return {};
    // "B" counts from 1: pins 0 to 2 get B1, B2, B3. Any other prefix starts at 0.
    const int start = prefix == QLatin1String("B") ? 1 : 0;
    return WriteRun(
        table, first, second, [&](int k) { return prefix + QString::number(start + k); }, QStringLiteral("0"),
        QStringLiteral("0"));
}
