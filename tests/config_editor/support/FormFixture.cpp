/*
 * Builds the editor form on a fresh main window and runs the window's own reset steps on it, so
 * each test starts from the state a load expects. FillTypeCombos refills the type boxes for an IC
 * solution. PrepareFormForLoad clears the pin, option and EEPROM tables and rebuilds the
 * setup-command cells. The fixture constructor initialises resources, builds the form with setupUi
 * and then prepares it.
 */
#include "config_editor/support/FormFixture.h"

#include "config_editor/form/NimboConfigResources.h"
#include "config_editor/window/FormReset.h"
#include "config_editor/window/TypeCodes.h"

#include <QComboBox>

#include <QTableWidget>

void FillTypeCombos(Ui::NimboConfigClass* ui, const QString& solution)
{
    const bool nimboD = type_codes::IsNimboD(solution);
    for (QComboBox* box : {ui->comboBoxXtype, ui->comboBoxYtype, ui->comboBoxButtonTypes}) {
        box->clear();
        box->addItems(type_codes::TypeItems(nimboD));
    }
    ui->comboBoxICSolution->clear();
    ui->comboBoxICSolution->addItems(type_codes::IcSolutionItems(nimboD));
    // An index of -1 leaves the IC-solution box with no current item, so nothing is chosen until a
    // document selects a solution.
    ui->comboBoxICSolution->setCurrentIndex(-1);
}

void PrepareFormForLoad(Ui::NimboConfigClass* ui)
{
    form_reset::PreparePinTable(ui->tablepinX);
    form_reset::PreparePinTable(ui->tablepinY);
    for (QTableWidget* table : {ui->tableXMethod, ui->tableYMethod, ui->tableXWater, ui->tableYWater})
        form_reset::ResetOptionTable(ui, table);
    form_reset::ResetButtonOptions(ui);
    ui->tableWidgetEEPRom->clearContents();
    ui->tableWidgetButtonEeprom->clearContents();
    form_reset::BuildSetupCommandCells(ui, nullptr, {});
}

FormFixture::FormFixture() : window_(new QMainWindow())
{
    InitNimboConfigResources();
    ui_.setupUi(window_.get());
    PrepareFormForLoad(&ui_);
}

FormFixture::~FormFixture() = default;
