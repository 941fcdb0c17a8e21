// The help text of each tuning parameter, shown when the parameter is selected.
#include "console/TuneHelp.h"

namespace {

// Rich text, shown as it stands; several parameters share one text.
const char* const kTexts[] = {
    "The M0 SPI speed is set to the correct value if there is not to much noise in the tuning "
    "graphic. Adapt your parameter until the noise level seems to be the lowest. This is just an "
    "initial tuning for the M0 SPI speed. Please use a scope to perform the fine tuning.",
    "The tuning of the thresholds 'M0_X_THR_ONEFINGER' can be performed by touching with one "
    "finger on the panel. When using different pressure with the finger (soft -, normal -, hard "
    "touching), the finger should always be detected. The line indicates your threshold and the "
    "red raw values pass the threshold. Adapt the threshold so that the condition is correct for "
    "your panel, that means finger is detected when touching and NO finger is detected when NOT "
    "touching (almost touching should also NOT be detected). The M0 Threshold is set to the "
    "correct value if all the touching fingers are really detected even if you touch very "
    "slightly. And there should not be any finger detection due to noise. Follow the following "
    "steps to check the Threshold level: <ul><li> Hover over the display with one finger, "
    "without touching. No finger should be detected. If finger is detected, raise the Threshold "
    "level.</li> <li> Touch only softly with one finger, Finger should be detected. If finger is "
    "not detected, lower the Threshold level.</li> <li> Touch normally with several fingers. All "
    "fingers should be detected. Otherwise adapt the Threshold.</li></ul>",
    "The tuning of the thresholds 'M0_Y_THR_ONEFINGER' can be performed by touching with one "
    "finger on the panel. When using different pressure with the finger (soft -, normal -, hard "
    "touching), the finger should always be detected. The line indicates your threshold and the "
    "red raw values pass the threshold. Adapt the threshold so that the condition is correct for "
    "your panel, that means finger is detected when touching and NO finger is detected when NOT "
    "touching (almost touching should also NOT be detected). The M0 Threshold is set to the "
    "correct value if all the touching fingers are really detected even if you touch very "
    "slightly. And there should not be any finger detection due to noise. Follow the following "
    "steps to check the Threshold level: <ul><li>Hover over the display with one finger, without "
    "touching. No finger should be detected. If finger is detected, raise the Threshold "
    "level.</li> <li>Touch only softly with one finger, Finger should be detected. If finger is "
    "not detected, lower the Threshold level.</li> <li>Touch normally with several fingers. All "
    "fingers should be detected. Otherwise adapt the Threshold</li></ul>",
    "The thresholds for 'M0_THR_X_ZEROCROSSING' should usually not be adapted. Only in the case "
    "when there is a lot of noise and additional fingers appear without touching, these "
    "thresholds might be too low. Otherwise you should always see a zerocrossing for each finger "
    "touching.",
    "The thresholds for 'M0_THR_Y_ZEROCROSSING' should usually not be adapted. Only in the case "
    "when there is a lot of noise and additional fingers appear without touching, these "
    "thresholds might be too low. Otherwise you should always see a zerocrossing for each finger "
    "touching.",
    "The values of the thresholds 'M0_X_THR_MULTIFINGER' and 'M0_Y_THR_MULTIFINGER' influence "
    "the prospection for Method 1. If 'M0_X_THR_MULTIFINGER' is small, too many coloumnes will "
    "be marked for measurement with M1. The optimum number of lines for each Finger is three. "
    "That means the threshold value should be adapted in a way that you can always only see "
    "three prospected lines for each maximum in the tuning graphic. The crossing nodes between "
    "prospected lines and prospected columns are represented by the 'X' in the tuning graphic. "
    "If the M0 thresholds for Multifinger are correctly set, all the fingers touching the panel "
    "should be detected and displayed in the tuning graphic. That means a reasonable amount of "
    "prospected points for M1 should be visible, even if you move fast.",
    "The values of the thresholds 'M0_X_THR_MULTIFINGER' and 'M0_Y_THR_MULTIFINGER' influence "
    "the prospection for Method 1. If 'M0_Y_THR_MULTIFINGER' is small, too many lines will be "
    "marked for measurement with M1. The optimum number of lines for each Finger is three. That "
    "means the threshold value should be adapted in a way that you can always only see three "
    "prospected lines for each maximum in the tuning graphic. The crossing nodes between "
    "prospected lines and prospected columns are represented by the 'X' in the tuning graphic. "
    "If the M0 thresholds for Multifinger are correctly set, all the fingers touching the panel "
    "should be detected and displayed in the tuning graphic. That means a reasonable amount of "
    "prospected points for M1 should be visible, even if you move fast.",
    "For the tuning of SPI M1 speed X the full screen is scanned with M1 Lift X. Place two "
    "fingers on the panel and check if the fingers are found with M1, shown in the raster view. "
    "If you see a lot of noise points on the screen the SPI M1 speed X might be wrong. Set the "
    "speed so that you see not much noise. ATTENTION: This is just an initial tuning for SPI M1 "
    "speed. At the end the fine tuning of SPI M1 speed has to be done.",
    "The value of the threshold 'M1_LX_THR_MULTIFINGER' is used to define if the finger is found "
    "with M1 Lift X scan. That means the threshold value should be adapted in a way that you can "
    "always only see a reasonable number of found positions with M1 in the tuning graphic. All "
    "the positions shown in the raster view have been scanned and the value did pass the "
    "threshold. The values above the positions, show the scanvalues.",
    "For the tuning of SPI M1 speed Y the full screen is scanned with M1 Lift Y. Place two "
    "fingers on the panel and check if the fingers are found with M1, shown in the raster view. "
    "If you see a lot of noise points on the screen the SPI M1 speed X might be wrong. Set the "
    "speed so that you see not much noise. ATTENTION: This is just an initial tuning for SPI M1 "
    "speed. At the end the fine tuning of SPI M1 speed has to be done.",
    "For the tuning of Dicho accuracy the full screen is scanned with M1 LiftY. Usually the "
    "Dicho accuracy should not be adapted. In case of two noise environment the Dicho accuracy "
    "can be lowered to have better results. ATTENTION: This is just an initial tuning for Dicho "
    "accuracy / median. Really check the noise level with the fine tuning of SPI M1 speed for "
    "different Dicho median level.",
    "For the tuning of Dicho median the full screen is scanned with M1 LiftY. The Dicho median "
    "will determine how many times one scan will be repeated. A higher median can highly improve "
    "the noise immunity, but also slows down the scan rate. To tune the Dicho median place one "
    "finger on the panel and check if the finger is found with M1, shown as 'X'. If you see a "
    "lot of noise (additional 'X') on the screen the Dicho median might be low. Increase the "
    "Dicho median until you see not much noise. ATTENTION: This is just an initial tuning for "
    "Dicho accuracy / median. Really check the noise level with the fine tuning of SPI M1 speed "
    "for different Dicho median level.",
    "The M0 SPI speed button is set to the correct value if there is not to much noise in the "
    "tuning graphic. Adapt your parameter until the noise level seems to be the lowest. This is "
    "just an initial tuning for the M0 SPI speed. Please use a scope to perform the fine tuning.",
    "The goal of this step is to correct the raw values affected by the bending of the panel. "
    "The real raw value are shown green '-' and the bending value with red symbols '-'. In order "
    "to correct the bending effect, the firmware substract the bending values of the real values "
    "(raw value = raw value - bending value). The bending is a dynamic average calculator "
    "function. The number of average is set with the parameter BENDING_AVG.",
    "The bending correction must be enabled only if the bending effect is too high. To configure "
    "the level of correction, the user must set the parameter BEND_THR_X. Push on the screen to "
    "get the maximum bending effect that you want to correct. The value shows the data of the "
    "bending scan. Set the BEND_THR_X in a way that some of the data always exceeds the "
    "threshold for pressure that leads to a bending effect.",
    "The bending correction must be enabled only if the bending effect is too high. To configure "
    "the level of correction, the user must set the parameter BEND_THR_Y. Push on the screen to "
    "get the maximum bending effect that you want to correct. The value shows the data of the "
    "bending scan. Set the BEND_THR_Y in a way that some of the data always exceeds the "
    "threshold for pressure that leads to a bending effect.",
    "Push on the screen to get the maximum bending effect that you want to correct. The value "
    "will be registered automatically.",
    "The values show the Threshold for the maximum M0 scan value that should be still detected. "
    "Push on the screen to get the maximum bending effect and set the BEND_MAX_M0_THR_Y value to "
    "a level that the finger is still always detected.",
    "The graphic shows the difference between the normal scan and the water scan for a detected "
    "finger. To get the best result this difference should be minimal. Place a finger on the "
    "panel and select a WATER_RATIO_X_FINGER value that gives the minimum difference (optimum "
    "all values are '0').",
    "The graphic shows the water detection scan data. Put the minimum amount of water you want "
    "to detect on the screen and set the WATER_THR_X value to the level that this water drop is "
    "always detected.",
    "The graphic shows the water detection scan data. Put the minimum amount of water you want "
    "to detect on the screen and set the WATER_THR_Y value to the level that this water drop is "
    "always detected.",
    "Set the Finger X position for the M1 SPI speed noise qualification measurement .",
    "Set the Finger Y position for the M1 SPI speed noise qualification measurement.",
    "Set the Noise X position for the M1 SPI speed noise qualification measurement .",
    "Set the Noise Y position for the M1 SPI speed noise qualification measurement.",
};

// By parameter row: the index of its text.
const int kTextOfRow[kTuneParameterCount] = {0,  1,  0,  2,  3,  4,  5,  6,  7,  8,  9,  8,  10, 11, 12,
                                             13, 14, 15, 16, 17, 16, 17, 18, 19, 18, 20, 21, 22, 23, 24};

} // namespace

// Looks up row in kTextOfRow, then returns that entry of kTexts. Rows with the same index share
// one text: rows 0 and 2 both give text 0, rows 9 and 11 both give text 8, and rows 18 and 20 both
// give text 16. Every index in kTextOfRow lies between 0 and 24, inside the 25 texts.
QString TuneHelpText(int row)
{
    // Checks row before indexing either table, so -1 or 30 return an empty QString instead of
    // reading past kTextOfRow.
    if (row < 0 || row >= kTuneParameterCount)
        return QString();
    // A new QString is built from the stored text on each call; nothing is cached between calls.
    return QString::fromUtf8(kTexts[kTextOfRow[row]]);
}
