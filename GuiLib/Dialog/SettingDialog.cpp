/*
 * Copies the two resolutions and two mirroring choices from the settings store into the form, and
 * writes all four back when the dialog is accepted.
 */
#include "Dialog/SettingDialog.h"

#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"

namespace {
void LoadResolution(const Settings& settings, const char* key, QSpinBox* box)
{
    ConfigParameter parameter;
    // A missing key or empty value leaves the spin box at its form default.
    if (settings.Find(key, parameter) && !parameter.Value().empty())
        box->setValue(ToInt(parameter.Value()));
}

void LoadReverse(const Settings& settings, const char* key, QComboBox* box)
{
    ConfigParameter parameter;
    // Only the exact text "True" selects index 1; any other value leaves the form's index.
    if (settings.Find(key, parameter) && parameter.Value() == "True")
        box->setCurrentIndex(1);
}

void Store(Settings& settings, const char* key, const QString& value)
{
    settings.InsertOrReplace(ConfigParameter(key, value.toLocal8Bit().toStdString()));
}
} // namespace

SettingDialog::SettingDialog(Settings* settings, QWidget* parent) : QDialog(parent), settings(settings)
{
    ui.setupUi(this);
    connect(ui.buttonSet, &QPushButton::clicked, this, &SettingDialog::accept);
    LoadResolution(*settings, keys::kXRes, ui.xResSpinBox);
    LoadResolution(*settings, keys::kYRes, ui.yResSpinBox);
    LoadReverse(*settings, keys::kXReverse, ui.comboXReverse);
    LoadReverse(*settings, keys::kYReverse, ui.comboYReverse);
}

void SettingDialog::accept()
{
    // text() is stored, so any prefix or suffix set on the box is stored with the number.
    Store(*settings, keys::kXRes, ui.xResSpinBox->text());
    Store(*settings, keys::kYRes, ui.yResSpinBox->text());
    // The combo's text is stored, so LoadReverse restores index 1 only if that item reads "True".
    Store(*settings, keys::kXReverse, ui.comboXReverse->currentText());
    Store(*settings, keys::kYReverse, ui.comboYReverse->currentText());
    QDialog::accept();
}
