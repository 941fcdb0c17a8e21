/*
 * Declares the drawing constants defined in ScenePens.cpp, so that all scenes share one copy of
 * each pen, brush, colour and palette. They are grouped by scene family, and scenes pass them
 * directly to Qt item calls. They are namespace-level objects initialized at program start, so
 * reading them from another file's static initializer happens in unspecified order.
 */
#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>

#include <array>

// The fixed pens, brushes and colours every drawing scene uses, grouped by scene.
namespace morvel_gui_qtlib {

// Raw-data bar scenes.
extern const QPen DebugBarPenGreen, DebugBarPenRed, DebugBarPenGreen2, DebugBarPenRed2;
extern const QPen DebugAxisPen, DebugLimitPen;
extern const QPen BendingBarPenGreen, BendingBarPenRed, BendingBarPenGreen2, BendingBarPenRed2;
extern const QPen BendingAxisPen;
extern const QPen SingleDebugBarPenGreen, SingleDebugBarPenRed, SingleDebugAxisPen;
extern const QPen SingleDebugThresholdLinePen, SingleDebugZeroLinePen;

// Raster family.
extern const QPen MultiFingerGridPen, MultiFingerCellPen;
// Fill of the multi-finger dots, paired with MultiFingerCellPen.
extern const QBrush MultiFingerCellBrush;
extern const QPen RasterGridPen;
extern const QPen QualificationFingerPen, QualificationNoisePen;

// Touch scenes.
extern const QPen NormalGridPen, NormalFlagGridPen, NormalFlagFramePen;
// With scale 0.3 the half sizes are 132 and 192.
extern const double PictureScale;
extern const double PictureHalfWidth;
extern const double PictureHalfHeight;

// Arrays of 10 are for lines and arrays of 20 for points, indexed by the same slot number.
extern const std::array<QColor, 10> NormalLineColors;
extern const std::array<QColor, 20> NormalPointColors;
extern const std::array<QPen, 10> NormalLinePens;
extern const std::array<QPen, 20> NormalPointPens;
// Entry i is line pen i mod 10, so slots 10 to 19 repeat 0 to 9.
extern const std::array<QPen, 20> NormalLinePalette;
extern const std::array<QPen, 20> NormalPointPalette;

extern const std::array<QColor, 10> NormalFlagLineColors;
extern const std::array<QColor, 20> NormalFlagPointColors;
extern const std::array<QPen, 10> NormalFlagLinePens;
extern const std::array<QPen, 20> NormalFlagPointPens;
// Entries 8 and 9 (the pen slots) take their width from the pen pressure when drawn.
extern std::array<QPen, 20> NormalFlagLinePalette;
extern const std::array<QPen, 20> NormalFlagPointPalette;

// Open/short scenes.
extern const QPen OpenShortCheckBarPenGreen, OpenShortCheckBarPenGreen2, OpenShortCheckBarPenRed,
    OpenShortCheckBarPenRed2, OpenShortCheckBarPenYellow, OpenShortCheckBarPenYellow2, OpenShortCheckAxisPen,
    OpenShortCheckLimitPen;
extern const QPen OpenShortViewBarPenGreen, OpenShortViewBarPenGreen2, OpenShortViewBarPenRed,
    OpenShortViewBarPenRed2, OpenShortViewBarPenYellow, OpenShortViewBarPenYellow2, OpenShortViewAxisPen,
    OpenShortViewLimitPen;
extern const QPen SampleBarPenGreen, SampleBarPenGreen2, SampleBarPenRed, SampleBarPenRed2,
    SampleBarPenYellow, SampleBarPenYellow2, SampleAxisPen, SampleLimitPen;
extern const QPen OpenShortBarPenGreen;
extern const QPen OpenShortSingleLimitPen, OpenShortSingleLimitPen2, OpenShortSingleBarPenGreen,
    OpenShortSingleBarPenRed, OpenShortSingleBarPenYellow, OpenShortSingleAxisPen;

} // namespace morvel_gui_qtlib
