/*
 * Builds the wizard form in code. Small helpers create named, parented widgets with preset ranges
 * and items. setupUi then lays them out in a fixed-size dialog: a page list on the left, a stack
 * of four pages on the right and a row of four push buttons below. Every widget made through Make
 * gets an object name equal to the pointer field it is stored in. Most label and button texts pass
 * through Tr, but combo items and the dash labels do not. Until setupUi has run, every field of
 * Ui::WizardDialog is null.
 */
#include "config_editor/dialogs/WizardForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Looks the text up in the WizardDialog translation context; with no translation installed, the
// source text comes back unchanged.
QString Tr(const char* text)
{
    return QCoreApplication::translate("WizardDialog", text);
}

// Creates a T whose Qt parent deletes it, and names it from a Latin-1 string. The name is copied
// into a QString before returning, so the caller may pass a pointer into a temporary byte array.
template <typename T> T* Make(QWidget* parent, const char* name)
{
    T* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The length limit applies both to typing and to text set by code; the initial single X fits any
// maxLength of at least 1.
QLineEdit* Line(QWidget* parent, const char* name, int maxLength)
{
    QLineEdit* edit = Make<QLineEdit>(parent, name);
    edit->setMaxLength(maxLength);
    edit->setText(QStringLiteral("X"));
    return edit;
}

// Items keep the order given; the default current of 0 selects the first item, which for most
// lists here is Notdefined.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int current = 0)
{
    QComboBox* box = Make<QComboBox>(parent, name);
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

// Values are shown with one decimal, step by 0.1 and are clamped into low..high; for example, a
// value of 1.2 with a range of 0.1..0.9 would show 0.9.
QDoubleSpinBox* Decimal(QWidget* parent, const char* name, double low, double high, double value)
{
    QDoubleSpinBox* box = Make<QDoubleSpinBox>(parent, name);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// The default high of 47 allows the 48 pin numbers 0 to 47. The electrode counts pass 48, so a
// count can equal that number of pins.
QSpinBox* Pins(QWidget* parent, const char* name, int high = 47)
{
    QSpinBox* box = Make<QSpinBox>(parent, name);
    box->setRange(0, high);
    box->setValue(0);
    return box;
}

// The label is owned by parent and goes in column 0; the field goes in column 1 of the same row.
void Row(QGridLayout* grid, int row, QWidget* parent, const char* label, QWidget* field)
{
    grid->addWidget(new QLabel(Tr(label), parent), row, 0);
    grid->addWidget(field, row, 1);
}

} // namespace

namespace Ui {

void WizardDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("WizardDialog"));
    dialog->setWindowTitle(Tr("WizardDialog"));
    // Equal minimum and maximum sizes fix the dialog at 750 by 463 pixels, so it cannot be
    // resized.
    dialog->setMinimumSize(750, 463);
    dialog->setMaximumSize(750, 463);
    dialog->resize(750, 463);

    auto* grid = new QGridLayout(dialog);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    listWidget = Make<QListWidget>(dialog, "listWidget");
    listWidget->setMaximumWidth(200);
    // Four rows start with empty text, matching the four pages added to the stack at the end.
    for (int row = 0; row < 4; ++row)
        listWidget->addItem(QString());
    stackedWidget = Make<QStackedWidget>(dialog, "stackedWidget");
    // The sunken WinPanel frame sets the page area apart from the list beside it.
    stackedWidget->setFrameShape(QFrame::WinPanel);
    stackedWidget->setFrameShadow(QFrame::Sunken);
    frame = Make<QFrame>(dialog, "frame");
    auto* buttons = new QHBoxLayout(frame);
    pushButtonBackward = Make<QPushButton>(frame, "pushButtonBackward");
    pushButtonBackward->setText(Tr("Backward"));
    pushButtonForward = Make<QPushButton>(frame, "pushButtonForward");
    pushButtonForward->setText(Tr("Forward"));
    pushButtonTempSave = Make<QPushButton>(frame, "pushButtonTempSave");
    pushButtonTempSave->setText(Tr("Temp Save and Close"));
    pushButtonFinish = Make<QPushButton>(frame, "pushButtonFinish");
    pushButtonFinish->setText(Tr("Finish"));
    for (QPushButton* button :
         {pushButtonBackward, pushButtonForward, pushButtonTempSave, pushButtonFinish}) {
        // Push buttons inside a dialog are auto-default, so Enter in a field would press one;
        // turning this off keeps Enter from triggering Backward, Forward, Temp Save or Finish.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // The page list spans both grid rows of column 0, while column 1 holds the page stack above
    // the button frame.
    grid->addWidget(listWidget, 0, 0, 2, 1);
    grid->addWidget(stackedWidget, 0, 1);
    grid->addWidget(frame, 1, 1);

    // Page 0.
    page_2 = Make<QWidget>(stackedWidget, "page_2");
    auto* general = new QGridLayout(page_2);
    // The wide right and bottom margins keep the fields of page 0 narrow and near the top left.
    general->setContentsMargins(9, 9, 200, 100);
    lineEditTPSupplierName = Line(page_2, "lineEditTPSupplierName", 8);
    lineEditCustomerName = Line(page_2, "lineEditCustomerName", 11);
    lineEditProjectName = Line(page_2, "lineEditProjectName", 10);
    lineEditSensorMaker = Line(page_2, "lineEditSensorMaker", 8);
    lineEditEdit = Line(page_2, "lineEditEdit", 10);
    // Index 4 preselects 5.
    comboBoxFingerNumber = Combo(page_2, "comboBoxFingerNumber", {"1", "2", "3", "4", "5"}, 4);
    comboBoxFWVersion =
        Combo(page_2, "comboBoxFWVersion", {"Notdefined", "84", "90", "91", "92", "93", "94", "100"});
    dateEdit = Make<QDateEdit>(page_2, "dateEdit");
    dateEdit->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    dateEdit->setCalendarPopup(true);
    // Disabled, so the user cannot edit the date even though it has a calendar popup.
    dateEdit->setEnabled(false);
    comboBoxProductProperty = Combo(page_2, "comboBoxProductProperty", {"Notdefined", "Portable", "Fixed"});
    lineEditProjectNickname = Line(page_2, "lineEditProjectNickname", 10);
    Row(general, 0, page_2, "TP Module Maker:", lineEditTPSupplierName);
    Row(general, 1, page_2, "Customer Name:", lineEditCustomerName);
    Row(general, 2, page_2, "Project Number:", lineEditProjectName);
    Row(general, 3, page_2, "Sensor Maker:", lineEditSensorMaker);
    Row(general, 4, page_2, "FAE Name:", lineEditEdit);
    Row(general, 5, page_2, "Number Of Fingers:", comboBoxFingerNumber);
    Row(general, 6, page_2, "Tuned FW Version MP:", comboBoxFWVersion);
    Row(general, 7, page_2, "Date:", dateEdit);
    Row(general, 8, page_2, "Product Property:", comboBoxProductProperty);
    Row(general, 9, page_2, "Customer Project Nickname:", lineEditProjectNickname);

    // Page 1.
    page_4 = Make<QWidget>(stackedWidget, "page_4");
    auto* hardware = new QGridLayout(page_4);
    hardware->setContentsMargins(9, 9, 200, 9);
    // A stretch of 1 to 3 gives the field column three times the spare width of the label column.
    hardware->setColumnStretch(0, 1);
    hardware->setColumnStretch(1, 3);
    comboBoxOSName = Combo(page_4, "comboBoxOSName",
                           {"Notdefined", "Android", "WindXP", "WinCE", "Win7", "Win8", "Linux"});
    // Index 1 preselects I2C.
    comboBoxInterface = Combo(page_4, "comboBoxInterface", {"Notdefined", "I2C", "USB"}, 1);
    comboBoxPen = Combo(page_4, "comboBoxPen", {"DISABLE", "ENABLE"});
    comboBoxChipLocation = Combo(page_4, "comboBoxChipLocation", {"Notdefined", "COB", "COF"});
    comboBoxITOType = Combo(page_4, "comboBoxITOType",
                            {"Notdefined", "SITO", "DITO", "SITO+Shield", "DITO+Shield", "SingleLayer"});
    comboBoxPatternType =
        Combo(page_4, "comboBoxPatternType",
              {"Notdefined", "Radiator(R)", "Matrix(M)", "Hollow(H)", "Diamond(D)", "BarRing(B)"});
    comboBoxMaterial = Combo(page_4, "comboBoxMaterial", {"Notdefined", "PET", "Glas"});
    // The cover lens defaults to 0.7 and the substrate below to 0.6, both within 0.1..0.9.
    doubleSpinBoxThickness = Decimal(page_4, "doubleSpinBoxThickness", 0.1, 0.9, 0.7);
    comboBoxSubstrateMaterial = Combo(page_4, "comboBoxSubstrateMaterial", {"Notdefined", "Film", "Glas"});
    doubleSpinBoxSubstrateThickness = Decimal(page_4, "doubleSpinBoxSubstrateThickness", 0.1, 0.9, 0.6);
    // The pitch sizes allow 0 to 9.0 and the panel size allows 0 to 25.9; all start at 0.
    doubleSpinBoxPitchSizeX = Decimal(page_4, "doubleSpinBoxPitchSizeX", 0.0, 9.0, 0.0);
    doubleSpinBoxPitchSizeY = Decimal(page_4, "doubleSpinBoxPitchSizeY", 0.0, 9.0, 0.0);
    doubleSpinBoxTPSize = Decimal(page_4, "doubleSpinBoxTPSize", 0.0, 25.9, 0.0);
    Row(hardware, 0, page_4, "OS Name:", comboBoxOSName);
    Row(hardware, 1, page_4, "Interface:", comboBoxInterface);
    Row(hardware, 2, page_4, "Pen:", comboBoxPen);
    Row(hardware, 3, page_4, "Chip Location:", comboBoxChipLocation);
    Row(hardware, 4, page_4, "TP Structure:", comboBoxITOType);
    Row(hardware, 5, page_4, "Pattern Type:", comboBoxPatternType);
    Row(hardware, 6, page_4, "Cover Lens Material:", comboBoxMaterial);
    Row(hardware, 7, page_4, "Cover Lens Thickness[mm]:", doubleSpinBoxThickness);
    Row(hardware, 8, page_4, "Substrate Material:", comboBoxSubstrateMaterial);
    Row(hardware, 9, page_4, "Substrate Thickness[mm]:", doubleSpinBoxSubstrateThickness);
    Row(hardware, 10, page_4, "ITO Pitch Size X[mm]:", doubleSpinBoxPitchSizeX);
    Row(hardware, 11, page_4, "ITO Pitch Size Y[mm]:", doubleSpinBoxPitchSizeY);
    Row(hardware, 12, page_4, "TP Size[inch]:", doubleSpinBoxTPSize);

    // Page 2.
    page = Make<QWidget>(stackedWidget, "page");
    auto* pins = new QVBoxLayout(page);
    pins->setContentsMargins(9, 9, 9, 80);
    auto* solutionRow = new QHBoxLayout();
    solutionRow->addWidget(new QLabel(Tr("                 IC Solution:"), page));
    // Unlike the other combo boxes, this one gets no items here.
    comboBoxICSolution = Make<QComboBox>(page, "comboBoxICSolution");
    solutionRow->addWidget(comboBoxICSolution);
    // Stretch 1 for this row, against 4 and 6 for the X and Y groups, divides spare height 1:4:6.
    pins->addLayout(solutionRow, 1);
    // Holds one axis group's title, object name and letter, plus the addresses of the form fields
    // to fill. This lets one loop body build and store both the X and the Y group.
    struct Axis
    {
        const char* title;
        const char* box;
        char letter;
        QGroupBox** group;
        QSpinBox** count;
        QSpinBox** start;
        QSpinBox** end;
        QRadioButton** normal;
        QRadioButton** inverse;
        QSpinBox** first;
        QSpinBox** last;
    };
    const Axis axes[] = {
        {"X Pin Connection", "groupBox", 'X', &groupBox, &spinBoxXElectrodesNumber, &spinBoxXPinStart,
         &spinBoxXPinEnd, &radioButtonXNormal, &radioButtonXInverse, &spinBoxXFirstDummy, &spinBoxXLastDummy},
        {"Y Pin Connection", "groupBox_2", 'Y', &groupBox_2, &spinBoxYElectrodesNumber, &spinBoxYPinStart,
         &spinBoxYPinEnd, &radioButtonYNormal, &radioButtonYInverse, &spinBoxYFirstDummy, &spinBoxYLastDummy},
    };
    // The X group, built first, takes 4; the assignment at the end of each pass gives the Y group
    // 6.
    int stretch = 4;
    for (const Axis& axis : axes) {
        const QString a = QString(QLatin1Char(axis.letter));
        // Making the group box the parent of both radio buttons keeps Normal and Inverse exclusive
        // within one axis only. Auto-exclusive radio buttons group by parent, so the X and Y
        // choices never affect each other.
        QGroupBox* group = Make<QGroupBox>(page, axis.box);
        group->setTitle(Tr(axis.title));
        auto* g = new QGridLayout(group);
        // Concatenations with the axis letter give names matching the fields, e.g.
        // spinBoxYPinStart. Each temporary lasts until the end of its statement, which covers the
        // copy inside Make. The count box allows 0..48; the pin boxes allow 0..47.
        const QByteArray n = a.toLatin1();
        *axis.count = Pins(group, ("spinBox" + n + "ElectrodesNumber").constData(), 48);
        *axis.start = Pins(group, ("spinBox" + n + "PinStart").constData());
        *axis.end = Pins(group, ("spinBox" + n + "PinEnd").constData());
        *axis.normal = Make<QRadioButton>(group, ("radioButton" + n + "Normal").constData());
        (*axis.normal)->setText(Tr("Normal"));
        (*axis.normal)->setChecked(true);
        *axis.inverse = Make<QRadioButton>(group, ("radioButton" + n + "Inverse").constData());
        (*axis.inverse)->setText(Tr("Inverse"));
        *axis.first = Pins(group, ("spinBox" + n + "FirstDummy").constData());
        *axis.last = Pins(group, ("spinBox" + n + "LastDummy").constData());
        // The axis letter is joined outside Tr, so one translation of each phrase serves both
        // axes.
        g->addWidget(new QLabel(a + Tr(" Electrodes Number:"), group), 0, 0);
        g->addWidget(*axis.count, 0, 1);
        // Row 1 holds the start pin, a dash label, the end pin and the Normal and Inverse choices
        // across columns 1 to 5.
        g->addWidget(new QLabel(Tr("Pin Connections ") + a + Tr("-axis(Tn):"), group), 1, 0);
        g->addWidget(*axis.start, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("  -----"), group), 1, 2);
        g->addWidget(*axis.end, 1, 3);
        g->addWidget(*axis.normal, 1, 4);
        g->addWidget(*axis.inverse, 1, 5);
        g->addWidget(new QLabel(a + Tr(" First Dummy Connection(Tn):"), group), 2, 0);
        g->addWidget(*axis.first, 2, 1);
        g->addWidget(new QLabel(a + Tr(" Last Dummy Connection(Tn):"), group), 3, 0);
        g->addWidget(*axis.last, 3, 1);
        *axis.group = group;
        pins->addWidget(group, stretch);
        stretch = 6;
    }

    // Page 3.
    page_3 = Make<QWidget>(stackedWidget, "page_3");
    auto* buttonPage = new QVBoxLayout(page_3);
    auto* b = new QGridLayout();
    // Choices run from 0B to 8B, with 0B preselected.
    comboBoxButtonNumber =
        Combo(page_3, "comboBoxButtonNumber", {"0B", "1B", "2B", "3B", "4B", "5B", "6B", "7B", "8B"});
    comboBoxButtonType = Combo(page_3, "comboBoxButtonType", {"R48"});
    spinBoxButtonStart = Pins(page_3, "spinBoxButtonStart");
    spinBoxButtonEnd = Pins(page_3, "spinBoxButtonEnd");
    // These two radio buttons share page_3 as their parent, so they exclude each other but not the
    // X and Y choices, which sit in group boxes.
    radioButtonNormal = Make<QRadioButton>(page_3, "radioButtonNormal");
    radioButtonNormal->setText(Tr("Normal"));
    radioButtonNormal->setChecked(true);
    radioButtonInverse = Make<QRadioButton>(page_3, "radioButtonInverse");
    radioButtonInverse->setText(Tr("Inverse"));
    spinBoxLiftButton = Pins(page_3, "spinBoxLiftButton");
    spinBoxUnusedButton = Pins(page_3, "spinBoxUnusedButton");
    b->addWidget(new QLabel(Tr("Button Number:"), page_3), 0, 0);
    b->addWidget(comboBoxButtonNumber, 0, 1);
    // Grid rows 0, 2, 3, 4 and 5 are used; row 1 holds no widget.
    b->addWidget(new QLabel(Tr("Button Type:"), page_3), 2, 0);
    b->addWidget(comboBoxButtonType, 2, 1);
    b->addWidget(new QLabel(Tr("Button Pin Connections(Tn):"), page_3), 3, 0);
    b->addWidget(spinBoxButtonStart, 3, 1);
    b->addWidget(new QLabel(QStringLiteral("   -----"), page_3), 3, 2);
    b->addWidget(spinBoxButtonEnd, 3, 3);
    b->addWidget(radioButtonNormal, 3, 4);
    b->addWidget(radioButtonInverse, 3, 5);
    b->addWidget(new QLabel(Tr("Lift Button Pin Connection(Tn):"), page_3), 4, 0);
    b->addWidget(spinBoxLiftButton, 4, 1);
    b->addWidget(new QLabel(Tr("Unused Button Pin Connection(Tn):"), page_3), 5, 0);
    b->addWidget(spinBoxUnusedButton, 5, 1);
    // An empty filler. With stretch 3 against 2 for the grid, it takes most of the spare height
    // and keeps the button fields in the upper part of the page.
    widget_6 = Make<QWidget>(page_3, "widget_6");
    buttonPage->addLayout(b, 2);
    buttonPage->addWidget(widget_6, 3);

    // Insertion order fixes the stack indexes: page_2 is 0, page_4 is 1, page is 2 and page_3 is
    // 3.
    for (QWidget* p : {page_2, page_4, page, page_3})
        stackedWidget->addWidget(p);
    // Until the index is changed, the button page is the one shown.
    stackedWidget->setCurrentIndex(3);

    // Tab moves through this array in order, which differs from the layout. For example, Tab from
    // spinBoxXPinStart goes to spinBoxXFirstDummy, and the end pins and radio buttons come near
    // the end.
    QWidget* chain[] = {
        pushButtonForward,    pushButtonBackward, comboBoxICSolution,  spinBoxXElectrodesNumber,
        spinBoxXPinStart,     spinBoxXFirstDummy, spinBoxXLastDummy,   spinBoxYElectrodesNumber,
        spinBoxYPinStart,     spinBoxYFirstDummy, spinBoxYLastDummy,   pushButtonTempSave,
        comboBoxButtonNumber, comboBoxButtonType, spinBoxButtonStart,  spinBoxLiftButton,
        spinBoxUnusedButton,  pushButtonFinish,   listWidget,          radioButtonXNormal,
        radioButtonXInverse,  radioButtonYNormal, spinBoxYPinEnd,      spinBoxButtonEnd,
        radioButtonNormal,    radioButtonInverse, radioButtonYInverse, spinBoxXPinEnd};
    // Starting at 1 links each of the 28 entries to the one before it, giving 27 calls.
    for (size_t i = 1; i < sizeof(chain) / sizeof(chain[0]); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace Ui
