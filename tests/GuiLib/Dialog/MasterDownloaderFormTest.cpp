/*
 * Checks the MasterDownloader dialog as first built, with its title, size, font, locale, grid
 * margins, the cell and text of each named widget and its starting state, and then how the
 * hex-file field is filled from the stored "master_hex_file" setting. The fixture builds a
 * TuneInitDevice that is never opened, over a recording window and a CloseState holder, so making
 * the dialog writes nothing to any port. Each test prepares the settings first and then calls
 * Make, because the field is read straight after construction.
 */
#include "Dialog/MasterDownloader.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/CloseState.h"
#include "state/Settings.h"

#include <QGridLayout>
#include <gtest/gtest.h>

using morvel_gui::MasterDownloader;

namespace {

// The form, on a device that is not open (nothing reaches a bridge).
class MasterDownloaderForm : public ::testing::Test
{
protected:
    // The dialog gets no parent here. Any setting a test needs must be inserted before this call,
    // because the tests read the file field at once.
    std::unique_ptr<MasterDownloader> Make()
    {
        return std::make_unique<MasterDownloader>(&settings, &device, nullptr);
    }

    fakes::RecordingWindowImp win;
    // Members are built in declaration order, so win must stay declared above holder and device,
    // which both take its address.
    morvel_gui::StateHolder holder{new morvel_gui::CloseState(&win)};
    morvel_gui::TuneInitDevice device{&win, &holder};
    Settings settings;
};

// One expected grid placement. The text is compared only for widgets that have a "text" property.
struct Cell
{
    const char* name;
    int row, column, rowSpan, columnSpan;
    const char* text;
};

TEST_F(MasterDownloaderForm, WidgetsTextsAndPlaces)
{
    const auto dialog = Make();
    EXPECT_EQ(dialog->windowTitle(), "MasterDownloader");
    EXPECT_EQ(dialog->size(), QSize(504, 306));
    EXPECT_EQ(dialog->font().family(), "Tahoma");
    EXPECT_EQ(dialog->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    auto* grid = dialog->findChild<QGridLayout*>("gridLayout");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->spacing(), 6);
    EXPECT_EQ(grid->contentsMargins(), QMargins(11, 11, 11, 11));
    // No widget is expected in row 4, and Download sits alone in the middle column of row 5. The
    // log and the progress bar span all three columns.
    const Cell cells[] = {{"labelVersion", 0, 0, 1, 1, "Master Version:"},
                          {"lineVersion", 0, 1, 1, 1, ""},
                          {"buttonRetry", 0, 2, 1, 1, "Recheck"},
                          {"label", 1, 0, 1, 1, "Master File:"},
                          {"lineHexPath", 1, 1, 1, 1, ""},
                          {"buttonBrowseHex", 1, 2, 1, 1, "Browse..."},
                          {"textBrowserLog", 2, 0, 1, 3, ""},
                          {"progressDownload", 3, 0, 1, 3, ""},
                          {"buttonDownload", 5, 1, 1, 1, "Download"}};
    for (const Cell& cell : cells) {
        auto* widget = dialog->findChild<QWidget*>(cell.name);
        ASSERT_NE(widget, nullptr) << cell.name;
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}),
                  std::vector<int>({cell.row, cell.column, cell.rowSpan, cell.columnSpan}))
            << cell.name;
        const QVariant text = widget->property("text");
        // A progress bar's "text" property is its formatted value and not a fixed caption, so it
        // is skipped.
        if (text.isValid() && !widget->inherits("QProgressBar")) {
            EXPECT_EQ(text.toString(), cell.text) << cell.name;
        }
    }
    EXPECT_TRUE(dialog->ui.label->alignment() & Qt::AlignRight);
    EXPECT_FALSE(dialog->ui.lineVersion->isReadOnly());
    EXPECT_EQ(dialog->ui.progressDownload->value(), 0);
    EXPECT_TRUE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_TRUE(dialog->ui.buttonRetry->isEnabled());
    // Before any click, no download has begun and none has succeeded.
    EXPECT_FALSE(dialog->downloadStarted);
    EXPECT_FALSE(dialog->Succeeded());
}

struct LastFileCase
{
    const char* name;
    // A null stored value means the key is never inserted. This is a different case from an empty
    // string, though both must leave the field empty.
    const char* stored; // nullptr: no such key
    const char* shown;
};

class MasterDownloaderLastFile : public MasterDownloaderForm,
                                 public ::testing::WithParamInterface<LastFileCase>
{
};

TEST_P(MasterDownloaderLastFile, FillsTheFileField)
{
    if (GetParam().stored)
        settings.InsertOrReplace(ConfigParameter("master_hex_file", GetParam().stored));
    EXPECT_EQ(Make()->ui.lineHexPath->text(), GetParam().shown);
}

// The lambda names each instance after its case, for example FillsTheFileField/Stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterDownloaderLastFile,
    ::testing::Values(LastFileCase{"Missing", nullptr, ""}, LastFileCase{"Empty", "", ""},
                      LastFileCase{"Stored", "/hex/I2C_MASTER.hex", "/hex/I2C_MASTER.hex"}),
    [](const ::testing::TestParamInfo<LastFileCase>& info) { return info.param.name; });

} // namespace
