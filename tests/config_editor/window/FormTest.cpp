/*
 * Checks the generated main-window form that FormFixture builds: object names and exact classes,
 * the page list against the stacked pages, combo items, table headers, actions and menu order,
 * window settings, ranges and start values, and what PrepareFormForLoad leaves in the tables. The
 * parameterised suites share one form through SharedForm, which makes it once before a suite's
 * first case and deletes it after the last, so their cases must only read it. Tests that change
 * the form (retranslation, setValue, PrepareFormForLoad) build their own FormFixture so the shared
 * one stays as setup left it. Small helpers turn widgets into QStringLists so each check is one
 * list comparison.
 */
#include "config_editor/support/FormFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// findChild searches all descendants, not only direct children, and matches both the type and the
// objectName; it gives null when either differs, which each caller stops on with ASSERT_NE before
// using the pointer.
template <typename T> T* Find(QMainWindow* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Item texts in index order; a combo with no items gives an empty list, which is how the table's
// {} cases compare equal.
QStringList Items(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The orientation picks both the count and the header accessor: vertical walks rows, horizontal
// walks columns.
QStringList Headers(QTableWidget* table, Qt::Orientation orientation)
{
    QStringList texts;
    const int count = orientation == Qt::Vertical ? table->rowCount() : table->columnCount();
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* item =
            orientation == Qt::Vertical ? table->verticalHeaderItem(i) : table->horizontalHeaderItem(i);
        // A missing header item becomes an empty string rather than a skipped entry, so the list
        // always has one entry per row or column and positions stay aligned with the expected
        // list.
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// One form shared by the cases of a table: the form is only read there.
template <typename Param> class SharedForm : public ::testing::TestWithParam<Param>
{
protected:
    // form_ is a static member of the template, so each parameter type (NamedObject, ComboCase,
    // TableCase, ActionCase) gets its own form, built once for its suite.
    static void SetUpTestSuite() { form_ = new FormFixture(); }
    static void TearDownTestSuite()
    {
        delete form_;
        // Reset to null so no later code can reach the deleted fixture through the static.
        form_ = nullptr;
    }
    static FormFixture* form_;
};
// Out-of-class definition each template instantiation needs for its static member.
template <typename Param> FormFixture* SharedForm<Param>::form_ = nullptr;

// ---- object names and classes that the rest of the editor relies on
struct NamedObject
{
    // The objectName looked up with findChild.
    const char* name;
    // Compared with metaObject()->className(), which is the object's most derived class, so a
    // subclass of the listed class fails the case.
    const char* className;
};

class FormObjects : public SharedForm<NamedObject>
{
};

TEST_P(FormObjects, ExistsWithItsClass)
{
    // Looking up as QObject finds layouts, menus and widgets alike; the class is then checked
    // separately so a missing object and a wrong class give different failures.
    QObject* object = form_->window()->findChild<QObject*>(QString::fromLatin1(GetParam().name));
    // Streaming the name makes the failing row visible, since the parameter itself prints as raw
    // bytes.
    ASSERT_NE(object, nullptr) << GetParam().name;
    EXPECT_STREQ(object->metaObject()->className(), GetParam().className);
}

INSTANTIATE_TEST_SUITE_P(
    Form, FormObjects,
    ::testing::Values(
        NamedObject{"centralWidget", "QWidget"}, NamedObject{"gridLayout_8", "QGridLayout"},
        NamedObject{"listWidget", "QListWidget"}, NamedObject{"stackedWidget", "QStackedWidget"},
        NamedObject{"menuBar", "QMenuBar"}, NamedObject{"mainToolBar", "QToolBar"},
        NamedObject{"statusBar", "QStatusBar"}, NamedObject{"menuCreate_XML", "QMenu"},
        NamedObject{"frameInformation", "QFrame"}, NamedObject{"labelxmlFileName", "QLabel"},
        NamedObject{"lineEditproject", "QLineEdit"}, NamedObject{"lineEditcustomer", "QLineEdit"},
        NamedObject{"lineEditauthor", "QLineEdit"}, NamedObject{"spinBoxmajor", "QSpinBox"},
        NamedObject{"spinBoxminor", "QSpinBox"}, NamedObject{"labelday", "QLabel"},
        NamedObject{"labelmonth", "QLabel"}, NamedObject{"labelyear", "QLabel"},
        NamedObject{"lineEditedited_by", "QLineEdit"}, NamedObject{"lineEditTPSupplierName", "QLineEdit"},
        NamedObject{"comboBoxFingerNumber", "QComboBox"}, NamedObject{"comboBoxFWVersion", "QComboBox"},
        NamedObject{"lineEditSensorMaker", "QLineEdit"}, NamedObject{"comboBoxProductProperty", "QComboBox"},
        NamedObject{"lineEditProjectNickname", "QLineEdit"}, NamedObject{"widget_24", "QWidget"},
        NamedObject{"doubleSpinBoxThickness", "QDoubleSpinBox"},
        NamedObject{"doubleSpinBoxTPSize", "QDoubleSpinBox"}, NamedObject{"tabPin", "QTabWidget"},
        NamedObject{"tablepinX", "QTableWidget"}, NamedObject{"tablepinY", "QTableWidget"},
        NamedObject{"comboBoxXtype", "QComboBox"}, NamedObject{"comboBoxYtype", "QComboBox"},
        NamedObject{"comboBoxXspi_bus", "QComboBox"}, NamedObject{"comboBoxYspi_bus", "QComboBox"},
        NamedObject{"comboBoxICSolution", "QComboBox"}, NamedObject{"widget_13", "QWidget"},
        NamedObject{"labelXnumber_of_electrode", "QLabel"},
        NamedObject{"labelYnumber_of_electrode", "QLabel"}, NamedObject{"tabMethod", "QTabWidget"},
        NamedObject{"tableXMethod", "QTableWidget"}, NamedObject{"tableYMethod", "QTableWidget"},
        NamedObject{"tableXWater", "QTableWidget"}, NamedObject{"tableYWater", "QTableWidget"},
        NamedObject{"labelXaxis", "QLabel"}, NamedObject{"labelYaxis", "QLabel"},
        NamedObject{"labelXwater", "QLabel"}, NamedObject{"labelYwater", "QLabel"},
        NamedObject{"tableWidgetEEPRom", "QTableWidget"}, NamedObject{"tableSetupCommand", "QTableWidget"},
        NamedObject{"tabLocalPattern", "QTabWidget"}, NamedObject{"tabLocalSense", "QWidget"},
        NamedObject{"tabLocalLift", "QWidget"}, NamedObject{"spinBoxStep", "QSpinBox"},
        NamedObject{"spinBoxLength", "QSpinBox"}, NamedObject{"tableWidgetPattern", "QTableWidget"},
        NamedObject{"pushButtonAdd", "QPushButton"}, NamedObject{"pushButtonRemove", "QPushButton"},
        NamedObject{"checkBoxS0", "QCheckBox"}, NamedObject{"lineEditSS", "QLineEdit"},
        NamedObject{"lineEditm1_sense", "QLineEdit"}, NamedObject{"lineEditm1_lift", "QLineEdit"},
        NamedObject{"checkBox2LS", "QCheckBox"}, NamedObject{"widget_19", "QWidget"},
        NamedObject{"checkBoxLL4", "QCheckBox"}, NamedObject{"lineEditLL4", "QLineEdit"},
        NamedObject{"frame", "QFrame"}, NamedObject{"tabButtonConnection", "QTabWidget"},
        NamedObject{"tableWidgetButtonConnection", "QTableWidget"},
        NamedObject{"comboBoxButtonTypes", "QComboBox"}, NamedObject{"comboBoxButtonSpi", "QComboBox"},
        NamedObject{"labelButtonNumber", "QLabel"}, NamedObject{"tableWidgetButtonOption", "QTableWidget"},
        NamedObject{"labelNumberOfOption", "QLabel"}, NamedObject{"widgetButtonDefault", "QWidget"},
        NamedObject{"frame_3", "QFrame"}, NamedObject{"spinBoxthresh_press", "QSpinBox"},
        NamedObject{"spinBoxthresh_release", "QSpinBox"}, NamedObject{"spinBoxcr", "QSpinBox"},
        NamedObject{"spinBoxg", "QSpinBox"}, NamedObject{"spinBoxsw_gain", "QSpinBox"},
        NamedObject{"tableWidgetButtonEeprom", "QTableWidget"}, NamedObject{"labelOffsetName", "QLabel"},
        NamedObject{"textBrowserOffset", "QTextEdit"}, NamedObject{"textEditStatus", "QTextBrowser"}));

// ---- the page list and the stacked pages
TEST(FormPages, ListRowsMatchThePagesInOrder)
{
    FormFixture form;
    Ui::NimboConfigClass* ui = form.ui();
    // The two lists pair by index: list row i must name stacked page i, so inserting a page means
    // inserting in both at the same place.
    const QStringList rows = {"Information",     "HW Configuration Parameters", "Pin Configuration",
                              "Method 0 Option", "EEPROM Parameters",           "Setup Command Default",
                              "Local Pattern",   "Button Connection",           "Button Method 0 Option",
                              "Button Defaults", "Button EEPROM Parameters",    "Default Offset",
                              "Status Display"};
    const QStringList pages = {"pageInformation",      "page",
                               "pageNimboPin",         "pageMethod",
                               "pageEepromParameters", "pageSetupCommandDefault",
                               "pageLocalPattern",     "pageButtonConnection",
                               "pageButtonMethod",     "pageButtonDefault",
                               "pageButtonParameters", "pageDefaultOffset",
                               "pageStatusDisplay"};
    // Counts are asserted first so the loop below never indexes past either widget.
    ASSERT_EQ(ui->listWidget->count(), rows.size());
    ASSERT_EQ(ui->stackedWidget->count(), pages.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(ui->listWidget->item(i)->text(), rows[i]);
        EXPECT_EQ(ui->stackedWidget->widget(i)->objectName(), pages[i]);
    }
    // The form opens on index 4, which by the lists above is the "EEPROM Parameters" row and
    // pageEepromParameters.
    EXPECT_EQ(ui->stackedWidget->currentIndex(), 4);
    EXPECT_EQ(ui->listWidget->width(), 200);
    EXPECT_EQ(ui->listWidget->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_TRUE(ui->textEditStatus->isReadOnly());
    // The status pane must sit directly on the last page, not inside an intermediate widget.
    EXPECT_EQ(ui->pageStatusDisplay, ui->textEditStatus->parentWidget());
}

// ---- combo boxes: items and the current item after the setup
struct ComboCase
{
    // The objectName passed to Find.
    const char* name;
    // Expected item texts in order; empty for combos the form leaves unfilled.
    QStringList items;
    // Expected currentIndex; -1 is what QComboBox reports when it has no items.
    int current;
    // Expected isEnabled right after setup.
    bool enabled;
};

class FormCombos : public SharedForm<ComboCase>
{
};

TEST_P(FormCombos, HoldTheirItems)
{
    QComboBox* box = Find<QComboBox>(form_->window(), GetParam().name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Items(box), GetParam().items);
    EXPECT_EQ(box->currentIndex(), GetParam().current);
    // The three spi-bus combos are the only rows that start disabled.
    EXPECT_EQ(box->isEnabled(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Form, FormCombos,
    ::testing::Values(
        ComboCase{"comboBoxFingerNumber", {"2", "3", "4", "5"}, 3, true},
        ComboCase{"comboBoxFWVersion", {"Notdefined", "83", "90", "91", "92", "93"}, 0, true},
        ComboCase{"comboBoxProductProperty", {"NotDefined", "Portable", "Fixed"}, 0, true},
        ComboCase{"comboBoxOSName", {"Notdefined", "Android", "WindXP", "WinCE", "Win7", "Win8"}, 1, true},
        ComboCase{"comboBoxInterface", {"Notdefined", "I2C", "USB"}, 1, true},
        ComboCase{"comboBoxPen", {"yes", "no"}, 1, true},
        ComboCase{"comboBoxChipLocation", {"Notdefined", "COB", "COF"}, 0, true},
        ComboCase{"comboBoxITOType",
                  {"Notdefined", "SITO", "DITO", "SITO+Shielding", "DITO+Shielding", "Single Layer"},
                  0,
                  true},
        ComboCase{"comboBoxPatternType",
                  {"Notdefined", "Radiator(R)", "Matrix(M)", "Hollow(H)", "Diamond(D)", "BarRing(B)"},
                  0,
                  true},
        ComboCase{"comboBoxMaterial", {"Notdefined", "PET", "Glas"}, 0, true},
        ComboCase{"comboBoxSubstrateMaterial", {"Notdefined", "Film", "Glas"}, 0, true},
        ComboCase{"comboBoxXtype", {}, -1, true}, ComboCase{"comboBoxYtype", {}, -1, true},
        ComboCase{"comboBoxICSolution", {}, -1, true}, ComboCase{"comboBoxXspi_bus", {"0", "1"}, 0, false},
        ComboCase{"comboBoxYspi_bus", {"0", "1"}, 0, false}, ComboCase{"comboBoxButtonTypes", {}, -1, true},
        ComboCase{"comboBoxButtonSpi", {"0", "1"}, 0, false}));

// ---- tables: headers and sizes (pin tables as prepared before a load)
struct TableCase
{
    // Expected vertical header texts, one per row.
    const char* name;
    QStringList rows;
    // Expected horizontal header texts; {} means the table has no columns after setup.
    QStringList columns;
};

// Fifteen rows shared by the four method tables; after the five fixed rows, the nimbo_pin and
// pin_function pair repeats five times.
const QStringList OptionRows = {"index_number", "cr",        "cs",           "g",
                                "sw_gain",      "nimbo_pin", "pin_function", "nimbo_pin",
                                "pin_function", "nimbo_pin", "pin_function", "nimbo_pin",
                                "pin_function", "nimbo_pin", "pin_function"};
// Shared by both EEPROM tables, which have no rows after setup.
const QStringList EepromColumns = {"Parameters", "Value", "Description"};

// Builds "T0" to "T47", 48 names, the same column count PrepareFormForLoad is checked to give the
// pin tables.
QStringList PinColumns()
{
    QStringList columns;
    for (int i = 0; i < 48; ++i)
        columns << QStringLiteral("T%1").arg(i);
    return columns;
}

class FormTables : public SharedForm<TableCase>
{
};

TEST_P(FormTables, HaveTheirHeaders)
{
    QTableWidget* table = Find<QTableWidget>(form_->window(), GetParam().name);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Headers(table, Qt::Vertical), GetParam().rows);
    EXPECT_EQ(Headers(table, Qt::Horizontal), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Form, FormTables,
    ::testing::Values(TableCase{"tablepinX",
                                {"Panel Pin", "m0_x_lift", "m0_y_lift", "m0_x_fixed_function",
                                 "m0_y_fixed_function", "m0_x_water_function", "m0_y_water_function"},
                                PinColumns()},
                      TableCase{"tablepinY",
                                {"Panel Pin", "m0_x_lift", "m0_y_lift", "m0_x_fixed_function",
                                 "m0_y_fixed_function", "m0_x_water_function", "m0_y_water_function"},
                                PinColumns()},
                      TableCase{"tableXMethod", OptionRows, {}}, TableCase{"tableYMethod", OptionRows, {}},
                      TableCase{"tableXWater", OptionRows, {}}, TableCase{"tableYWater", OptionRows, {}},
                      TableCase{"tableWidgetButtonOption",
                                {"index_number", "cr", "pl", "cs", "g", "nimbo_pin", "pin_function",
                                 "nimbo_pin", "pin_function", "nimbo_pin", "pin_function", "nimbo_pin",
                                 "pin_function", "nimbo_pin", "pin_function"},
                                {}},
                      TableCase{"tableWidgetButtonConnection",
                                {"button_id", "thresh_press", "thresh_release", "sw_gain"},
                                {}},
                      TableCase{"tableSetupCommand",
                                {"cr", "oeb", "gf", "pl", "cs", "nt", "g"},
                                {"m0_x_cmd", "m0_y_cmd", "m1_x_cmd", "m1_y_cmd", "m0_water_cmd"}},
                      TableCase{"tableWidgetEEPRom", {}, EepromColumns},
                      TableCase{"tableWidgetButtonEeprom", {}, EepromColumns},
                      TableCase{"tableWidgetPattern", {}, {"Pattern"}}));

// ---- actions and menus
struct ActionCase
{
    // The action's objectName.
    const char* name;
    const char* text;
    // In QKeySequence::toString's portable form; "" means no shortcut.
    const char* shortcut;
    // Also the expected checked state, since the test compares isChecked with this same flag.
    bool checkable;
    // Whether the action carries a non-null icon.
    bool hasIcon;
};

class FormActions : public SharedForm<ActionCase>
{
};

TEST_P(FormActions, CarryTextShortcutAndIcon)
{
    QAction* action = Find<QAction>(form_->window(), GetParam().name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(GetParam().shortcut));
    EXPECT_EQ(action->isCheckable(), GetParam().checkable);
    // Every checkable action in the table must also start checked, so a checkable action that
    // starts unchecked needs this check changed.
    EXPECT_EQ(action->isChecked(), GetParam().checkable);
    EXPECT_EQ(!action->icon().isNull(), GetParam().hasIcon);
    // Each action must be owned directly by the main window, not by a menu or toolbar.
    EXPECT_EQ(action->parent(), form_->window());
}

INSTANTIATE_TEST_SUITE_P(
    Form, FormActions,
    ::testing::Values(ActionCase{"actionOpen", "&Open...", "Ctrl+O", false, true},
                      ActionCase{"actionReload", "&Reload", "", false, true},
                      ActionCase{"actionSave", "&Save", "Ctrl+S", false, true},
                      ActionCase{"actionSave_As", "Save &As...", "", false, false},
                      ActionCase{"actionRecent_Files", "Recent &Files", "", false, false},
                      ActionCase{"actionExit", "&Exit", "Ctrl+Q", false, false},
                      ActionCase{"actionUndo", "&Undo", "Ctrl+Z", false, true},
                      ActionCase{"actionRedo", "&Redo", "Ctrl+Y", false, true},
                      ActionCase{"actionCut", "Cu&t", "Ctrl+X", false, true},
                      ActionCase{"actionCopy", "&Copy", "Ctrl+C", false, true},
                      ActionCase{"actionPaste", "&Paste", "Ctrl+V", false, false},
                      ActionCase{"actionToolbar", "&Toolbar", "", true, false},
                      ActionCase{"actionLanguage", "&Language", "", false, false},
                      ActionCase{"actionFont_Size", "&Font Size", "", false, false},
                      ActionCase{"actionGenerate_MRV", "&Generate MRV...", "", false, true},
                      ActionCase{"actionLoad_Updater", "&Load Updater", "", false, false},
                      ActionCase{"actionNimbo_Tune", "&Nimbo Tune", "", false, false},
                      ActionCase{"actionContents", "&Contents", "", false, false},
                      ActionCase{"actionIndex", "&Index", "", false, false},
                      ActionCase{"actionContext_Help", "Context &Help", "", false, false},
                      ActionCase{"actionAbout", "&About...", "", false, false},
                      ActionCase{"actionButtonSupport", "&Button Support", "", true, false},
                      ActionCase{"actionEdit", "Edit In &Notepad", "", false, false},
                      ActionCase{"actionBrowser_In_Internet_Explorer", "Browser In &Internet Explorer", "",
                                 false, false},
                      ActionCase{"action_Exit", "&Exit", "", false, false},
                      ActionCase{"actionProject_XML_Creator", "&Project XML Creator...", "", false, false},
                      ActionCase{"actionNew_XML", "&New XML...", "", false, false},
                      ActionCase{"actionLoad_Temp_XML", "&Load Temp XML...", "", false, false},
                      ActionCase{"actionSettings", "Pre&ferences...", "", false, false}));

// One entry per action in the widget's order: "|" for a separator, the submenu's objectName for an
// action that opens a menu, otherwise the action's objectName, so a menu's layout compares as one
// list.
QStringList Entries(QWidget* widget)
{
    QStringList names;
    for (QAction* action : widget->actions()) {
        if (action->isSeparator())
            names << "|";
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

TEST(FormMenus, HoldTheirEntriesInOrder)
{
    FormFixture form;
    Ui::NimboConfigClass* ui = form.ui();
    // The menu bar's entries are its menus, named through their menu actions.
    EXPECT_EQ(Entries(ui->menuBar),
              (QStringList{"menuFile", "menuEdit", "menuView", "menuTools", "menuHelp"}));
    EXPECT_EQ(Entries(ui->menuFile),
              (QStringList{"menuCreate_XML", "actionReload", "actionOpen", "|", "actionSave", "actionSave_As",
                           "actionRecent_Files", "|", "actionExit"}));
    EXPECT_EQ(Entries(ui->menuCreate_XML), (QStringList{"actionNew_XML", "actionLoad_Temp_XML"}));
    EXPECT_EQ(Entries(ui->menuEdit),
              (QStringList{"actionUndo", "actionRedo", "actionCut", "actionCopy", "actionPaste", "|",
                           "actionButtonSupport", "|", "actionSettings"}));
    EXPECT_EQ(Entries(ui->menuView), (QStringList{"actionToolbar", "actionLanguage", "actionFont_Size"}));
    EXPECT_EQ(Entries(ui->menuTools),
              (QStringList{"actionGenerate_MRV", "actionLoad_Updater", "actionNimbo_Tune", "actionEdit",
                           "actionBrowser_In_Internet_Explorer"}));
    EXPECT_EQ(Entries(ui->menuHelp),
              (QStringList{"actionContents", "actionIndex", "actionContext_Help", "actionAbout"}));
    // The toolbar holds no actions.
    EXPECT_TRUE(ui->mainToolBar->actions().isEmpty());
    // The toolbar's title is a fixed text.
    EXPECT_EQ(ui->mainToolBar->windowTitle(), "Hide the ToolBar");
    // Created but placed nowhere.
    EXPECT_TRUE(ui->action_Exit->associatedObjects().isEmpty());
    EXPECT_TRUE(ui->actionProject_XML_Creator->associatedObjects().isEmpty());
}

// ---- window settings, ranges and start values
TEST(FormFrame, WindowSettingsAndExistingNameKept)
{
    FormFixture form;
    QMainWindow* window = form.window();
    EXPECT_EQ(window->objectName(), "NimboConfigClass");
    EXPECT_EQ(window->size(), QSize(845, 562));
    EXPECT_EQ(window->font().family(), "Tahoma");
    EXPECT_EQ(window->windowTitle(), "NimboConfig");
    EXPECT_FALSE(window->windowIcon().isNull());

    // setupUi on a window that already has a name must keep that name rather than overwrite it.
    QMainWindow named;
    named.setObjectName("Editor");
    Ui::NimboConfigClass ui;
    ui.setupUi(&named);
    EXPECT_EQ(named.objectName(), "Editor");
}

TEST(FormFrame, RetranslationRewritesTextsAndKeepsSorting)
{
    FormFixture form;
    Ui::NimboConfigClass* ui = form.ui();
    // Sorting is switched on before retranslation so the test can see it survives retranslateUi.
    ui->listWidget->setSortingEnabled(true);
    // A non-default index shows that retranslation rewrites texts without resetting the selection.
    ui->comboBoxOSName->setCurrentIndex(4);
    ui->retranslateUi(form.window());
    EXPECT_TRUE(ui->listWidget->isSortingEnabled());
    // The generated form rewrites the item texts in place; the current item stays.
    EXPECT_EQ(Items(ui->comboBoxOSName),
              (QStringList{"Notdefined", "Android", "WindXP", "WinCE", "Win7", "Win8"}));
    EXPECT_EQ(ui->comboBoxOSName->currentIndex(), 4);
    // Row 1 keeps its text after retranslation, so it was rewritten in place rather than reordered
    // by the sorting turned on above.
    EXPECT_EQ(ui->listWidget->item(1)->text(), "HW Configuration Parameters");
}

TEST(FormFrame, RangesAndStartValues)
{
    FormFixture form;
    Ui::NimboConfigClass* ui = form.ui();
    // Length limits bound what a user can type into each field; for example the nickname takes at
    // most 10 characters.
    EXPECT_EQ(ui->lineEditproject->maxLength(), 50);
    EXPECT_EQ(ui->lineEditcustomer->maxLength(), 11);
    EXPECT_EQ(ui->lineEditauthor->maxLength(), 50);
    EXPECT_EQ(ui->lineEditedited_by->maxLength(), 50);
    EXPECT_EQ(ui->lineEditProjectNickname->maxLength(), 10);
    EXPECT_EQ(ui->lineEditTPSupplierName->maxLength(), 8);
    EXPECT_EQ(ui->lineEditSensorMaker->maxLength(), 8);
    EXPECT_EQ(ui->spinBoxmajor->value(), 1);
    EXPECT_EQ(ui->spinBoxmajor->maximum(), 99);
    EXPECT_EQ(ui->spinBoxminor->value(), 0);
    EXPECT_EQ(ui->spinBoxStep->minimum(), 1);
    EXPECT_EQ(ui->spinBoxLength->minimum(), 1);
    // Every spin box inside widgetButtonDefault shares the 0 to 255 range; the count check below
    // catches a box added or removed.
    for (QSpinBox* box : ui->widgetButtonDefault->findChildren<QSpinBox*>()) {
        EXPECT_EQ(box->minimum(), 0) << box->objectName().toStdString();
        EXPECT_EQ(box->maximum(), 255) << box->objectName().toStdString();
    }
    EXPECT_EQ(ui->widgetButtonDefault->findChildren<QSpinBox*>().size(), 10);

    // QDoubleSpinBox clamps to its range: 1.0 comes back as 0.9, so the box's upper bound is 0.9.
    ui->doubleSpinBoxThickness->setValue(1.0);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxThickness->value(), 0.9);
    // 4.0 comes back as 4.5, so this box's lower bound is 4.5.
    ui->doubleSpinBoxPitchSizeX->setValue(4.0);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxPitchSizeX->value(), 4.5);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxSubstrateThickness->value(), 0.6);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxPitchSizeY->value(), 6.0);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxTPSize->maximum(), 25.9);

    // Three edits start at "32", the nine below at "16".
    for (QLineEdit* edit : {ui->lineEditS0, ui->lineEdit0LS, ui->lineEditLL0})
        EXPECT_EQ(edit->text(), "32");
    for (QLineEdit* edit :
         {ui->lineEditSS, ui->lineEdit1LS, ui->lineEdit2LS, ui->lineEditLL1, ui->lineEditLL2, ui->lineEditLL3,
          ui->lineEditLL4, ui->lineEditm1_sense, ui->lineEditm1_lift})
        EXPECT_EQ(edit->text(), "16");
    // Clicking any cell selects the whole row of the EEPROM table.
    EXPECT_EQ(ui->tableWidgetEEPRom->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(ui->tableWidgetEEPRom->horizontalHeader()->stretchLastSection());
    // The pin tabs open on their second tab and the method tabs on their fourth.
    EXPECT_EQ(ui->tabPin->currentIndex(), 1);
    EXPECT_EQ(ui->tabMethod->currentIndex(), 3);
    // The first pin tab's label is a fixed text.
    EXPECT_EQ(ui->tabPin->tabText(0), "R32");
    EXPECT_EQ(ui->labelOffsetName->text(), "EEP_OFFSETS_M0_M1");
    // The label's leading spaces are part of its text and are compared exactly.
    EXPECT_EQ(ui->label_43->text(), "                 IC Solution:");
}

// ---- the preparation the window makes before a load
TEST(FormPreparation, PinTablesHoldEmptyItemsAndSetupGridHasItsCells)
{
    FormFixture form;
    Ui::NimboConfigClass* ui = form.ui();
    // Non-default values are set first so the test can see PrepareFormForLoad reset them: 3
    // columns become 0 and "3" becomes "0".
    ui->tableXMethod->setColumnCount(3);
    ui->labelXaxis->setText("3");
    PrepareFormForLoad(ui);
    EXPECT_EQ(ui->tableXMethod->columnCount(), 0);
    EXPECT_EQ(ui->labelXaxis->text(), "0");
    for (QTableWidget* table : {ui->tablepinX, ui->tablepinY}) {
        ASSERT_EQ(table->rowCount(), 7);
        ASSERT_EQ(table->columnCount(), 48);
        // The far corner (row 6, column 47) must hold an item with empty text, not a null cell.
        ASSERT_NE(table->item(6, 47), nullptr);
        EXPECT_EQ(table->item(6, 47)->text(), "");
    }
    QTableWidget* setup = ui->tableSetupCommand;
    int combos = 0;
    int placeholders = 0;
    // Walks the 7 by 5 setup grid (rows cr..g, columns m0_x_cmd..m0_water_cmd) and sorts each cell
    // widget into combo or placeholder label.
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (auto* box = qobject_cast<QComboBox*>(setup->cellWidget(row, column))) {
                ++combos;
                // Rows 0, 4 and 6 are cr, cs and g in the header list; their combos hold 4
                // choices, every other row's combo holds 2.
                const bool wide = row == 0 || row == 4 || row == 6;
                EXPECT_EQ(box->count(), wide ? 4 : 2) << row << "," << column;
            } else if (auto* label = qobject_cast<QLabel*>(setup->cellWidget(row, column))) {
                ++placeholders;
                EXPECT_EQ(label->styleSheet(), "background-color:dimgray;");
                // Placeholder labels may only appear in columns 2 and 3, m1_x_cmd and m1_y_cmd.
                EXPECT_TRUE(column == 2 || column == 3);
            }
        }
    }
    // 25 combos plus 10 labels make all 35 cells, so no cell is left without a widget; 10 labels
    // over two columns means 5 rows of each are greyed out.
    EXPECT_EQ(combos, 25);
    EXPECT_EQ(placeholders, 10);
}

} // namespace
