// The raw-data views (debug bars, rasters, button raw data) and their correction option.
#include "console/Kelvane.h"

#include "device/TuneInitDevice.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QCoreApplication>
#include <QStringList>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

const char* const kCorrectionModes[] = {
    "Without correction",
    "With EEPROM offset correction",
    "With EEPROM and RAM offset correction",
    "With all offset correction and drift compensation",
};
} // namespace

void Kelvane::BeginRawView(const char* message)
{
    // Back to "Without correction" first: the old view's flags go out with the old mode.
    ui.comboFlags->setCurrentIndex(0);
    ui.comboFlags->show();
    ui.comboNormal->hide();
    LOG4CPLUS_INFO(Log(), message);
}

void Kelvane::EndRawView(int mode, bool allCorrections)
{
    rawDataMode = mode;
    // Refilling makes item 0 current again, so the new view gets its own flags.
    FillCorrectionModes(allCorrections);
}

void Kelvane::debug()
{
    BeginRawView("Debug display");
    device->ShowDebug();
    EndRawView(1, true);
}

void Kelvane::raster()
{
    BeginRawView("Raster display");
    device->ShowRaster();
    EndRawView(2, false);
}

void Kelvane::rasterLiftY()
{
    BeginRawView("Raster liftY display");
    device->ShowRasterLiftY();
    EndRawView(3, false);
}

void Kelvane::UserReadButtonRawData()
{
    BeginRawView("Read buttons raw data");
    device->UserReadButtonRawData();
    EndRawView(1, false);
}

void Kelvane::FillCorrectionModes(bool all)
{
    ui.comboFlags->clear();
    QStringList items;
    for (int i = 0; i < (all ? 4 : 2); ++i)
        items << QCoreApplication::translate("KelvaneClass", kCorrectionModes[i]);
    ui.comboFlags->insertItems(ui.comboFlags->count(), items);
}

void Kelvane::changeRawdataFlags(int index)
{
    // -1 (the box was emptied) is no correction type and sends nothing.
    device->ChangeRawdataFlags(index, rawDataMode);
}
