// The wizard's temporary save, its restore and the file name it proposes.
#include "config_editor/dialogs/TempSaveFile.h"
#include "config_editor/dialogs/WizardDialog.h"
#include "platform/AppDir.h"
#include "ui_WizardDialog.h"

namespace {

const char* const TempSaveName = "TempSave.ini";

// The key is the widget's objectName, so renaming a widget in the form orphans its saved value.
QString Key(const QObject* widget)
{
    return widget->objectName();
}

// A decimal spin box's value with one decimal, whatever the user's locale.
QString Tenths(const QDoubleSpinBox* box)
{
    return QString::number(box->value(), 'f', 1);
}

// One field of the name: "_" and at most its first five characters.
QString Part(const QLineEdit* edit)
{
    return QLatin1Char('_') + edit->text().left(5);
}

// "Notdefined" becomes "X", and any other text gives only its first character. Empty text gives an
// empty string.
QString FirstOrX(const QComboBox* box)
{
    const QString text = box->currentText();
    return text == QLatin1String("Notdefined") ? QStringLiteral("X") : text.left(1);
}

} // namespace

// Writes the page, the page buttons' enabled states and every field to the temp file, then closes
// the dialog as rejected.
void WizardDialog::TempSave()
{
    {
        // The block ends the store's life before reject() runs.
        TempSaveFile store(platform::AppFile(QString::fromLatin1(TempSaveName)));
        const Ui::WizardDialogClass* f = ui_.get();
        store.setValue(QStringLiteral("currentPage"), f->stackedWidget->currentIndex());
        // Keys "0" to "3" hold whether each page button is enabled; RestoreTempSave reads the same
        // keys.
        for (int row = 0; row < 4; ++row)
            store.setValue(QString::number(row), PageButton(row)->isEnabled());
        auto text = [&store](const QLineEdit* edit) { store.setValue(Key(edit), edit->text()); };
        auto combo = [&store](const QComboBox* box) { store.setValue(Key(box), box->currentText()); };
        auto number = [&store](const QSpinBox* box) { store.setValue(Key(box), box->value()); };
        // Only tenths survive a save and restore, because the value goes through Tenths as text.
        auto decimal = [&store](const QDoubleSpinBox* box) { store.setValue(Key(box), Tenths(box)); };
        auto radio = [&store](const QRadioButton* button) {
            store.setValue(Key(button), button->isChecked());
        };
        text(f->lineEditTPSupplierName);
        text(f->lineEditCustomerName);
        text(f->lineEditProjectName);
        text(f->lineEditSensorMaker);
        text(f->lineEditEdit);
        combo(f->comboBoxFingerNumber);
        combo(f->comboBoxFWVersion);
        // The date is stored as a Qt::TextDate string, and RestoreTempSave parses it with the same
        // format.
        store.setValue(Key(f->dateEdit), f->dateEdit->date().toString(Qt::TextDate));
        combo(f->comboBoxProductProperty);
        text(f->lineEditProjectNickname);
        combo(f->comboBoxICSolution);
        for (const QSpinBox* box :
             {f->spinBoxXElectrodesNumber, f->spinBoxXPinStart, f->spinBoxXPinEnd, f->spinBoxXFirstDummy,
              f->spinBoxXLastDummy, f->spinBoxYElectrodesNumber, f->spinBoxYPinStart, f->spinBoxYPinEnd,
              f->spinBoxYFirstDummy, f->spinBoxYLastDummy})
            number(box);
        for (const QRadioButton* button :
             {f->radioButtonXNormal, f->radioButtonXInverse, f->radioButtonYNormal, f->radioButtonYInverse})
            radio(button);
        combo(f->comboBoxButtonNumber);
        combo(f->comboBoxButtonType);
        for (const QSpinBox* box :
             {f->spinBoxButtonStart, f->spinBoxButtonEnd, f->spinBoxLiftButton, f->spinBoxUnusedButton})
            number(box);
        radio(f->radioButtonNormal);
        radio(f->radioButtonInverse);
        for (const QComboBox* box :
             {f->comboBoxOSName, f->comboBoxInterface, f->comboBoxPen, f->comboBoxChipLocation,
              f->comboBoxITOType, f->comboBoxPatternType, f->comboBoxMaterial})
            combo(box);
        decimal(f->doubleSpinBoxThickness);
        combo(f->comboBoxSubstrateMaterial);
        for (const QDoubleSpinBox* box : {f->doubleSpinBoxSubstrateThickness, f->doubleSpinBoxPitchSizeX,
                                          f->doubleSpinBoxPitchSizeY, f->doubleSpinBoxTPSize})
            decimal(box);
        // Written out explicitly before the store goes out of scope.
        store.sync();
    }
    reject();
}

// Restores what TempSave wrote. The page buttons and page come first, then the fields in an order
// where ranges and button types exist before the values placed in them.
void WizardDialog::RestoreTempSave()
{
    const TempSaveFile store(platform::AppFile(QString::fromLatin1(TempSaveName)));
    Ui::WizardDialogClass* f = ui_.get();
    // A missing key converts to false, so a page button absent from the file ends up disabled.
    for (int row = 0; row < 4; ++row)
        PageButton(row)->setEnabled(store.value(QString::number(row)).toBool());
    // A missing key gives 0, the first page.
    int page = store.value(QStringLiteral("currentPage")).toInt();
    // A file edited by hand or from elsewhere never selects a page that is not there.
    if (page < 0 || page > 3)
        page = 0;
    f->stackedWidget->setCurrentIndex(page);
    // The list row follows the page, so the two stay in step.
    f->listWidget->setCurrentRow(page);
    f->pushButtonForward->setFocus();
    // The backward and forward buttons are only ever disabled here. On middle pages they keep
    // their current state.
    if (page == 0)
        f->pushButtonBackward->setEnabled(false);
    if (page == 3)
        f->pushButtonForward->setEnabled(false);
    // Finish becomes available once the last page's button is enabled.
    if (PageButton(3)->isEnabled())
        f->pushButtonFinish->setEnabled(true);

    auto text = [&store](QLineEdit* edit) { edit->setText(store.value(Key(edit)).toString()); };
    // An exact, case-sensitive match is required. With no match findText gives -1, which leaves
    // the combo with no current item.
    auto combo = [&store](QComboBox* box) {
        box->setCurrentIndex(
            box->findText(store.value(Key(box)).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    // A missing key gives 0, which the spin box then clamps into its current range.
    auto number = [&store](QSpinBox* box) { box->setValue(store.value(Key(box)).toInt()); };
    auto decimal = [&store](QDoubleSpinBox* box) {
        box->setValue(store.value(Key(box)).toString().toDouble());
    };
    auto radio = [&store](QRadioButton* button) { button->setChecked(store.value(Key(button)).toBool()); };
    text(f->lineEditTPSupplierName);
    text(f->lineEditCustomerName);
    text(f->lineEditProjectName);
    text(f->lineEditSensorMaker);
    text(f->lineEditEdit);
    combo(f->comboBoxFingerNumber);
    combo(f->comboBoxFWVersion);
    // A missing or unparsable date leaves the date edit as it was.
    const QDate date = QDate::fromString(store.value(Key(f->dateEdit)).toString(), Qt::TextDate);
    if (date.isValid())
        f->dateEdit->setDate(date);
    combo(f->comboBoxProductProperty);
    text(f->lineEditProjectNickname);
    combo(f->comboBoxICSolution);
    // The ranges and the button types come before the values that must fit them.
    PinTypeChanged(f->comboBoxICSolution->currentIndex());
    for (QSpinBox* box :
         {f->spinBoxXElectrodesNumber, f->spinBoxXPinStart, f->spinBoxXPinEnd, f->spinBoxXFirstDummy,
          f->spinBoxXLastDummy, f->spinBoxYElectrodesNumber, f->spinBoxYPinStart, f->spinBoxYPinEnd,
          f->spinBoxYFirstDummy, f->spinBoxYLastDummy})
        number(box);
    for (QRadioButton* button :
         {f->radioButtonXNormal, f->radioButtonXInverse, f->radioButtonYNormal, f->radioButtonYInverse})
        radio(button);
    // The button number and type are restored after PinTypeChanged has refilled the type list.
    combo(f->comboBoxButtonNumber);
    combo(f->comboBoxButtonType);
    for (QSpinBox* box :
         {f->spinBoxButtonStart, f->spinBoxButtonEnd, f->spinBoxLiftButton, f->spinBoxUnusedButton})
        number(box);
    radio(f->radioButtonNormal);
    radio(f->radioButtonInverse);
    for (QComboBox* box : {f->comboBoxOSName, f->comboBoxInterface, f->comboBoxPen, f->comboBoxChipLocation,
                           f->comboBoxITOType, f->comboBoxPatternType, f->comboBoxMaterial})
        combo(box);
    decimal(f->doubleSpinBoxThickness);
    combo(f->comboBoxSubstrateMaterial);
    for (QDoubleSpinBox* box : {f->doubleSpinBoxSubstrateThickness, f->doubleSpinBoxPitchSizeX,
                                f->doubleSpinBoxPitchSizeY, f->doubleSpinBoxTPSize})
        decimal(box);
}

// Builds a name that begins with "/BRUK" and ends in ".xml", built from fixed codes and short
// pieces of the fields in order. For example, a customer "ABCDEFG" adds "_ABCDE", and ITO index 1
// adds "_SI".
QString WizardDialog::DefaultFileName() const
{
    const Ui::WizardDialogClass* f = ui_.get();
    QString name = QStringLiteral("/BRUK");
    name += Part(f->lineEditCustomerName);
    name += Part(f->lineEditTPSupplierName);
    name += Part(f->lineEditSensorMaker);
    static const char* const Structures[] = {"_X", "_SI", "_DI", "_SS", "_DS", "_SL"};
    const int structure = f->comboBoxITOType->currentIndex();
    // An index outside the code table, such as -1 for an empty combo, adds nothing.
    if (structure >= 0 && structure < 6)
        name += QLatin1String(Structures[structure]);
    name += FirstOrX(f->comboBoxPatternType);
    name += FirstOrX(f->comboBoxProductProperty);
    static const char* const Systems[] = {"X", "A", "WX", "WC", "W7", "W8", "L"};
    const int system = f->comboBoxOSName->currentIndex();
    if (system >= 0 && system < 7)
        name += QLatin1String(Systems[system]);
    const QString solution = f->comboBoxICSolution->currentText();
    // Unlike the other combos, the IC solution text goes in whole, with only "Notdefined" turned
    // into "X".
    name += solution == QLatin1String("Notdefined") ? QStringLiteral("X") : solution;
    name += FirstOrX(f->comboBoxInterface);
    // The size is given in tenths, without the dot, followed by 'I' and padded to four characters.
    // For example, 7.0 gives "70I" and then "070I", while 12.5 gives "125I" unchanged.
    QString size = Tenths(f->doubleSpinBoxTPSize).remove(QLatin1Char('.')) + QLatin1Char('I');
    if (size.size() == 3)
        size.prepend(QLatin1Char('0'));
    name += size;
    name += f->comboBoxFingerNumber->currentText() + QLatin1Char('F');
    name += f->comboBoxButtonNumber->currentText();
    name += f->comboBoxPen->currentText() == QLatin1String("ENABLE") ? QStringLiteral("1P")
                                                                     : QStringLiteral("0P");
    const QString version = f->comboBoxFWVersion->currentText();
    // An undefined firmware version gives "00"; any other version becomes "MP" followed by its
    // text.
    name += version == QLatin1String("Notdefined") ? QStringLiteral("00") : QStringLiteral("MP") + version;
    name += Part(f->lineEditEdit);
    // A fixed year-month-day format keeps the name the same in every locale.
    name += QLatin1Char('_') + f->dateEdit->date().toString(QStringLiteral("yyyy-MM-dd"));
    name += Part(f->lineEditProjectNickname);
    name += QLatin1String(".xml");
    return name;
}
