#pragma once

#include "config_editor/form/NimboConfigForm.h"

#include <QMainWindow>
#include <memory>

// Prepares the form's widgets with the window's own reset steps before it reads a document:
// pin tables with the columns T0..T47 holding empty items, no option columns, count labels
// "0", empty EEPROM tables, and the setup-command grid of combo boxes and placeholders.
void PrepareFormForLoad(Ui::NimboConfigClass* ui);

// Fills the type boxes as the window does for an IC solution ("NimboC" or "NimboD"):
// X and Y type, the IC-solution box (no current item) and the button type box.
void FillTypeCombos(Ui::NimboConfigClass* ui, const QString& solution = QStringLiteral("NimboC"));

// A window carrying the built form, prepared for a load.
class FormFixture
{
public:
    FormFixture();
    ~FormFixture();
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    Ui::NimboConfigClass* ui() { return &ui_; }
    QMainWindow* window() { return window_.get(); }

private:
    std::unique_ptr<QMainWindow> window_;
    Ui::NimboConfigClass ui_;
};
