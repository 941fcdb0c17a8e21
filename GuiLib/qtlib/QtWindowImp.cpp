/*
 * Implements the window interface on the Qt widgets in WindowWidgets. Scene requests go through
 * Show, which builds the matching scene on the view's graphics scene, calls Init and makes it
 * current; update, clear and visibility calls then act on whatever scene the view holds. Log text
 * goes through LogPane. Parameter values rewrite the current row of the parameter list and, for
 * the names in a fixed table, also a setting. The remaining calls are re-emitted as signals. Most
 * calls check their widget pointer first and do nothing when it is null.
 */
#include "qtlib/QtWindowImp.h"

#include "qtlib/BendingDebugScene.h"
#include "qtlib/DebugScene.h"
#include "qtlib/NormalFlagScene.h"
#include "qtlib/NormalScene.h"
#include "qtlib/OpenShortPairScenes.h"
#include "qtlib/OpenShortScene.h"
#include "qtlib/OpenShortSingleScene.h"
#include "qtlib/PictureScene.h"
#include "qtlib/RasterScenes.h"
#include "qtlib/SingleDebugScenes.h"
#include "state/OpenShortGrid.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <cstring>

namespace morvel_gui_qtlib {

namespace {

// Parameters whose scanned value is also kept under a setting of its own.
const char* SettingOfParameter(const std::string& name)
{
    // Names missing from this table return nullptr, so RewriteParameterRow stores no setting for
    // them.
    static const struct
    {
        const char* parameter;
        const char* setting;
    } kTable[] = {
        {"fingX", keys::kFingXValue},
        {"fingY", keys::kFingYValue},
        {"noiseX", keys::kNoiseXValue},
        {"noiseY", keys::kNoiseYValue},
        {"SPI_SPEED_ME0_X", keys::kSpiSpeedMe0X},
        {"SPI_SPEED_ME0_Y", keys::kSpiSpeedMe0Y},
        {"SPI_SPEED_ME1_LX", keys::kSpiSpeedMe1LX},
        {"SPI_SPEED_ME1_LY", keys::kSpiSpeedMe1LY},
    };
    for (const auto& entry : kTable)
        if (name == entry.parameter)
            return entry.setting;
    return nullptr;
}

void Store(Settings& settings, const char* name, int value)
{
    // InsertOrReplace means a repeated store overwrites the earlier value, written with width 0.
    settings.InsertOrReplace(ConfigParameter(name, IntToString(value, 0)));
}

void FillTable(QTableWidget* table, const std::vector<std::vector<int>>& columns)
{
    if (!table)
        return;
    // Only the overlap of the table's size and the data is filled. Surplus data is ignored, and
    // surplus table cells keep their old text.
    for (int c = 0; c < table->columnCount() && size_t(c) < columns.size(); ++c) {
        const std::vector<int>& column = columns[size_t(c)];
        for (int r = 0; r < table->rowCount() && size_t(r) < column.size(); ++r) {
            const QString text = QString::number(column[size_t(r)]);
            // Existing items are reused. Missing ones are created and handed to the table, which
            // owns them after setItem.
            if (QTableWidgetItem* cell = table->item(r, c))
                cell->setText(text);
            else
                table->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

} // namespace

QtWindowImp::QtWindowImp(WindowWidgets* widgets) : QObject(nullptr), widgets(widgets) {}

QtWindowImp::~QtWindowImp() = default;

boost::shared_ptr<Scene> QtWindowImp::Current() const
{
    // Gives a null pointer when there is no view, and every caller checks for that.
    return widgets->view ? widgets->view->CurrentScene() : boost::shared_ptr<Scene>();
}

void QtWindowImp::SetSceneVisible(bool visible)
{
    if (const boost::shared_ptr<Scene> scene = Current()) {
        // The flag is set before Update so the scene applies the new visibility at once.
        scene->visible = visible;
        scene->Update();
    }
}

void QtWindowImp::ClearDisplay()
{
    ClearLog();
    if (!widgets->view)
        return;
    // Every item removed would add its own rectangle to the view's dirty region, which with
    // thousands of trail items costs far more than repainting the whole view once.
    const QGraphicsView::ViewportUpdateMode mode = widgets->view->viewportUpdateMode();
    widgets->view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // clear deletes every item, including those the current scene points to. The text item is then
    // added again, and an empty Scene replaces the current one so that no scene keeps the deleted
    // items.
    widgets->view->scene()->clear();
    // Puts back the update mode that was in use before the clear.
    widgets->view->setViewportUpdateMode(mode);
    widgets->view->AddTextItem();
    ShowScene();
}

void QtWindowImp::ClearAll()
{
    ClearLog();
    ClearScene();
}

void QtWindowImp::ClearLog()
{
    logPane.Clear(widgets->log);
}

void QtWindowImp::ClearScene()
{
    if (const boost::shared_ptr<Scene> scene = Current())
        scene->Clear();
}

void QtWindowImp::SetLogText(const std::string& text)
{
    if (widgets->log)
        logPane.Set(widgets->log, QString::fromLatin1(text.data(), int(text.size())));
}

void QtWindowImp::AppendLog(const std::string& text)
{
    if (widgets->log)
        logPane.Append(widgets->log, QString::fromLatin1(text.data(), int(text.size())));
}

void QtWindowImp::UpdateScene()
{
    if (const boost::shared_ptr<Scene> scene = Current())
        scene->Update();
}

void QtWindowImp::ShowScene()
{
    // A bare Scene with no source and no Init, used as an empty display.
    if (widgets->view)
        widgets->view->SetScene(boost::shared_ptr<Scene>(new Scene(widgets->view->scene())));
}

void QtWindowImp::ShowNormalScene(morvel_gui::State* state)
{
    Show<NormalScene>(state);
}

void QtWindowImp::ShowNormalFlagScene(morvel_gui::State* state)
{
    Show<NormalFlagScene>(state);
}

void QtWindowImp::ShowPictureScene(morvel_gui::State* state)
{
    Show<PictureScene>(state);
}

void QtWindowImp::ShowDebugScene(morvel_gui::State* state)
{
    Show<DebugScene>(state);
}

void QtWindowImp::ShowBendingDebugScene(morvel_gui::State* state)
{
    Show<BendingDebugScene>(state);
}

void QtWindowImp::ShowSingleDebugScene(morvel_gui::State* state)
{
    Show<SingleDebugScene>(state);
}

void QtWindowImp::ShowSingleDebugThresholdScene(morvel_gui::State* state)
{
    Show<SingleDebugThresholdScene>(state);
}

void QtWindowImp::ShowSingleDebugZeroScene(morvel_gui::State* state)
{
    Show<SingleDebugZeroScene>(state);
}

void QtWindowImp::ShowRasterScene(morvel_gui::State* state)
{
    Show<RasterScene>(state);
}

void QtWindowImp::ShowMultiFingerLiftScene(morvel_gui::State* state)
{
    Show<MultiFingerLiftScene>(state);
}

void QtWindowImp::ShowMultiFingerScene(morvel_gui::State* state)
{
    Show<MultiFingerScene>(state);
}

void QtWindowImp::ShowQualificationScene(morvel_gui::State* state)
{
    Show<QualificationScene>(state);
}

void QtWindowImp::ShowSampleScene(morvel_gui::State* state)
{
    Show<SampleScene>(state);
}

void QtWindowImp::ShowOpenShortViewScene(morvel_gui::State* state)
{
    Show<OpenShortViewScene>(state);
}

void QtWindowImp::ShowOpenShortCheckScene(morvel_gui::State* state)
{
    Show<OpenShortCheckScene>(state);
}

void QtWindowImp::ShowOpenShortSingleScene(morvel_gui::State* state)
{
    Show<OpenShortSingleScene>(state);
}

void QtWindowImp::ShowOpenShortScene(morvel_gui::OpenShortGrid* grid)
{
    Show<OpenShortScene>(grid);
    // The start signal carries the grid's column and row counts, and is sent only for a real grid.
    if (grid)
        emit SignalStartOpenShort(grid->columnCount, grid->rowCount);
}

void QtWindowImp::StopRecord()
{
    emit SignalStopRecord();
}

void QtWindowImp::RequestMasterDownload()
{
    emit SignalRequestMasterDownload();
}

void QtWindowImp::ShowMasterVersion(const std::string& text)
{
    if (widgets->captionLabel)
        widgets->captionLabel->setText(QStringLiteral("Master Version:"));
    if (widgets->valueLabel)
        widgets->valueLabel->setText(QString::fromLatin1(text.data(), int(text.size())));
}

bool QtWindowImp::RewriteParameterRow(int value)
{
    if (!widgets->parameterList || !widgets->currentParameterRow)
        return false;
    // QListWidget::item gives null for a row outside the list, which ends the call with false.
    QListWidgetItem* row = widgets->parameterList->item(*widgets->currentParameterRow);
    if (!row)
        return false;
    // The name is the text before the first colon, or the whole text when it has none. The width
    // passed to IntToString is what remains of 30 after the name and the colon: "fingX" gives 24.
    const std::string name = row->text().split(QLatin1Char(':')).first().toStdString();
    const int width = 30 - int(name.size() + 1);
    row->setText(QString::fromStdString(name + ":" + IntToString(value, width)));
    if (const char* setting = SettingOfParameter(name))
        Store(settings, setting, value);
    return true;
}

void QtWindowImp::SetScannedParameter(int value)
{
    // No such row: the scan has run past the list and ends here.
    if (!RewriteParameterRow(value))
        return;
    // Moving to the next row before ScanParameters makes the next scanned value land there.
    ++*widgets->currentParameterRow;
    emit ScanParameters();
}

void QtWindowImp::SetParameterValue(int value)
{
    if (widgets->lcd)
        widgets->lcd->display(value);
    Store(settings, keys::kParameterValue, value);
    // The result is ignored: the value is displayed, stored and the effect drawn even when no row
    // exists.
    RewriteParameterRow(value);
    emit DrawEffect();
}

void QtWindowImp::SetCrossX(int value)
{
    Store(settings, keys::kXCross, value);
    // Storing X then emitting CheckCrossY chains the cross check on to Y. SetCrossY ends the chain
    // with DrawEffect.
    emit CheckCrossY();
}

void QtWindowImp::SetCrossY(int value)
{
    Store(settings, keys::kYCross, value);
    emit DrawEffect();
}

void QtWindowImp::ReadMasterVersion(const char* version)
{
    emit SignalReadMasterVersion(version);
}

void QtWindowImp::MasterVersion(const char* version)
{
    emit SignalMasterVersion(version);
}

void QtWindowImp::SlaveVersion(const char* version)
{
    emit SignalSlaveVersion(version);
}

void QtWindowImp::ElectrodesX(const char* count)
{
    emit SignalElectrodesX(count);
}

void QtWindowImp::ElectrodesY(const char* count)
{
    emit SignalElectrodesY(count);
}

void QtWindowImp::EepromStructVersion(std::string version, bool matches)
{
    emit SignalEepromStructVersion(version, matches);
}

void QtWindowImp::CheckInformationTimeOut()
{
    emit SignalCheckInformationTimeOut();
}

void QtWindowImp::ResetParameter(int value)
{
    emit SignalResetParameter(value);
}

void QtWindowImp::FillTables(const std::vector<std::vector<int>>& first,
                             const std::vector<std::vector<int>>& second)
{
    FillTable(widgets->firstTable, first);
    FillTable(widgets->secondTable, second);
}

// Accepted and ignored, as is SpareOperation.
void QtWindowImp::SetViewMode(int) {}

void QtWindowImp::SpareOperation(int) {}

void QtWindowImp::RecordSegmentText(const std::string& text)
{
    // The pointer refers to text's own buffer, so it holds only while the emit runs. A receiver
    // that keeps it must copy it.
    emit RecordSegment(text.c_str());
}

} // namespace morvel_gui_qtlib
