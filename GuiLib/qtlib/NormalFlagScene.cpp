/*
 * Draws the TrailScene trails inside a four-line frame, with legend boxes along the bottom lit by
 * the report's flag bits and, with the pen, a pressure caption, frame and bar. Layout(true)
 * creates these items; Layout(false) only moves them. Update either relights the boxes after a
 * flag change or draws the drawn slots, sizing the pen trail and bar from the pressure.
 */
#include "qtlib/NormalFlagScene.h"

#include "qtlib/ScenePens.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <iterator>

namespace morvel_gui_qtlib {

namespace {
constexpr int kPenBox = 5;
constexpr double kBoxStep = 65;
constexpr double kPressureUnit = 0.03125;
constexpr double kBarMaxWidth = 176;
constexpr double kFullPressure = 511;
// Caption k names legend box k and flag bit k; the two blank entries get text items but no box.
const char* const kCaptions[] = {"water", "palm", "buffer", "bending", "noise", "Pen", " ", " "};
// Without the pen: the five status boxes and their captions only.
constexpr int kFingerCaptions = 5;

QBrush Lit()
{
    return QBrush(NormalFlagLineColors[1], Qt::SolidPattern);
}
QBrush Unlit()
{
    return QBrush(NormalFlagPointColors[0], Qt::SolidPattern);
}
} // namespace

NormalFlagScene::NormalFlagScene(QGraphicsScene* scene, morvel_gui::State* state)
    : TrailScene(scene, state,
                 Look{50, -15, &NormalFlagGridPen, &NormalFlagLinePalette, &NormalFlagPointPalette}),
      flagState(dynamic_cast<morvel_gui::CoreNormalFlag*>(state))
{
    // Only the flag state carries flags and pressure; another state binds nothing.
    if (!flagState)
        this->state = nullptr;
}

int NormalFlagScene::BoxCount() const
{
    // Six boxes with the pen, the last at index kPenBox; five without.
    return flagState && !flagState->withPen ? kPenBox : kPenBox + 1;
}

void NormalFlagScene::LineCounts(double& xCount, double& yCount) const
{
    xCount = flagState->flagXLines;
    yCount = flagState->flagYLines;
}

void NormalFlagScene::Layout(bool create)
{
    if (!state)
        return;
    LayoutPanel(create);
    const QLineF frame[4] = {QLineF(left, top, left, bottom), QLineF(left, top, right, top),
                             QLineF(right, bottom, left, bottom), QLineF(right, bottom, right, top)};
    for (int i = 0; i < 4; ++i) {
        if (create)
            frameLines.append(scene->addLine(frame[i], NormalFlagFramePen));
        else
            frameLines[i]->setLine(frame[i]);
        frameLines[i]->setVisible(drawable);
    }
    const double h = scene->sceneRect().height();
    if (create) {
        CreateLegend(h);
        return;
    }
    for (int k = 0; k < legendBoxes.size(); ++k) {
        // Boxes sit 65 apart from left and 35 above the scene's bottom: box 2 starts at left +
        // 130.
        legendBoxes[k]->setRect(left + kBoxStep * k, h - 35, 60, 30);
        legendTexts[k]->setPos(left + kBoxStep * k + 5, h - 25);
    }
}

void NormalFlagScene::CreateLegend(double h)
{
    const int captions = flagState->withPen ? int(std::size(kCaptions)) : kFingerCaptions;
    for (int k = 0; k < captions; ++k)
        legendTexts.append(scene->addSimpleText(QString::fromLatin1(kCaptions[k]), QFont()));
    for (int k = 0; k < BoxCount(); ++k) {
        QGraphicsRectItem* box =
            scene->addRect(left + kBoxStep * k, h - 35, 60, 30, NormalFlagLinePens[0], Unlit());
        box->setZValue(10000);
        legendBoxes.append(box);
        QGraphicsSimpleTextItem* caption = legendTexts[k];
        caption->setPos(left + kBoxStep * k + 5, h - 25);
        caption->setBrush(QBrush(QColor(255, 0, 0, 255), Qt::SolidPattern));
        caption->setZValue(10001);
    }
    if (!flagState->withPen)
        return;
    pressureText = scene->addSimpleText(QStringLiteral("Pressure"), QFont());
    pressureText->setPos(left + 460, h - 25);
    pressureText->setBrush(QBrush(NormalFlagLineColors[8], Qt::SolidPattern));
    // The bar starts 2 inside the 180-wide frame at width 0; its full width of 176 leaves 2 on the
    // right too.
    pressureFrame = scene->addRect(left + 520, h - 35, 180, 30, QPen(Qt::darkGray), QBrush(Qt::darkGray));
    pressureBar = scene->addRect(left + 522, h - 33, 0, 26, QPen(NormalFlagLineColors[8]),
                                 QBrush(NormalFlagLineColors[8], Qt::SolidPattern));
    ShowPressure(false);
}

void NormalFlagScene::ShowPressure(bool shown)
{
    if (!pressureText)
        return;
    pressureText->setVisible(shown);
    pressureBar->setVisible(shown);
    pressureFrame->setVisible(shown);
}

void NormalFlagScene::Update()
{
    // Nothing is drawn until the legend holds every box BoxCount asks for.
    if (!state || legendBoxes.size() < BoxCount())
        return;
    ShowGrid();
    // A flag change relights box k from bit k and skips the trails this pass: flags 0b100001 light
    // water and Pen.
    if (flagState->flagsChanged) {
        for (int k = 0; k < legendBoxes.size(); ++k)
            legendBoxes[k]->setBrush(flagState->flags & (1 << k) ? Lit() : Unlit());
        return;
    }
    if (!drawable)
        return;
    for (int k = 0; k < dots.size(); ++k) {
        if (!Drawn(k))
            continue;
        if (k == 8 || k == 9) {
            QPen& pen = NormalFlagLinePalette[size_t(k)];
            // The palette pen is changed in place, so its width carries into later steps; pressure
            // 320 gives width 10.
            pen.setWidthF(flagState->pressure * kPressureUnit);
            DrawStep(k, false)->setPen(pen);
            legendBoxes[kPenBox]->setBrush(Lit());
            ShowPressure(true);
            QRectF bar = pressureBar->rect();
            // Pressure 511 fills all 176; 128 fills about 44.
            bar.setWidth(float(flagState->pressure / kFullPressure * kBarMaxWidth));
            pressureBar->setRect(bar);
        } else {
            // Slots are visited in index order, so the last drawn slot decides whether the pen box
            // is lit and the pressure shown.
            if (flagState->withPen)
                legendBoxes[kPenBox]->setBrush(Unlit());
            ShowPressure(false);
            DrawStep(k, true);
        }
    }
    CommitTrails();
}

} // namespace morvel_gui_qtlib
