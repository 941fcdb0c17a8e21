#include "config_editor/support/FormFixture.h"

#include "config_editor/window/NimboConfigResources.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

namespace {
const char* const PinRows[] = {"Panel Pin",           "m0_x_lift",           "m0_y_lift",
                               "m0_x_fixed_function", "m0_y_fixed_function", "m0_x_water_function",
                               "m0_y_water_function"};
constexpr int PinColumns = 48;

void PreparePinTable(QTableWidget* table)
{
    table->clear();
    table->setRowCount(7);
    table->setColumnCount(PinColumns);
    for (int row = 0; row < 7; ++row)
        table->setVerticalHeaderItem(row, new QTableWidgetItem(QString::fromLatin1(PinRows[row])));
    for (int column = 0; column < PinColumns; ++column) {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(QStringLiteral("T%1").arg(column)));
        table->setColumnHidden(column, false);
        for (int row = 0; row < 7; ++row)
            table->setItem(row, column, new QTableWidgetItem());
    }
}
} // namespace

void BuildSetupCommandGrid(Ui::NimboConfigClass* ui)
{
    QTableWidget* table = ui->tableSetupCommand;
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const bool combo = column == 0 || column == 1 || column == 4 || row == 1 || row == 6;
            if (combo) {
                auto* box = new QComboBox();
                // cr, cs and g take 0..3; the other fields 0 or 1.
                const bool wide = row == 0 || row == 4 || row == 6;
                box->addItems(wide ? QStringList{"0", "1", "2", "3"} : QStringList{"0", "1"});
                table->setCellWidget(row, column, box);
            } else {
                auto* placeholder = new QLabel();
                placeholder->setStyleSheet(QStringLiteral("background-color:dimgray;"));
                table->setCellWidget(row, column, placeholder);
            }
        }
    }
}

void FillTypeCombos(Ui::NimboConfigClass* ui, const QString& solution)
{
    const bool d = solution == QLatin1String("NimboD");
    const QStringList types = d ? QStringList{"S32", "S48"} : QStringList{"R32", "R44", "R48", "W32", "W48"};
    const QStringList solutions =
        d ? QStringList{"S32", "S48"} : QStringList{"R32", "R44", "R48", "RW32", "RW48"};
    for (QComboBox* box : {ui->comboBoxXtype, ui->comboBoxYtype, ui->comboBoxButtonTypes}) {
        box->clear();
        box->addItems(types);
    }
    ui->comboBoxICSolution->clear();
    ui->comboBoxICSolution->addItems(solutions);
    ui->comboBoxICSolution->setCurrentIndex(-1);
}

void PrepareFormForLoad(Ui::NimboConfigClass* ui)
{
    PreparePinTable(ui->tablepinX);
    PreparePinTable(ui->tablepinY);
    for (QTableWidget* table :
         {ui->tableXMethod, ui->tableYMethod, ui->tableXWater, ui->tableYWater, ui->tableWidgetButtonOption})
        table->setColumnCount(0);
    for (QLabel* label :
         {ui->labelXaxis, ui->labelYaxis, ui->labelXwater, ui->labelYwater, ui->labelNumberOfOption})
        label->setText(QStringLiteral("0"));
    ui->tableWidgetEEPRom->clearContents();
    ui->tableWidgetButtonEeprom->clearContents();
    BuildSetupCommandGrid(ui);
}

FormFixture::FormFixture() : window_(new QMainWindow())
{
    InitNimboConfigResources();
    ui_.setupUi(window_.get());
    PrepareFormForLoad(&ui_);
}

FormFixture::~FormFixture() = default;
