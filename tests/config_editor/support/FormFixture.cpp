#include "config_editor/support/FormFixture.h"

#include "config_editor/window/FormReset.h"
#include "config_editor/window/NimboConfigResources.h"

#include <QTableWidget>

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
