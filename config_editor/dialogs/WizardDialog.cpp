/*
 * A four-page wizard that gathers a new project's general, hardware, pin and button settings.
 * Side-list page buttons start disabled except the first. Each page checker enables its target's
 * button and shows that page only when the page being left passes, so Forward, Backward and the
 * list all run the same checks; leaving the button page runs none. The settings file's solution
 * key picks the IC solution list. Fields are then either reset for a fresh project or restored
 * from a temporary save. Finish checks the current page and the button pins, asks for a file name
 * and accepts.
 */
#include "config_editor/dialogs/WizardDialog.h"

#include "config_editor/model/Solution.h"
#include "images/ConfSettings.h"
#include "platform/AppDir.h"
#include "platform/Prompt.h"
#include "ui_WizardDialog.h"

#include <QDate>
#include <QFileInfo>
#include <QSettings>

namespace {

const char* const PageTexts[] = {"General Information Parameters", "HW Configuration Parameters",
                                 "Pin Configuration Parameters", "Button Connection Parameters"};

void Error(QWidget* parent, const char* text)
{
    platform::Warning(parent, QStringLiteral("Error"), QString::fromLatin1(text));
}

// Selecting all lets the user type over the refused value directly.
void FocusSpin(QAbstractSpinBox* box)
{
    box->setFocus();
    box->selectAll();
}

void FocusCombo(QComboBox* box)
{
    box->setFocus();
    box->showPopup();
}

} // namespace

WizardDialog::WizardDialog(bool fresh, QWidget* parent) : QDialog(parent), ui_(new Ui::WizardDialogClass)
{
    ui_->setupUi(this);
    settings_.reset(new QSettings(morvel_gui::ConfFilePath(), QSettings::IniFormat));
    const bool nimboD =
        morvel_gui::IsNimboD(settings_->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    ui_->comboBoxICSolution->clear();
    // Both lists start with "Notdefined", which CheckPinPage refuses.
    ui_->comboBoxICSolution->addItems(nimboD
                                          ? QStringList{"Notdefined", "S32", "S48"}
                                          : QStringList{"Notdefined", "R32", "R44", "R48", "RW32", "RW48"});

    // The form must already hold four list rows; each gets a flat button titled after its page.
    // Only the first button is enabled, so later pages open only through the checks.
    for (int row = 0; row < 4; ++row) {
        auto* button = new QPushButton(QString::fromLatin1(PageTexts[row]), ui_->listWidget);
        button->setFlat(true);
        // Keeps Enter in a field from pressing a page button as the dialog's default.
        button->setAutoDefault(false);
        ui_->listWidget->item(row)->setSizeHint(button->sizeHint());
        ui_->listWidget->setItemWidget(ui_->listWidget->item(row), button);
        button->setEnabled(row == 0);
    }

    ui_->pushButtonFinish->setEnabled(false);
    ui_->spinBoxXPinEnd->setEnabled(false);
    ui_->spinBoxYPinEnd->setEnabled(false);
    ui_->dateEdit->setEnabled(false);
    ui_->spinBoxButtonEnd->setEnabled(false);
    ui_->spinBoxButtonStart->setValue(0);
    ui_->spinBoxButtonEnd->setValue(0);
    ui_->spinBoxButtonStart->setEnabled(false);
    ui_->spinBoxLiftButton->setEnabled(false);
    ui_->spinBoxUnusedButton->setEnabled(false);
    ui_->listWidget->setCurrentRow(0);

    if (fresh) {
        for (QLineEdit* edit :
             {ui_->lineEditTPSupplierName, ui_->lineEditCustomerName, ui_->lineEditProjectName,
              ui_->lineEditSensorMaker, ui_->lineEditEdit, ui_->lineEditProjectNickname})
            edit->setStyleSheet(QStringLiteral("QLineEdit{color: gray}"));
        ui_->spinBoxXPinEnd->setValue(0);
        ui_->spinBoxYPinEnd->setValue(0);
        // Example: a count of 4 with start 0 shows an end of 3.
        ui_->spinBoxButtonEnd->setValue(ButtonCount(ui_->comboBoxButtonNumber->currentText()) +
                                        ui_->spinBoxButtonStart->value() - 1);
        ui_->dateEdit->setDate(QDate::currentDate());
        ui_->stackedWidget->setCurrentIndex(0);
        ui_->pushButtonBackward->setEnabled(false);
    } else {
        RestoreTempSave();
    }
    // Last, so nothing above runs a slot.
    MakeConnections();
}

WizardDialog::~WizardDialog() = default;

void WizardDialog::MakeConnections()
{
    Ui::WizardDialogClass* f = ui_.get();
    connect(f->listWidget, &QListWidget::currentRowChanged, this, &WizardDialog::SetCurrentIndex);
    connect(f->pushButtonBackward, &QPushButton::clicked, this, &WizardDialog::Backward);
    connect(f->pushButtonForward, &QPushButton::clicked, this, &WizardDialog::Forward);
    connect(f->pushButtonTempSave, &QPushButton::clicked, this, &WizardDialog::TempSave);
    connect(f->spinBoxXElectrodesNumber, &QSpinBox::valueChanged, this,
            &WizardDialog::ElectrodesSetXPinEndValue);
    connect(f->spinBoxXPinStart, &QSpinBox::valueChanged, this, &WizardDialog::StartSetXPinEndValue);
    connect(f->spinBoxYElectrodesNumber, &QSpinBox::valueChanged, this,
            &WizardDialog::ElectrodesSetYPinEndValue);
    connect(f->spinBoxYPinStart, &QSpinBox::valueChanged, this, &WizardDialog::StartSetYPinEndValue);
    connect(f->radioButtonXNormal, &QRadioButton::toggled, this, &WizardDialog::ChangeXPinValue);
    connect(f->radioButtonYNormal, &QRadioButton::toggled, this, &WizardDialog::ChangeYPinValue);
    connect(f->lineEditTPSupplierName, &QLineEdit::textChanged, this, &WizardDialog::TPTextChanged);
    connect(f->lineEditCustomerName, &QLineEdit::textChanged, this, &WizardDialog::CustomerTextChanged);
    connect(f->lineEditProjectName, &QLineEdit::textChanged, this, &WizardDialog::ProjectTextChanged);
    connect(f->lineEditSensorMaker, &QLineEdit::textChanged, this, &WizardDialog::SensorMakerChanged);
    connect(f->lineEditProjectNickname, &QLineEdit::textChanged, this, &WizardDialog::NickNameChanged);
    connect(f->lineEditEdit, &QLineEdit::textChanged, this, &WizardDialog::EditTextChanged);
    QComboBox* number = f->comboBoxButtonNumber;
    connect(number, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, number](int index) { ButtonNumberTextChanged(number->itemText(index)); });
    connect(f->spinBoxButtonStart, &QSpinBox::valueChanged, this, &WizardDialog::StartSetButtonEndValue);
    connect(f->radioButtonNormal, &QRadioButton::toggled, this, &WizardDialog::ChangeButtonPinValue);
    connect(f->pushButtonFinish, &QPushButton::clicked, this, &WizardDialog::Finish);
    connect(f->comboBoxICSolution, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WizardDialog::PinTypeChanged);
    connect(PageButton(0), &QPushButton::clicked, this, &WizardDialog::ClickInfo);
    connect(PageButton(1), &QPushButton::clicked, this, &WizardDialog::ClickHW);
    connect(PageButton(2), &QPushButton::clicked, this, &WizardDialog::ClickPin);
    connect(PageButton(3), &QPushButton::clicked, this, &WizardDialog::ClickBtn);
}

QPushButton* WizardDialog::PageButton(int row) const
{
    return qobject_cast<QPushButton*>(ui_->listWidget->itemWidget(ui_->listWidget->item(row)));
}

// The argument is ignored and the state is read from the list. Nothing here disables Finish again
// once the last row was reached.
void WizardDialog::SetCurrentIndex(int)
{
    const int row = ui_->listWidget->currentRow();
    const int count = ui_->listWidget->count();
    ui_->pushButtonBackward->setEnabled(row != 0);
    if (row == count - 1) {
        ui_->pushButtonForward->setEnabled(false);
        ui_->pushButtonFinish->setEnabled(true);
    } else {
        ui_->pushButtonForward->setEnabled(true);
    }
}

void WizardDialog::ShowPage(int target)
{
    ui_->stackedWidget->setCurrentIndex(target);
    // Setting the row emits currentRowChanged, so SetCurrentIndex updates Back, Forward and
    // Finish.
    ui_->listWidget->setCurrentRow(target);
}

void WizardDialog::GoToPage(int target)
{
    // The check is for the page being left, not the target; leaving the button page shows the
    // target directly.
    switch (ui_->stackedWidget->currentIndex()) {
    case 0:
        CheckGeneralPage(target);
        break;
    case 1:
        CheckHwPage(target);
        break;
    case 2:
        CheckPinPage(target);
        break;
    default:
        ShowPage(target);
        break;
    }
}

void WizardDialog::ClickInfo()
{
    GoToPage(0);
}

void WizardDialog::ClickHW()
{
    GoToPage(1);
}

void WizardDialog::ClickPin()
{
    GoToPage(2);
}

void WizardDialog::ClickBtn()
{
    GoToPage(3);
}

void WizardDialog::Forward()
{
    // On the button page Forward does nothing.
    switch (ui_->stackedWidget->currentIndex()) {
    case 0:
        CheckGeneralPage(1);
        break;
    case 1:
        CheckHwPage(2);
        break;
    case 2:
        CheckPinPage(3);
        break;
    default:
        break;
    }
}

void WizardDialog::Backward()
{
    // Going back from the hardware or pin page still requires that page to pass; page 0 does
    // nothing.
    switch (ui_->stackedWidget->currentIndex()) {
    case 1:
        CheckHwPage(0);
        break;
    case 2:
        CheckPinPage(1);
        break;
    case 3:
        ShowPage(2);
        break;
    default:
        break;
    }
}

bool WizardDialog::IsValidNameText(const QString& text)
{
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
        if (text.contains(c))
            return false;
    }
    return true;
}

bool WizardDialog::CheckGeneralPage(int target)
{
    for (QLineEdit* edit : {ui_->lineEditTPSupplierName, ui_->lineEditCustomerName, ui_->lineEditProjectName,
                            ui_->lineEditEdit, ui_->lineEditSensorMaker, ui_->lineEditProjectNickname}) {
        // The first empty or invalid field is focused and painted red. The red stays until its
        // text changes, when its slot sets black text instead.
        if (edit->text().isEmpty() || !IsValidNameText(edit->text())) {
            edit->setFocus();
            edit->setStyleSheet(QStringLiteral("QLineEdit{background: red}"));
            return false;
        }
    }
    if (ui_->comboBoxFWVersion->currentText() == QLatin1String("Notdefined")) {
        Error(this, "You must select an valid value for 'Tuned FW version'.");
        FocusCombo(ui_->comboBoxFWVersion);
        return false;
    }
    PageButton(target)->setEnabled(true);
    ShowPage(target);
    return true;
}

bool WizardDialog::CheckHwPage(int target)
{
    struct Rule
    {
        QDoubleSpinBox* box;
        bool failed;
        const char* text;
    };
    // A pitch under 4.5 fails; the 1e-9 margin lets a value stored just below 4.5 pass. So 4.49
    // fails and 4.5 passes. TP Size fails only at 0.
    const Rule rules[] = {
        {ui_->doubleSpinBoxPitchSizeX, ui_->doubleSpinBoxPitchSizeX->value() < 4.5 - 1e-9,
         "You must set a valid value for 'ITO Pitch Size X'."},
        {ui_->doubleSpinBoxPitchSizeY, ui_->doubleSpinBoxPitchSizeY->value() < 4.5 - 1e-9,
         "You must set a valid value for 'ITO Pitch Size Y'."},
        {ui_->doubleSpinBoxTPSize, ui_->doubleSpinBoxTPSize->value() == 0.0,
         "You must set a valid value for 'TP Size'."},
    };
    for (const Rule& rule : rules) {
        if (!rule.failed)
            continue;
        Error(this, rule.text);
        FocusSpin(rule.box);
        // Keeps the list on the hardware row, matching the page still shown.
        ui_->listWidget->setCurrentRow(1);
        return false;
    }
    PageButton(target)->setEnabled(true);
    ShowPage(target);
    return true;
}

bool WizardDialog::CheckPinPage(int target)
{
    QComboBox* solution = ui_->comboBoxICSolution;
    // An index below 0 covers an empty list.
    if (solution->currentIndex() < 0 || solution->currentText() == QLatin1String("Notdefined")) {
        Error(this, "You must select a valid value for 'IC Solution'.");
        FocusCombo(solution);
        return false;
    }
    if (ui_->spinBoxXElectrodesNumber->value() == 0) {
        Error(this, "You must set a valid value for 'X Electrodes Number'.");
        FocusSpin(ui_->spinBoxXElectrodesNumber);
        return false;
    }
    if (ui_->spinBoxYElectrodesNumber->value() == 0) {
        Error(this, "You must set a valid value for 'Y Electrodes Number'.");
        FocusSpin(ui_->spinBoxYElectrodesNumber);
        return false;
    }
    PageButton(target)->setEnabled(true);
    ShowPage(target);
    return true;
}

bool WizardDialog::CheckButtonPins()
{
    // With no buttons there is no pin run to protect.
    if (ButtonCount(ui_->comboBoxButtonNumber->currentText()) <= 0)
        return true;
    const int start = ui_->spinBoxButtonStart->value();
    const int end = ui_->spinBoxButtonEnd->value();
    // Start and end may come in either order: start 10, end 7 gives the run 7 to 10. A lift pin 8
    // is then refused and 11 passes.
    const int first = qMin(start, end);
    const int last = qMax(start, end);
    const std::pair<QSpinBox*, const char*> pins[] = {{ui_->spinBoxLiftButton, "lift"},
                                                      {ui_->spinBoxUnusedButton, "unused"}};
    for (const auto& [box, what] : pins) {
        // Inside the run the pin would take a button's place while the button count stays.
        if (box->value() < first || box->value() > last)
            continue;
        platform::Warning(this, QStringLiteral("Error"),
                          QStringLiteral("The %1 pin T%2 lies among the button pins T%3-T%4. Please choose "
                                         "a pin outside them.")
                              .arg(QLatin1String(what))
                              .arg(box->value())
                              .arg(first)
                              .arg(last));
        ui_->listWidget->setCurrentRow(3);
        ui_->stackedWidget->setCurrentIndex(3);
        // A restored wizard keeps the pin boxes disabled until the Button Number changes; the box
        // named here must take a new value.
        box->setEnabled(true);
        FocusSpin(box);
        return false;
    }
    return true;
}

bool WizardDialog::CheckButtonPage(int)
{
    // With a button type chosen, the page passes on to the pin check.
    if (ui_->comboBoxButtonType->currentIndex() >= 0)
        return CheckButtonPins();
    Error(this, "You must select a valid value for 'IC Solution'.");
    ui_->listWidget->setCurrentRow(2);
    ui_->stackedWidget->setCurrentIndex(2);
    FocusCombo(ui_->comboBoxICSolution);
    return false;
}

void WizardDialog::TPTextChanged(const QString&)
{
    ui_->lineEditTPSupplierName->setStyleSheet(QStringLiteral("QLineEdit{color: black}"));
}

void WizardDialog::CustomerTextChanged(const QString&)
{
    ui_->lineEditCustomerName->setStyleSheet(QStringLiteral("QLineEdit{color: black}"));
}

void WizardDialog::ProjectTextChanged(const QString&)
{
    ui_->lineEditProjectName->setStyleSheet(QStringLiteral("QLineEdit{color: black}"));
}

void WizardDialog::SensorMakerChanged(const QString&)
{
    ui_->lineEditSensorMaker->setStyleSheet(QStringLiteral("QLineEdit{color: black}"));
}

void WizardDialog::NickNameChanged(const QString&)
{
    ui_->lineEditProjectNickname->setStyleSheet(QStringLiteral("QLineEdit{color: black}"));
}

void WizardDialog::EditTextChanged(const QString&)
{
    ui_->lineEditEdit->setStyleSheet(QStringLiteral("QLineEdit{color: black}"));
}

void WizardDialog::Finish()
{
    bool passed = false;
    // Each checker gets its own page as target, so passing re-shows the same page.
    switch (ui_->stackedWidget->currentIndex()) {
    case 0:
        passed = CheckGeneralPage(0);
        break;
    case 1:
        passed = CheckHwPage(1);
        break;
    case 2:
        passed = CheckPinPage(2);
        break;
    default:
        passed = CheckButtonPage(3);
        break;
    }
    // The button page may have been left before its pins were changed.
    if (!passed || !CheckButtonPins())
        return;
    // The suggested file sits in the application folder.
    const QString answer = platform::Prompt::Current().SaveFileName(
        this, tr("Save Document"), platform::AppDir() + DefaultFileName(), tr("Document files(*.xml);;"));
    if (answer.isEmpty())
        return;
    // The absolute path is stored before accept() closes the dialog.
    filePath_ = QFileInfo(answer).absoluteFilePath();
    accept();
}
