/*
 * Checks the built main-window form part by part. Parametrized tables name each child object with
 * its exact class and its holder, and also give the combo items, the spin ranges and the button
 * texts and shortcuts. Single tests cover geometry, palettes, texts, the tuning parameter lists,
 * the form's own connections and which key shortcuts fire. The table suites share one Form per
 * suite through SharedForm. Tests that show, resize or click build their own Form, so window state
 * does not carry over between them.
 */
#include "FormFixture.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

// ---- every named object with its class and the object that holds it
struct ObjectCase
{
    // Object name given to findChild, which searches every descendant of the window.
    const char* name;
    // Expected exact meta-object class name; a subclass would report its own name and fail.
    const char* className;
    // objectName of the holder: the QObject parent, or for a layout the widget the layout belongs
    // to.
    const char* parent;
};

// Every row looks its object up in the one Form built for the whole suite.
class FormObjects : public SharedForm<ObjectCase>
{
};

TEST_P(FormObjects, ExistsWithItsClassAndPlace)
{
    const ObjectCase& c = GetParam();
    // findChild finds the object wherever it sits, so the holder check below is what pins its
    // place in the tree.
    QObject* object = FindIn<QObject>(window(), c.name);
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_STREQ(object->metaObject()->className(), c.className);
    QObject* holder = object->parent();
    // A nested layout's QObject parent is the enclosing layout, so for layouts the holder is taken
    // from parentWidget, the widget the layout is installed on.
    if (auto* layoutObject = qobject_cast<QLayout*>(object))
        holder = layoutObject->parentWidget();
    // A layout installed on no widget has no parentWidget; asserting stops the name lookup from
    // dereferencing null.
    ASSERT_NE(holder, nullptr);
    // The window itself carries the name KelvaneClass, so the direct children of the window list
    // that as their holder.
    EXPECT_EQ(holder->objectName(), QString::fromLatin1(c.parent)) << c.name;
}

// Central area and control dock. Suite prefixes such as Central show in the case names which part
// of the form failed.
INSTANTIATE_TEST_SUITE_P(
    Central, FormObjects,
    ::testing::Values(ObjectCase{"centralWidget", "QWidget", "KelvaneClass"},
                      ObjectCase{"gridLayout", "QGridLayout", "centralWidget"},
                      ObjectCase{"splitter", "QSplitter", "centralWidget"},
                      ObjectCase{"displayFrame", "QFrame", "splitter"},
                      ObjectCase{"layoutDisplay", "QVBoxLayout", "displayFrame"},
                      ObjectCase{"textBrowser", "QTextBrowser", "splitter"},
                      ObjectCase{"dockWidget", "QDockWidget", "KelvaneClass"},
                      ObjectCase{"dockWidgetContents", "QWidget", "dockWidget"},
                      ObjectCase{"horizontalLayout", "QHBoxLayout", "dockWidgetContents"},
                      ObjectCase{"controlPanel", "QStackedWidget", "dockWidgetContents"}));

// commonPanel has no layout, so these widgets are its direct children and are placed by fixed
// geometry.
INSTANTIATE_TEST_SUITE_P(CheckPage, FormObjects,
                         ::testing::Values(ObjectCase{"progressChecking", "QProgressBar", "commonPanel"},
                                           ObjectCase{"labelChecking", "QLabel", "commonPanel"},
                                           ObjectCase{"buttonEnter", "QPushButton", "commonPanel"},
                                           ObjectCase{"labelEnter", "QLabel", "commonPanel"},
                                           ObjectCase{"buttonMasterDownload", "QPushButton", "commonPanel"},
                                           ObjectCase{"buttonSlaveDownload", "QPushButton", "commonPanel"}));

// The user page nests group boxes, frames and layouts. Each layout row names the widget it
// manages, never the enclosing layout.
INSTANTIATE_TEST_SUITE_P(
    UserPage, FormObjects,
    ::testing::Values(ObjectCase{"verticalLayout_4", "QVBoxLayout", "userPanel"},
                      ObjectCase{"groupBoxSetCtrlRegister", "QGroupBox", "userPanel"},
                      ObjectCase{"verticalLayout_8", "QVBoxLayout", "groupBoxSetCtrlRegister"},
                      ObjectCase{"frame_3", "QFrame", "groupBoxSetCtrlRegister"},
                      ObjectCase{"horizontalLayout_4", "QHBoxLayout", "frame_3"},
                      ObjectCase{"label", "QLabel", "frame_3"},
                      ObjectCase{"spinRegister", "QSpinBox", "frame_3"},
                      ObjectCase{"frame_4", "QFrame", "frame_3"},
                      ObjectCase{"verticalLayout_5", "QVBoxLayout", "frame_4"},
                      ObjectCase{"buttonSetRegister", "QPushButton", "frame_4"},
                      ObjectCase{"buttonClearRegister", "QPushButton", "frame_4"},
                      ObjectCase{"frame_5", "QFrame", "groupBoxSetCtrlRegister"},
                      ObjectCase{"verticalLayout_7", "QVBoxLayout", "frame_5"},
                      ObjectCase{"buttonReadRegister", "QPushButton", "frame_5"},
                      ObjectCase{"groupBoxModeSetting", "QGroupBox", "userPanel"},
                      ObjectCase{"gridLayout_7", "QGridLayout", "groupBoxModeSetting"},
                      ObjectCase{"label_4", "QLabel", "groupBoxModeSetting"},
                      ObjectCase{"comboIntMode", "QComboBox", "groupBoxModeSetting"},
                      ObjectCase{"buttonSetIntMode", "QPushButton", "groupBoxModeSetting"},
                      ObjectCase{"label_5", "QLabel", "groupBoxModeSetting"},
                      ObjectCase{"comboPowerMode", "QComboBox", "groupBoxModeSetting"},
                      ObjectCase{"buttonSetPowerMode", "QPushButton", "groupBoxModeSetting"},
                      ObjectCase{"groupBoxIntWidth", "QGroupBox", "userPanel"},
                      ObjectCase{"gridLayout_5", "QGridLayout", "groupBoxIntWidth"},
                      ObjectCase{"label_6", "QLabel", "groupBoxIntWidth"},
                      ObjectCase{"comboIntWidthHigh", "QComboBox", "groupBoxIntWidth"},
                      ObjectCase{"comboIntWidthLow", "QComboBox", "groupBoxIntWidth"},
                      ObjectCase{"buttonIntWidthSet", "QPushButton", "groupBoxIntWidth"},
                      ObjectCase{"frame_backup", "QFrame", "userPanel"},
                      ObjectCase{"gridLayout_9", "QGridLayout", "frame_backup"},
                      ObjectCase{"label_7", "QLabel", "frame_backup"},
                      ObjectCase{"comboSleepFrequencyHigh", "QComboBox", "frame_backup"},
                      ObjectCase{"comboSleepFrequencyLow", "QComboBox", "frame_backup"},
                      ObjectCase{"buttonSleepFrequency", "QPushButton", "frame_backup"},
                      ObjectCase{"label_8", "QLabel", "frame_backup"},
                      ObjectCase{"comboSleepDelayHigh", "QComboBox", "frame_backup"},
                      ObjectCase{"comboSleepDelayLow", "QComboBox", "frame_backup"},
                      ObjectCase{"buttonSleepDelay", "QPushButton", "frame_backup"},
                      ObjectCase{"comboNormal", "QComboBox", "userPanel"},
                      ObjectCase{"comboFlags", "QComboBox", "userPanel"},
                      ObjectCase{"tableUserFunctions", "QTableWidget", "userPanel"}));

// Names must match the form exactly as spelled, as with groupBoxWriateSlave.
INSTANTIATE_TEST_SUITE_P(
    I2cPage, FormObjects,
    ::testing::Values(ObjectCase{"verticalLayout_6", "QVBoxLayout", "i2cPanel"},
                      ObjectCase{"groupBoxWriateSlave", "QGroupBox", "i2cPanel"},
                      ObjectCase{"gridLayout_8", "QGridLayout", "groupBoxWriateSlave"},
                      ObjectCase{"label_10", "QLabel", "groupBoxWriateSlave"},
                      ObjectCase{"spinWriteSlaveAddress", "QSpinBox", "groupBoxWriateSlave"},
                      ObjectCase{"buttonWriteSlave", "QPushButton", "groupBoxWriateSlave"},
                      ObjectCase{"label_9", "QLabel", "groupBoxWriateSlave"},
                      ObjectCase{"spinWriteSlaveValue", "QSpinBox", "groupBoxWriateSlave"},
                      ObjectCase{"groupBoxReadSlave", "QGroupBox", "i2cPanel"},
                      ObjectCase{"gridLayout_6", "QGridLayout", "groupBoxReadSlave"},
                      ObjectCase{"label_2", "QLabel", "groupBoxReadSlave"},
                      ObjectCase{"spinReadSlaveAddress", "QSpinBox", "groupBoxReadSlave"},
                      ObjectCase{"buttonReadSlave", "QPushButton", "groupBoxReadSlave"},
                      ObjectCase{"label_3", "QLabel", "groupBoxReadSlave"},
                      ObjectCase{"spinReadSlaveLength", "QSpinBox", "groupBoxReadSlave"},
                      ObjectCase{"groupBoxTimeOutSetting", "QGroupBox", "i2cPanel"},
                      ObjectCase{"horizontalLayout_3", "QHBoxLayout", "groupBoxTimeOutSetting"},
                      ObjectCase{"label_11", "QLabel", "groupBoxTimeOutSetting"},
                      ObjectCase{"spinTimeOutSetting", "QSpinBox", "groupBoxTimeOutSetting"},
                      ObjectCase{"buttonSetTime", "QPushButton", "groupBoxTimeOutSetting"},
                      ObjectCase{"tableI2cFunctions", "QTableWidget", "i2cPanel"}));

// The engineering page: a splitter holds the parameter list and a frame whose four widgets carry
// the step buttons, the LCD and the action buttons.
INSTANTIATE_TEST_SUITE_P(
    EngineeringPage, FormObjects,
    ::testing::Values(
        ObjectCase{"horizontalLayout_2", "QHBoxLayout", "engineeringPanel"},
        ObjectCase{"splitterEngineeringPanel", "QSplitter", "engineeringPanel"},
        ObjectCase{"listTuneParameters", "QListWidget", "splitterEngineeringPanel"},
        ObjectCase{"frame_2", "QFrame", "splitterEngineeringPanel"},
        ObjectCase{"verticalLayout_3", "QVBoxLayout", "frame_2"},
        ObjectCase{"widget_2", "QWidget", "frame_2"}, ObjectCase{"gridLayout_3", "QGridLayout", "widget_2"},
        ObjectCase{"buttonTunePrev", "QPushButton", "widget_2"},
        ObjectCase{"buttonTuneNext", "QPushButton", "widget_2"}, ObjectCase{"widget", "QWidget", "frame_2"},
        ObjectCase{"gridLayout_2", "QGridLayout", "widget"}, ObjectCase{"lcdNumber", "QLCDNumber", "widget"},
        ObjectCase{"buttonTuneDecrease", "QPushButton", "widget"},
        ObjectCase{"buttonTuneIncrease", "QPushButton", "widget"},
        ObjectCase{"buttonTuneDecreaseMore", "QPushButton", "widget"},
        ObjectCase{"buttonTuneIncreaseMore", "QPushButton", "widget"},
        ObjectCase{"widget_3", "QWidget", "frame_2"}, ObjectCase{"gridLayout_4", "QGridLayout", "widget_3"},
        ObjectCase{"buttonTuneStatus", "QPushButton", "widget_3"},
        ObjectCase{"buttonTuneQualify", "QPushButton", "widget_3"},
        ObjectCase{"buttonTuneApply", "QPushButton", "widget_3"},
        ObjectCase{"buttonTuneFinish", "QPushButton", "widget_3"},
        ObjectCase{"widget_4", "QWidget", "frame_2"}));

// The information dock is a second QDockWidget directly under the window, holding the info list
// and the information browser in a splitter.
INSTANTIATE_TEST_SUITE_P(
    InformationDock, FormObjects,
    ::testing::Values(ObjectCase{"dockWidgetInformation", "QDockWidget", "KelvaneClass"},
                      ObjectCase{"dockWidgetContents_2", "QWidget", "dockWidgetInformation"},
                      ObjectCase{"verticalLayout_2", "QVBoxLayout", "dockWidgetContents_2"},
                      ObjectCase{"splitter_2", "QSplitter", "dockWidgetContents_2"},
                      ObjectCase{"frame", "QFrame", "splitter_2"},
                      ObjectCase{"verticalLayout", "QVBoxLayout", "frame"},
                      ObjectCase{"listTuneParametersInfo", "QListWidget", "frame"},
                      ObjectCase{"buttonRefreshParameters", "QPushButton", "frame"},
                      ObjectCase{"textInformation", "QTextBrowser", "splitter_2"}));

// ---- the stacked control panel
TEST(FormPanel, PagesInOrderAndUserPageShown)
{
    // Each non-parametrized test builds its own Form, so nothing that one test changes reaches
    // another.
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // The count is asserted first because widget(i) past the end returns null, which would make
    // the page checks meaningless.
    ASSERT_EQ(ui.controlPanel->count(), 4);
    EXPECT_EQ(ui.controlPanel->widget(0), ui.commonPanel);
    EXPECT_EQ(ui.controlPanel->widget(1), ui.userPanel);
    EXPECT_EQ(ui.controlPanel->widget(2), ui.i2cPanel);
    EXPECT_EQ(ui.controlPanel->widget(3), ui.engineeringPanel);
    // Index 1 means the form opens on userPanel rather than on the check page at index 0.
    EXPECT_EQ(ui.controlPanel->currentIndex(), 1);
    EXPECT_EQ(ui.controlPanel->frameShape(), QFrame::NoFrame);
    // A Fixed horizontal policy with a 296 minimum width keeps the dock contents from growing with
    // the window.
    EXPECT_EQ(ui.dockWidgetContents->minimumWidth(), 296);
    EXPECT_EQ(ui.dockWidgetContents->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

TEST(FormPanel, CheckPageGeometryAndTexts)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // With no layout, the widgets keep the absolute geometry the form gives them, so the QRect
    // comparisons are exact.
    EXPECT_EQ(ui.commonPanel->layout(), nullptr);
    // QRect takes x, y, width and height: the bar sits at 20,70 and is 251 wide and 23 tall.
    EXPECT_EQ(ui.progressChecking->geometry(), QRect(20, 70, 251, 23));
    EXPECT_EQ(ui.progressChecking->value(), 0);
    EXPECT_FALSE(ui.progressChecking->isTextVisible());
    EXPECT_EQ(ui.labelChecking->geometry(), QRect(20, 40, 231, 16));
    EXPECT_EQ(ui.buttonEnter->geometry(), QRect(80, 250, 121, 23));
    EXPECT_EQ(ui.labelEnter->geometry(), QRect(20, 110, 241, 121));
    EXPECT_EQ(ui.buttonMasterDownload->geometry(), QRect(80, 290, 121, 23));
    EXPECT_EQ(ui.buttonSlaveDownload->geometry(), QRect(80, 330, 121, 23));
    EXPECT_TRUE(ui.labelEnter->wordWrap());
    // contains tolerates the markup around the words in the label's rich text.
    EXPECT_TRUE(ui.labelChecking->text().contains("EEPRom structure version checking..."));
    for (const char* line :
         {"GUI can't read the eeprom structure version.", "* please check i2c signal hardware connection.",
          "* please download correct mrv file."})
        EXPECT_TRUE(ui.labelEnter->text().contains(QString::fromLatin1(line).toHtmlEscaped())) << line;
    EXPECT_EQ(ui.buttonEnter->text(), "Enter System");
    // Active text is red and disabled text is grey, so both palette groups are checked.
    EXPECT_EQ(ui.buttonEnter->palette().color(QPalette::Active, QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(ui.buttonEnter->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QColor(120, 120, 120));
    EXPECT_EQ(ui.buttonMasterDownload->text(), "Master Download");
    EXPECT_EQ(ui.buttonSlaveDownload->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(0, 170, 0));
}

TEST(FormPanel, CentralAreaConsolePane)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // setupUi installs centralWidget as the window's central widget.
    EXPECT_EQ(form.window->centralWidget(), ui.centralWidget);
    EXPECT_EQ(ui.splitter->orientation(), Qt::Vertical);
    // With opaqueResize off, dragging the handle shows only a rubber band, and the panes resize
    // when the handle is released.
    EXPECT_FALSE(ui.splitter->opaqueResize());
    EXPECT_EQ(ui.splitter->widget(0), ui.displayFrame);
    EXPECT_EQ(ui.splitter->widget(1), ui.textBrowser);
    // The drawing frame's layout starts with no items.
    EXPECT_EQ(ui.layoutDisplay->count(), 0);
    // Equal minimum and maximum heights fix the console pane at 80 pixels.
    EXPECT_EQ(ui.textBrowser->minimumHeight(), 80);
    EXPECT_EQ(ui.textBrowser->maximumHeight(), 80);
    EXPECT_EQ(ui.textBrowser->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(ui.textBrowser->acceptRichText());
    // Rich text is accepted, but clicking a link does not open it.
    EXPECT_FALSE(ui.textBrowser->openLinks());
    EXPECT_EQ(ui.textBrowser->font().family(), "Fixedsys");
    // The base colour differs between the active and disabled palette groups, so each is compared.
    EXPECT_EQ(ui.textBrowser->palette().color(QPalette::Active, QPalette::Base), QColor(157, 155, 144));
    EXPECT_EQ(ui.textBrowser->palette().color(QPalette::Disabled, QPalette::Base), QColor(236, 233, 216));

    // Only the drawing frame takes the height the window gains.
    form.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window.get()));
    form.window->resize(900, 700);
    // The window manager may apply the resize late, so QTRY_COMPARE polls until the window reports
    // 900x700 before any height is read.
    QTRY_COMPARE(form.window->size(), QSize(900, 700));
    // The console pane is still 80 high, so all the height the window gained went to the display
    // frame.
    EXPECT_EQ(ui.textBrowser->height(), 80);
}

// ---- combo boxes
struct ComboCase
{
    const char* name;
    // Expected item texts in index order; index 0 must also be the current item.
    QStringList items;
};

// Shares the suite Form; each row reads only the items and the current index.
class FormCombos : public SharedForm<ComboCase>
{
};

TEST_P(FormCombos, HoldTheirItemsFirstCurrent)
{
    QComboBox* box = FindIn<QComboBox>(window(), GetParam().name);
    ASSERT_NE(box, nullptr);
    QStringList items;
    // Collects the texts in order, so a failure prints the whole list in one comparison.
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    EXPECT_EQ(items, GetParam().items);
    EXPECT_EQ(box->currentIndex(), 0);
}

// The sixteen hex digits 0 to F, shared by the six High/Low combos, each of which offers one
// digit.
const QStringList HexDigits = {"0", "1", "2", "3", "4", "5", "6", "7",
                               "8", "9", "A", "B", "C", "D", "E", "F"};

// comboIntMode runs 08 to 0F and then 00, so 00 is last in the list and 08 is the current item at
// index 0.
INSTANTIATE_TEST_SUITE_P(
    Form, FormCombos,
    ::testing::Values(ComboCase{"comboIntMode", {"08", "09", "0A", "0B", "0C", "0D", "0E", "0F", "00"}},
                      ComboCase{"comboPowerMode", {"00", "01", "03", "04", "05", "07"}},
                      ComboCase{"comboIntWidthHigh", HexDigits}, ComboCase{"comboIntWidthLow", HexDigits},
                      ComboCase{"comboSleepFrequencyHigh", HexDigits},
                      ComboCase{"comboSleepFrequencyLow", HexDigits},
                      ComboCase{"comboSleepDelayHigh", HexDigits}, ComboCase{"comboSleepDelayLow", HexDigits},
                      ComboCase{"comboNormal",
                                {"No synchronization with ATTB pulse", "Synchronization with ATTB pulse high",
                                 "Synchronization with ATTB pulse low"}},
                      ComboCase{"comboFlags",
                                {"Without correction", "With EEPROM offset correction",
                                 "With EEPROM and RAM offset correction",
                                 "With all offset correction and drift compensation"}}));

// ---- spin box ranges: a typed value outside the range never stays
struct SpinCase
{
    const char* name;
    int minimum;
    // Inclusive bounds that the box must report and clamp typed values to.
    int maximum;
};

// Shares the suite Form; after each row, the box it tested is left at its minimum.
class FormSpins : public SharedForm<SpinCase>
{
};

TEST_P(FormSpins, KeepTheirRange)
{
    QSpinBox* box = FindIn<QSpinBox>(window(), GetParam().name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->minimum(), GetParam().minimum);
    EXPECT_EQ(box->maximum(), GetParam().maximum);
    // setValue clamps. With spinRegister at 0..15, setting 16 leaves 15 and setting -1 leaves 0.
    box->setValue(GetParam().maximum + 1);
    EXPECT_EQ(box->value(), GetParam().maximum);
    box->setValue(GetParam().minimum - 1);
    EXPECT_EQ(box->value(), GetParam().minimum);
}

INSTANTIATE_TEST_SUITE_P(
    Form, FormSpins,
    ::testing::Values(SpinCase{"spinRegister", 0, 15}, SpinCase{"spinWriteSlaveAddress", 0, 255},
                      SpinCase{"spinWriteSlaveValue", 0, 255}, SpinCase{"spinReadSlaveAddress", 0, 255},
                      SpinCase{"spinReadSlaveLength", 1, 255}, SpinCase{"spinTimeOutSetting", 0, 255}));

// ---- buttons with texts, shortcuts and tips
struct ButtonCase
{
    const char* name;
    const char* text;
    // The shortcut text, empty when the button has none.
    const char* shortcut;
};

class FormButtons : public SharedForm<ButtonCase>
{
};

TEST_P(FormButtons, CarryTextAndShortcut)
{
    QPushButton* button = FindIn<QPushButton>(window(), GetParam().name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(GetParam().text));
    // QKeySequence::toString defaults to portable text such as Ctrl+G, so the expected strings are
    // the same on every platform.
    EXPECT_EQ(button->shortcut().toString(), QString::fromLatin1(GetParam().shortcut));
}

// Only the Read button of the register group and the four tuning step pairs carry shortcuts; every
// other button's shortcut text is empty.
INSTANTIATE_TEST_SUITE_P(
    Form, FormButtons,
    ::testing::Values(
        ButtonCase{"buttonSetRegister", "Set", ""}, ButtonCase{"buttonClearRegister", "Clear", ""},
        ButtonCase{"buttonReadRegister", "Read", "Ctrl+G"}, ButtonCase{"buttonSetIntMode", "Set", ""},
        ButtonCase{"buttonSetPowerMode", "Set", ""}, ButtonCase{"buttonIntWidthSet", "Set", ""},
        ButtonCase{"buttonSleepFrequency", "Set", ""}, ButtonCase{"buttonSleepDelay", "Set", ""},
        ButtonCase{"buttonWriteSlave", "Write", ""}, ButtonCase{"buttonReadSlave", "Read", ""},
        ButtonCase{"buttonSetTime", "Set", ""}, ButtonCase{"buttonTunePrev", "prev", "Up"},
        ButtonCase{"buttonTuneNext", "next", "Down"}, ButtonCase{"buttonTuneDecrease", "-", "Left"},
        ButtonCase{"buttonTuneIncrease", "+", "Right"},
        ButtonCase{"buttonTuneDecreaseMore", "-10", "Ctrl+Left"},
        ButtonCase{"buttonTuneIncreaseMore", "+10", "Ctrl+Right"},
        ButtonCase{"buttonTuneStatus", "Status Display", ""},
        ButtonCase{"buttonTuneQualify", "Qualification", ""},
        ButtonCase{"buttonTuneApply", "Save and Apply", ""},
        ButtonCase{"buttonTuneFinish", "Finish Tuning", ""},
        ButtonCase{"buttonRefreshParameters", "Refresh All Parameters", ""}));

TEST(FormPanel, GroupTitlesAndButtonDetails)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // Each group box title is compared exactly.
    EXPECT_EQ(ui.groupBoxSetCtrlRegister->title(), "RAW_CTRL register");
    EXPECT_EQ(ui.groupBoxModeSetting->title(), "Mode Settings");
    EXPECT_EQ(ui.groupBoxIntWidth->title(), "Set Parameters");
    EXPECT_EQ(ui.groupBoxWriateSlave->title(), "Write To Slave");
    EXPECT_EQ(ui.groupBoxReadSlave->title(), "Read From Slave");
    EXPECT_EQ(ui.groupBoxTimeOutSetting->title(), "Time Out Setting");
    EXPECT_EQ(ui.label->text(), "Bit To Modify:");
    EXPECT_EQ(ui.label_11->text(), "Time(DEC):");
    // The flag set must match whole, AlignRight together with AlignTrailing and AlignVCenter.
    EXPECT_EQ(ui.label_10->alignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    // The tip gives the unit: a value of 10 means 10 * 4.096 = 40.96 ms.
    EXPECT_EQ(ui.buttonSetTime->toolTip(), "Set value * 4.096 ms");
    EXPECT_FALSE(ui.buttonWriteSlave->autoDefault());
    // autoRepeat keeps clicking + while the button is held down.
    EXPECT_TRUE(ui.buttonTuneIncrease->autoRepeat());
    EXPECT_EQ(ui.buttonTuneDecrease->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(ui.buttonTuneStatus->isCheckable());
    // The status button starts checked; the FormConnections tests tie this state to the
    // information dock's visibility.
    EXPECT_TRUE(ui.buttonTuneStatus->isChecked());
    EXPECT_EQ(ui.buttonSetRegister->minimumWidth(), 40);

    int row, column, rowSpan, columnSpan;
    // getItemPosition fills the row, column and spans for the item at the index that indexOf found
    // in the grid.
    ui.gridLayout_8->getItemPosition(ui.gridLayout_8->indexOf(ui.buttonWriteSlave), &row, &column, &rowSpan,
                                     &columnSpan);
    // The Write button starts at row 0, column 2, and spans two rows and one column.
    EXPECT_EQ(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 2, 2, 1}));
    ui.gridLayout_7->getItemPosition(ui.gridLayout_7->indexOf(ui.comboPowerMode), &row, &column, &rowSpan,
                                     &columnSpan);
    // Only the position of the power combo is compared: row 2, column 1.
    EXPECT_EQ(QList<int>({row, column}), QList<int>({2, 1}));
    // Column 0 of the parameter grid gets stretch factor 5.
    EXPECT_EQ(ui.gridLayout_5->columnStretch(0), 5);

    EXPECT_EQ(ui.lcdNumber->digitCount(), 4);
    // The LCD starts at 1, with four digits, flat segments and red digits.
    EXPECT_EQ(ui.lcdNumber->intValue(), 1);
    EXPECT_EQ(ui.lcdNumber->segmentStyle(), QLCDNumber::Flat);
    EXPECT_EQ(ui.lcdNumber->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(ui.frame_2->minimumHeight(), 280);
}

// ---- function tables
TEST(FormPanel, FunctionTablesStartWithOneHiddenHeaderCell)
{
    Form form;
    // Both function tables are checked the same way.
    for (QTableWidget* table : {form.ui.tableUserFunctions, form.ui.tableI2cFunctions}) {
        // The counts are asserted first, so the header items at index 0 exist to be read.
        ASSERT_EQ(table->columnCount(), 1);
        ASSERT_EQ(table->rowCount(), 1);
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Parameters");
        EXPECT_EQ(table->verticalHeaderItem(0)->text(), "SS");
        EXPECT_FALSE(table->showGrid());
        // Both headers are hidden, yet the horizontal one still stretches its last section to the
        // table width.
        EXPECT_TRUE(table->horizontalHeader()->isHidden());
        EXPECT_TRUE(table->horizontalHeader()->stretchLastSection());
        EXPECT_TRUE(table->verticalHeader()->isHidden());
    }
}

// ---- the tuning parameter lists
const char* const ParameterNames[] = {"SPI_SPEED_ME0_X",
                                      "M0_X_THR_ONEFINGER",
                                      "SPI_SPEED_ME0_Y",
                                      "M0_Y_THR_ONEFINGER",
                                      "M0_THR_X_ZEROCROSSING",
                                      "M0_THR_Y_ZEROCROSSING",
                                      "M0_X_THR_MULTIFINGER",
                                      "M0_Y_THR_MULTIFINGER",
                                      "SPI_SPEED_ME1_LX",
                                      "M1_LX_THR_MULTIFINGER",
                                      "SPI_SPEED_ME1_LY",
                                      "M1_LY_THR_MULTIFINGER",
                                      "DICHO_ACCURACY",
                                      "DICHO_MEDIANE",
                                      "SPI_SPEED_ME0_B",
                                      "BENDING_AVG",
                                      "BEND_THR_X",
                                      "BEND_THR_Y",
                                      "BEND_MAX_STRENGTH_X",
                                      "BEND_MAX_M0_THR_X",
                                      "BEND_MAX_STRENGTH_Y",
                                      "BEND_MAX_M0_THR_Y",
                                      "WATER_RATIO_X_FINGER",
                                      "WATER_THR_X",
                                      "WATER_RATIO_Y_FINGER",
                                      "WATER_THR_Y",
                                      "fingX",
                                      "fingY",
                                      "noiseX",
                                      "noiseY"};

TEST(FormParameterLists, NamesColoursAndTips)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // Both lists hold the 30 names of ParameterNames in the same order; sorting is off, so the
    // order stays as the form gives it.
    ASSERT_EQ(ui.listTuneParameters->count(), 30);
    ASSERT_EQ(ui.listTuneParametersInfo->count(), 30);
    EXPECT_FALSE(ui.listTuneParameters->isSortingEnabled());
    EXPECT_FALSE(ui.listTuneParametersInfo->isSortingEnabled());
    // Foreground of a fresh item, used to show that the info list's items carry no colour of their
    // own.
    const QBrush defaultForeground = QListWidgetItem().foreground();
    for (int row = 0; row < 30; ++row) {
        QListWidgetItem* item = ui.listTuneParameters->item(row);
        QListWidgetItem* info = ui.listTuneParametersInfo->item(row);
        EXPECT_EQ(item->text(), QString::fromLatin1(ParameterNames[row]));
        EXPECT_EQ(info->text(), QString::fromLatin1(ParameterNames[row]) + ":");
        // Rows 0 to 25 are blue, 26 and 27 (fingX, fingY) green, and 28 and 29 (noiseX, noiseY)
        // red. Row 27, for example, fails row < 26 and passes row < 28, so it is expected green.
        const QColor expected = row < 26   ? QColor(0, 0, 255)
                                : row < 28 ? QColor(0, 170, 0)
                                           : QColor(255, 0, 0);
        EXPECT_EQ(item->foreground().color(), expected) << row;
        EXPECT_EQ(info->foreground(), defaultForeground) << row;
        // Each item's tip is rich text and is the same in both lists, so one text serves both.
        EXPECT_TRUE(Qt::mightBeRichText(item->toolTip())) << row;
        EXPECT_EQ(item->toolTip(), info->toolTip()) << row;
    }
    EXPECT_TRUE(ui.listTuneParameters->item(0)->toolTip().contains("SPI speed for Method 0 in X direction."));
    EXPECT_TRUE(ui.listTuneParameters->item(0)->toolTip().contains("SimSun"));
    // Row 18, BEND_MAX_STRENGTH_X, has a single-paragraph tip that is compared whole.
    EXPECT_EQ(ui.listTuneParameters->item(18)->toolTip(), "<p>Bending maximum strength value for X axis</p>");
    // Row 24 names the X axis although it is the Y parameter; shown as written.
    EXPECT_TRUE(ui.listTuneParameters->item(24)->toolTip().contains("Water ratio for X axis"));
    // The list's own tip carries the colour key as styled markup; blue is written #0000ff.
    EXPECT_TRUE(ui.listTuneParameters->toolTip().contains("color:#0000ff;\">Blue"));
    EXPECT_EQ(ui.listTuneParameters->toolTip(), ui.listTuneParametersInfo->toolTip());
    // The info list uses a 9 point Courier New font on its own base colour.
    EXPECT_EQ(ui.listTuneParametersInfo->font().family(), "Courier New");
    EXPECT_EQ(ui.listTuneParametersInfo->font().pointSize(), 9);
    EXPECT_EQ(ui.listTuneParametersInfo->palette().color(QPalette::Active, QPalette::Base),
              QColor(255, 255, 220));
}

// ---- the form's own five connections
TEST(FormConnections, ParameterListAndStepButtonsReachTheWindow)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    ui.listTuneParameters->setCurrentRow(5);
    ui.listTuneParameters->setCurrentRow(29);
    // Each row change reaches the window once, so rows 5 and 29 are recorded in that order in
    // parameterRows.
    EXPECT_EQ(form.window->parameterRows, (QList<int>{5, 29}));
    QTest::mouseClick(ui.buttonTunePrev, Qt::LeftButton);
    QTest::mouseClick(ui.buttonTuneNext, Qt::LeftButton);
    QTest::mouseClick(ui.buttonTuneNext, Qt::LeftButton);
    EXPECT_EQ(form.window->previousCalls, 1);
    // One click on prev and two on next give one previous and two next calls.
    EXPECT_EQ(form.window->nextCalls, 2);
}

TEST(FormConnections, StatusButtonAndInformationDockStayInStep)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    form.window->show();
    // The window must be shown and exposed before dock visibility can be read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window.get()));
    // The engineering page, index 3, is made current before the dock is checked.
    ui.controlPanel->setCurrentIndex(3);
    ASSERT_TRUE(ui.dockWidgetInformation->isVisible());
    EXPECT_TRUE(ui.buttonTuneStatus->isChecked());

    QTest::mouseClick(ui.buttonTuneStatus, Qt::LeftButton);
    // A click unchecks the button and hides the dock.
    EXPECT_FALSE(ui.dockWidgetInformation->isVisible());
    EXPECT_FALSE(ui.buttonTuneStatus->isChecked());

    QTest::mouseClick(ui.buttonTuneStatus, Qt::LeftButton);
    // A second click checks the button and shows the dock again.
    EXPECT_TRUE(ui.dockWidgetInformation->isVisible());
    EXPECT_TRUE(ui.buttonTuneStatus->isChecked());

    ui.dockWidgetInformation->close();
    // Closing the dock itself unchecks the button, so the link works in both directions.
    EXPECT_FALSE(ui.buttonTuneStatus->isChecked());
}

// ---- which shortcut reaches which object
TEST(FormShortcuts, OnlyPlacedActionsAnswerTheirKeys)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    form.window->show();
    QApplication::setActiveWindow(form.window.get());
    // The window must be active for window-context shortcuts to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window.get()));

    // Spies on every candidate receiver, so the counts show which object each key reached.
    QSignalSpy calibrate(ui.actionCalibrate, &QAction::triggered);
    QSignalSpy unplaced(ui.action_Calibrate, &QAction::triggered);
    QSignalSpy tuneCalibrate(ui.actionTuneCalibrate, &QAction::triggered);
    QSignalSpy readRegister(ui.actionRead_Control_Register, &QAction::triggered);
    QSignalSpy readButton(ui.buttonReadRegister, &QPushButton::clicked);
    QSignalSpy clear(ui.actionClear, &QAction::triggered);

    // Sends Ctrl+Z, Ctrl+G and the plain C key to the window.
    QTest::keyClick(form.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.window.get(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(form.window.get(), Qt::Key_C);

    // Ctrl+Z reaches only actionCalibrate; the other two calibrate actions stay silent.
    EXPECT_EQ(calibrate.count(), 1);
    EXPECT_EQ(unplaced.count(), 0);
    EXPECT_EQ(tuneCalibrate.count(), 0);
    // Ctrl+G goes to buttonReadRegister, not to actionRead_Control_Register.
    EXPECT_EQ(readRegister.count(), 0);
    // A button's shortcut animates a click: it arrives a moment later.
    EXPECT_TRUE(readButton.count() == 1 || readButton.wait(2000));
    // The plain C key triggers actionClear once.
    EXPECT_EQ(clear.count(), 1);
}

} // namespace
