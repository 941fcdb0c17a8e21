/*
 * Gathers one set of X, Y, U and V lines for the bending view. Once every list has its expected
 * size, it draws the set (the first time by switching to the bending scene) and clears the lists
 * for the next set.
 */
#include "state/BendingRawData.h"

#include "state/ElectrodeCount.h"
#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

// The expected sizes are the stored electrode counts minus one, so 16 X electrodes means 15 values
// per X and U line; a missing or broken count gives -1, which no list size matches.
BendingRawData::BendingRawData(WindowImp* window)
    : State(window, "(RAW DATA)|(BENDING DATA)|([XYUV](-?\\d+,?)+)"), intPattern("(-?\\d+)"),
      xExpected(ElectrodeSetting(window->settings, keys::kXElectrodes, -1)),
      yExpected(ElectrodeSetting(window->settings, keys::kYElectrodes, -1))
{
}

bool BendingRawData::CollectLine()
{
    const char letter = text.empty() ? '\0' : text[0];
    switch (letter) {
    case 'X':
        // An X line clears all four lists, so a set counts from its X line on.
        ResetLists();
        ParseInts(xValues, intPattern);
        xLine = text;
        break;
    case 'Y':
        yValues.clear();
        ParseInts(yValues, intPattern);
        yLine = text;
        break;
    case 'U':
        uValues.clear();
        ParseInts(uValues, intPattern);
        uLine = text;
        break;
    default: // a V line, or one of the header lines
        // Header lines and empty text also land here and replace the V list.
        vValues.clear();
        ParseInts(vValues, intPattern);
        vLine = text;
        break;
    }
    return int(xValues.size()) == xExpected && int(uValues.size()) == xExpected &&
           int(yValues.size()) == yExpected && int(vValues.size()) == yExpected;
}

void BendingRawData::ResetLists()
{
    xValues.clear();
    yValues.clear();
    uValues.clear();
    vValues.clear();
}

void BendingRawData::OnFirst()
{
    if (!CollectLine())
        return;
    State::OnFirst();
    window->ShowBendingDebugScene(this);
    ResetLists();
}

void BendingRawData::OnUpdate()
{
    if (!CollectLine())
        return;
    window->UpdateScene();
    window->SetLogText("<FONT COLOR=GREEN>" + HtmlEscaped(xLine) + "<br />" + HtmlEscaped(yLine) + "</FONT>" +
                       "<br />" + "<FONT COLOR=BLUE>" + HtmlEscaped(uLine) + "<br />" + HtmlEscaped(vLine) +
                       "</FONT>");
    ResetLists();
}

} // namespace morvel_gui
