// The pin ranges of the wizard's pin and button pages and the ends of the pin runs.
#include "config_editor/dialogs/WizardDialog.h"
#include "config_editor/model/Solution.h"
#include "images/ConfSettings.h"
#include "ui_WizardDialog.h"

#include <QSettings>

namespace {

struct Solution
{
    bool nimboD;
    int index;
    int maxElectrodes;
    int minPin;
    int maxPin;
    bool sameChipForX;
    QStringList buttonTypes;
};

const Solution Solutions[] = {
    {true, 1, 32, 0, 31, true, {"S32"}},          {true, 2, 48, 0, 47, true, {"S48"}},
    {false, 1, 32, 0, 31, true, {"R32"}},         {false, 2, 44, 2, 45, true, {"R44"}},
    {false, 3, 48, 0, 47, true, {"R48"}},         {false, 4, 32, 0, 31, false, {"R44", "W32"}},
    {false, 5, 48, 0, 47, false, {"R44", "W48"}},
};

} // namespace

int WizardDialog::ButtonCount(const QString& text) const
{
    return text.left(text.size() - 1).toInt();
}

void WizardDialog::PinTypeChanged(int index)
{
    ui_->comboBoxButtonType->clear();
    const bool nimboD =
        morvel_gui::IsNimboD(settings_->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    if (index == 0) {
        SetPinRanges(0, 0, 0, true);
        return;
    }
    for (const Solution& row : Solutions) {
        if (row.nimboD != nimboD || row.index != index)
            continue;
        SetPinRanges(row.maxPin, row.minPin, row.maxElectrodes, row.sameChipForX);
        for (const QString& type : row.buttonTypes)
            ui_->comboBoxButtonType->addItem(type);
        return;
    }
}

// Sets the ranges of every X, Y and button pin spin box. QSpinBox clamps each current value into
// its new range, so shown values can change here.
void WizardDialog::SetPinRanges(int maxPin, int minPin, int maxElectrodes, bool sameChipForX)
{
    // When sameChipForX is false, X ignores the row and gets 44 electrodes on pins 2..45. Y and
    // the buttons still use the row's own values.
    const int xElectrodes = sameChipForX ? maxElectrodes : 44;
    const int xMax = sameChipForX ? maxPin : 45;
    const int xMin = sameChipForX ? minPin : 2;
    ui_->spinBoxXElectrodesNumber->setMaximum(xElectrodes);
    const QList<QSpinBox*> xPins = {ui_->spinBoxXPinStart, ui_->spinBoxXPinEnd, ui_->spinBoxXFirstDummy,
                                    ui_->spinBoxXLastDummy};
    for (QSpinBox* box : xPins)
        box->setMaximum(xMax);
    for (QSpinBox* box : xPins)
        box->setMinimum(xMin);
    ui_->spinBoxYElectrodesNumber->setMaximum(maxElectrodes);
    // The Y pins and the button pins share one range, maxPin down to minPin.
    for (const QList<QSpinBox*>& group :
         {QList<QSpinBox*>{ui_->spinBoxYPinStart, ui_->spinBoxYPinEnd, ui_->spinBoxYFirstDummy,
                           ui_->spinBoxYLastDummy},
          QList<QSpinBox*>{ui_->spinBoxButtonStart, ui_->spinBoxButtonEnd, ui_->spinBoxLiftButton,
                           ui_->spinBoxUnusedButton}}) {
        for (QSpinBox* box : group)
            box->setMaximum(maxPin);
        for (QSpinBox* box : group)
            box->setMinimum(minPin);
    }
}

namespace {
// The last pin of an inclusive run of count pins, going up when normal and down otherwise. For
// example, start 2 with count 44 gives 45 normal and -41 inverse, and start 45 with count 44 gives
// 2 inverse.
int RunEnd(int start, int count, bool normal)
{
    return normal ? start + count - 1 : start - count + 1;
}
} // namespace

// The electrode count changed: the start is kept and only the end moves.
void WizardDialog::ElectrodesSetXPinEndValue(int count)
{
    ui_->spinBoxXPinEnd->setValue(
        RunEnd(ui_->spinBoxXPinStart->value(), count, ui_->radioButtonXNormal->isChecked()));
}

void WizardDialog::StartSetXPinEndValue(int start)
{
    ui_->spinBoxXPinEnd->setValue(
        RunEnd(start, ui_->spinBoxXElectrodesNumber->value(), ui_->radioButtonXNormal->isChecked()));
}

// The direction flipped: the old end becomes the new start, so the run covers the same pins in
// reverse. Normal 0..31 with 32 electrodes turns into start 31, end 31-32+1 = 0.
void WizardDialog::ChangeXPinValue(bool normal)
{
    const int count = ui_->spinBoxXElectrodesNumber->value();
    const int end = ui_->spinBoxXPinEnd->value();
    ui_->spinBoxXPinStart->setValue(end);
    ui_->spinBoxXPinEnd->setValue(RunEnd(end, count, normal));
}

void WizardDialog::ElectrodesSetYPinEndValue(int count)
{
    ui_->spinBoxYPinEnd->setValue(
        RunEnd(ui_->spinBoxYPinStart->value(), count, ui_->radioButtonYNormal->isChecked()));
}

void WizardDialog::StartSetYPinEndValue(int start)
{
    ui_->spinBoxYPinEnd->setValue(
        RunEnd(start, ui_->spinBoxYElectrodesNumber->value(), ui_->radioButtonYNormal->isChecked()));
}

void WizardDialog::ChangeYPinValue(bool normal)
{
    const int count = ui_->spinBoxYElectrodesNumber->value();
    const int end = ui_->spinBoxYPinEnd->value();
    ui_->spinBoxYPinStart->setValue(end);
    ui_->spinBoxYPinEnd->setValue(RunEnd(end, count, normal));
}

// The end is computed from the current start first. A count of 0 then zeroes both start and end
// and disables the start, lift and unused boxes.
void WizardDialog::ButtonNumberTextChanged(const QString& text)
{
    const int count = ButtonCount(text);
    ui_->spinBoxButtonEnd->setValue(
        RunEnd(ui_->spinBoxButtonStart->value(), count, ui_->radioButtonNormal->isChecked()));
    if (count == 0) {
        ui_->spinBoxButtonStart->setValue(0);
        ui_->spinBoxButtonEnd->setValue(0);
    }
    for (QSpinBox* box : {ui_->spinBoxButtonStart, ui_->spinBoxLiftButton, ui_->spinBoxUnusedButton})
        box->setEnabled(count != 0);
}

// The button count comes from the combo text through ButtonCount, with the same rule as
// ButtonNumberTextChanged.
void WizardDialog::StartSetButtonEndValue(int start)
{
    ui_->spinBoxButtonEnd->setValue(RunEnd(start, ButtonCount(ui_->comboBoxButtonNumber->currentText()),
                                           ui_->radioButtonNormal->isChecked()));
}

void WizardDialog::ChangeButtonPinValue(bool normal)
{
    const int end = ui_->spinBoxButtonEnd->value();
    ui_->spinBoxButtonStart->setValue(end);
    ui_->spinBoxButtonEnd->setValue(
        RunEnd(end, ButtonCount(ui_->comboBoxButtonNumber->currentText()), normal));
}
