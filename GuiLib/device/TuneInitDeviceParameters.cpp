// The tuning parameter commands of TuneInitDevice.
#include "device/ParameterCommands.h"
#include "device/TuneInitDevice.h"

#include "state/BendingRawData.h"
#include "state/ParameterStates.h"
#include "state/RasterStates.h"
#include "state/SettingsKeys.h"
#include "state/SingleRawData.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {

// Which live view a parameter's effect is shown in once its command has been sent.
enum class Effect {
    X,
    Y,
    MultiFinger,
    Raster,
    MultiFingerLift,
    Buttons,
    Bending,
    Qualification,
};

// One parameter's way of being shown: the command that puts the device in the right mode, and the
// view that draws the result.
struct EffectRow
{
    // Sent to the device before the view is installed; several parameters share a command, for
    // example "a" for three raster rows.
    const char* command;
    Effect effect;
    int mode; // of the single-axis states
};

// By parameter row, in the order of ParameterCodes.
const EffectRow kEffects[kParameterCount] = {
    {"d", Effect::X, 0},                // SPI_SPEED_ME0_X
    {"o", Effect::X, 1},                // M0_X_THR_ONEFINGER
    {"d", Effect::Y, 0},                // SPI_SPEED_ME0_Y
    {"o", Effect::Y, 1},                // M0_Y_THR_ONEFINGER
    {"c", Effect::X, 2},                // M0_THR_X_ZEROCROSSING
    {"c", Effect::Y, 2},                // M0_THR_Y_ZEROCROSSING
    {"m", Effect::MultiFinger, 0},      // M0_X_THR_MULTIFINGER
    {"m", Effect::MultiFinger, 0},      // M0_Y_THR_MULTIFINGER
    {"a", Effect::Raster, 0},           // SPI_SPEED_ME1_LX
    {"f", Effect::MultiFingerLift, 0},  // M1_LX_THR_MULTIFINGER
    {"aX", Effect::Raster, 0},          // SPI_SPEED_ME1_LY
    {"fX", Effect::MultiFingerLift, 0}, // M1_LY_THR_MULTIFINGER
    {"a", Effect::Raster, 0},           // DICHO_ACCURACY
    {"a", Effect::Raster, 0},           // DICHO_MEDIANE
    {"u", Effect::Buttons, 0},          // SPI_SPEED_ME0_B
    {"b", Effect::Bending, 0},          // BENDING_AVG
    {"r", Effect::X, 7},                // BEND_THR_X
    {"r", Effect::Y, 7},                // BEND_THR_Y
    {"s", Effect::X, 4},                // BEND_MAX_STRENGTH_X
    {"x", Effect::X, 5},                // BEND_MAX_M0_THR_X
    {"s", Effect::Y, 4},                // BEND_MAX_STRENGTH_Y
    {"x", Effect::Y, 5},                // BEND_MAX_M0_THR_Y
    {"k", Effect::X, 0},                // WATER_RATIO_X_FINGER
    {"h", Effect::X, 6},                // WATER_THR_X
    {"k", Effect::Y, 0},                // WATER_RATIO_Y_FINGER
    {"h", Effect::Y, 6},                // WATER_THR_Y
    {"n", Effect::Qualification, 0},    // fingX
    {"n", Effect::Qualification, 0},    // fingY
    {"n", Effect::Qualification, 0},    // noiseX
    {"n", Effect::Qualification, 0},    // noiseY
};

} // namespace

// Sends the row's command first, then replaces the current view. The electrode counts are read
// only for the X and Y views, but they are read on every call.
void TuneInitDevice::DrawEffect(int parameterIndex)
{
    // An index outside kEffects returns before anything is sent, so the device and the view stay
    // as they were.
    if (!IsParameterIndex(parameterIndex))
        return;
    const EffectRow& row = kEffects[parameterIndex];
    SendCommand(row.command);
    const int nx = ToInt(view_->settings.Value(keys::kXElectrodes));
    const int ny = ToInt(view_->settings.Value(keys::kYElectrodes));
    switch (row.effect) {
    case Effect::X:
        // The X and Y views take the last electrode index, not the count: with 16 X electrodes in
        // the settings they get 15, plus the row's mode.
        Install(new SingleRawDataX(view_, nx - 1, row.mode));
        break;
    case Effect::Y:
        Install(new SingleRawDataY(view_, ny - 1, row.mode));
        break;
    case Effect::MultiFinger:
        Install<TuneMultiFinger>();
        break;
    case Effect::Raster:
        Install<CoreRaster>();
        break;
    case Effect::MultiFingerLift:
        Install<TuneMultiFingerLift>();
        break;
    case Effect::Buttons:
        Install<SingleRawDataB>();
        break;
    case Effect::Bending:
        Install<BendingRawData>();
        break;
    case Effect::Qualification:
        Install<TuneQualification>();
        break;
    }
}

// Registers one expected answer before the read command goes out; the code is the parameter's hex
// code between "i" and "00". It has no index check of its own, so callers check first.
void TuneInitDevice::ReadParameter(int parameterIndex)
{
    answers_->Asked(1);
    SendCommand("i" + ParameterCodeHex(parameterIndex) + "00");
}

// The same read as ChangeModeForParameter, but the answer goes to a scan view that shares answers_
// with this device.
void TuneInitDevice::ScanParameters(int parameterIndex)
{
    if (!IsParameterIndex(parameterIndex))
        return;
    ReadParameter(parameterIndex);
    Install(new CoreScanParameters(view_, answers_));
}

// Reads the parameter's current value and hands the single expected answer to the value view.
void TuneInitDevice::ChangeModeForParameter(int parameterIndex)
{
    if (!IsParameterIndex(parameterIndex))
        return;
    ReadParameter(parameterIndex);
    Install(new CoreParameterValue(view_, answers_));
}

// The base value comes from the kParameterValue setting, and the electrode counts from the
// settings too. The change may take several commands, all sent at once.
void TuneInitDevice::ChangeParameter(int parameterIndex, int /*shownValue*/, bool increase, int step)
{
    if (!IsParameterIndex(parameterIndex))
        return;
    const Settings& settings = view_->settings;
    const std::vector<std::string> commands = ParameterChangeCommands(
        ParameterCodes[parameterIndex], ToInt(settings.Value(keys::kParameterValue)), increase, step,
        ToInt(settings.Value(keys::kXElectrodes)), ToInt(settings.Value(keys::kYElectrodes)));
    // Every change command is answered with the new value.
    answers_->Asked(int(commands.size()));
    // The commands are sent in the order ParameterChangeCommands gives them, after the full answer
    // count has been registered.
    for (const std::string& command : commands)
        SendCommand(command);
    // The value view then receives the answers the commands produce.
    Install(new CoreParameterValue(view_, answers_));
}

} // namespace morvel_gui
