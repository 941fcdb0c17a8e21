// A new document from the wizard: a template copied to the chosen file, opened, filled with
// the wizard's values and saved.
#include "config_editor/dialogs/EpromMakePath.h"
#include "config_editor/dialogs/QuickFill.h"
#include "config_editor/dialogs/WizardDialog.h"
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/window/NimboConfig.h"
#include "config_editor/window/SaveQuestions.h"
#include "config_editor/window/TemplateChoice.h"
#include "config_editor/window/WizardChoices.h"
#include "images/ConfSettings.h"
#include "images/MorvelGenerator.h"
#include "platform/Prompt.h"
#include "ui_WizardDialog.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <set>

namespace {

// Cover lens thickness and the eight thresholds that go with it.
struct Thresholds
{
    // Compared as text with the wizard's thickness; values[i] is written to the EEPROM row named
    // ThresholdNames[i].
    const char* thickness;
    const char* values[8];
};

const char* const ThresholdNames[8] = {
    "EEP_M0_X_THR_ONEFINGER",    "EEP_M0_Y_THR_ONEFINGER",    "EEP_M0_THR_X_ZEROCROSSING",
    "EEP_M0_THR_Y_ZEROCROSSING", "EEP_M0_X_THR_MULTIFINGER",  "EEP_M0_Y_THR_MULTIFINGER",
    "EEP_M1_LX_THR_MULTIFINGER", "EEP_M1_LY_THR_MULTIFINGER",
};

// Each thickness appears once, so at most one row applies; a thickness with no row leaves the
// template's eight values as they were.
const Thresholds ThresholdTable[] = {
    {"0.1", {"80", "80", "40", "40", "45", "45", "90", "90"}},
    {"0.2", {"75", "75", "38", "38", "45", "45", "85", "85"}},
    {"0.3", {"70", "70", "36", "36", "40", "40", "80", "80"}},
    {"0.4", {"65", "65", "34", "34", "40", "40", "75", "75"}},
    {"0.5", {"60", "60", "32", "32", "35", "35", "70", "70"}},
    {"0.6", {"55", "55", "30", "30", "35", "35", "65", "65"}},
    {"0.7", {"50", "50", "28", "28", "30", "30", "60", "60"}},
    {"0.8", {"45", "45", "26", "26", "30", "30", "55", "55"}},
    {"0.9", {"40", "40", "24", "24", "25", "25", "50", "50"}},
    {"1.0", {"35", "35", "22", "22", "25", "25", "45", "45"}},
    {"1.1", {"30", "30", "20", "20", "20", "20", "40", "40"}},
    {"1.2", {"30", "30", "20", "20", "20", "20", "35", "35"}},
    {"1.3", {"30", "30", "20", "20", "20", "20", "30", "30"}},
};

// A decimal value in tenths, as the document keeps it ("0.7" gives "07"), in any locale.
QString InTenths(const QDoubleSpinBox* box)
{
    // Rounded to one decimal with a fixed '.' separator, then the point is dropped: 12.5 gives
    // "125", and 3.04 gives "30".
    return QString::number(box->value(), 'f', 1).remove(QLatin1Char('.'));
}

QString Hex0(int index)
{
    // The index follows the fixed prefix as written: index 3 gives "0x03", and index 0 gives
    // "0x00".
    return QStringLiteral("0x0") + QString::number(index);
}

// Shows text, adding it where the editor's list lacks it.
void SelectText(QComboBox* box, const QString& text)
{
    // Matching is exact and case-sensitive, so "NotDefined" does not find "Notdefined"; an added
    // item goes to the end and stays in the list.
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// Shows the wizard's choice by its meaning: the two lists word some items differently.
void SelectChoice(QComboBox* editor, const QComboBox* wizard)
{
    // When the wizard has no selection, the editor's combo is cleared instead of getting an empty
    // item.
    if (wizard->currentIndex() < 0) {
        editor->setCurrentIndex(-1);
        return;
    }
    SelectText(editor, wizard_choice::EditorItem(wizard->objectName(), wizard->currentText()));
}

void SetCell(QTableWidget* table, int row, int column, const QString& text)
{
    // Rows past the table's end are skipped without adding rows, so a short table takes only the
    // cells it has.
    if (row < table->rowCount())
        table->setItem(row, column, new QTableWidgetItem(text));
}

void MarkPin(QTableWidget* table, int pin, const QString& id)
{
    // Every column headed "T<pin>" gets id in row 0 and "0" in rows 1 and 2; with no such column
    // nothing changes and nothing is reported, unlike the pins FillPinTable misses.
    const QString header = QLatin1Char('T') + QString::number(pin);
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        if (!item || item->text() != header)
            continue;
        SetCell(table, 0, column, id);
        SetCell(table, 1, column, QStringLiteral("0"));
        SetCell(table, 2, column, QStringLiteral("0"));
    }
}

// The value cell keeps its item (and with it its kind); only its text changes.
void SetValueText(QTableWidget* table, int row, const QString& value)
{
    if (QTableWidgetItem* item = table->item(row, 1))
        item->setText(value);
    else
        table->setItem(row, 1, new QTableWidgetItem(value));
}

QString PinList(const QString& table, const QList<int>& pins)
{
    QStringList names;
    for (int pin : pins)
        names << QLatin1Char('T') + QString::number(pin);
    // Pins {3, 7} of table "X" give "X: T3,T7".
    return table + QLatin1String(": ") + names.join(QLatin1Char(','));
}

} // namespace

void NimboConfig::CreateXml()
{
    // Both entry points run the same sequence; the flag goes only to the WizardDialog constructor.
    CreateFromWizard(true);
}

void NimboConfig::LoadTempXML()
{
    CreateFromWizard(false);
}

bool NimboConfig::SaveBeforeNewDocument()
{
    // This runs first even when nothing is modified; an unmodified document goes on with no
    // question.
    ResetCurrentCells();
    if (!modified_)
        return true;
    QMessageBox::StandardButton answer;
    // A false return from AskSaveFirst stops the new document; Discard is the default answer.
    if (!AskSaveFirst(save_questions::SaveItFirst(LastFile()),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Discard,
                      &answer))
        return false;
    // Any answer other than Save that reaches here goes on without saving.
    if (answer != QMessageBox::Save)
        return true;
    Save();
    // A failed save keeps the mark: the edits are not given up for the new document.
    return !modified_;
}

void NimboConfig::CreateFromWizard(bool fresh)
{
    // The save question comes before the wizard, so refusing it shows no wizard.
    if (!SaveBeforeNewDocument())
        return;
    WizardDialog wizard(fresh);
    if (wizard.exec() != QDialog::Accepted)
        return;
    const Ui::WizardDialogClass* w = wizard.form();
    const QString target = wizard.FileName();
    // The template is chosen by panel size alone, through the tag that SizeTag makes from it.
    const QString tag = template_choice::SizeTag(w->doubleSpinBoxTPSize->value());
    const QString environment =
        settings->value(QString::fromLatin1(conf_keys::kMorvelEnvironment)).toString();
    const QString folder = environment + QLatin1String("/XML_templates");

    // A missing folder also lists nothing, so it takes this branch just as an empty one does.
    if (QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) {
        platform::Warning(
            this, QStringLiteral("Create Fail..."),
            QStringLiteral("Please check your installation of the EEPROM_make environment, then "
                           "create again."));
        EpromMakePath preferences(settings.get());
        preferences.exec();
        baseTitle = QStringLiteral("Nimbo Config for ") +
                    settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString();
        // The whole sequence runs again with the new settings, save question and wizard included,
        // so cancelling the wizard ends it.
        CreateFromWizard(fresh);
        return;
    }
    const QString name = template_choice::FindTemplate(folder, tag);
    // When no template has the tag, the sequence ends here with no message; nothing has been
    // copied yet.
    if (name.isEmpty()) {
        ui->listWidget->setCurrentRow(0);
        return;
    }
    // The copy over a read-only file leaves it writable, so the save below can write it.
    const MorvelGenerator generator(nullptr, MorvelGenerator::Build::Editor);
    // The copy is limited to ButtonTemplateMerger::MaxFileSize; on failure the open document stays
    // as it was.
    if (!generator.CopyFileReplacing(folder + QLatin1Char('/') + name, target,
                                     ButtonTemplateMerger::MaxFileSize)) {
        platform::Warning(this, QStringLiteral("Error"),
                          QStringLiteral("Copy file fail. Please check first."));
        ui->listWidget->setCurrentRow(0);
        return;
    }
    // Without the new document loaded a save would write the pages into the old one.
    const QString previous = LastFile();
    if (!OpenFile(target)) {
        // The copy is no document: it goes, and the previous document comes back.
        const bool removed = QFile::remove(target);
        platform::Warning(this, QStringLiteral("Error"),
                          target + (removed ? QStringLiteral(" could not be opened as a document; nothing "
                                                             "was written.")
                                            : QStringLiteral(" could not be opened as a document and could "
                                                             "not be removed.")));
        // The previous document is reopened only if there was one and it is not the target that
        // was just removed.
        if (!previous.isEmpty() && previous != target)
            OpenFile(previous);
        return;
    }
    // The values go into the opened document's pages and tables; MarkModified then flags the
    // document before Save writes it.
    const QStringList unplaced = WriteWizardValues(wizard);
    MarkModified();
    Save();
    ui->listWidget->setCurrentRow(0);
    // Unplaced pins are reported only after the save, for example "X: T3,T7; B: T40".
    if (!unplaced.isEmpty())
        platform::Warning(this, QStringLiteral("Warning"),
                          QStringLiteral("These pins have no column and were left out: ") +
                              unplaced.join(QLatin1String("; ")));
}

QStringList NimboConfig::WriteWizardValues(const WizardDialog& wizard)
{
    const Ui::WizardDialogClass* w = wizard.form();
    QStringList unplaced;

    // A two-character version gets a leading zero ("12" gives "012"); "Notdefined" becomes "000",
    // overriding that step.
    const QString version = w->comboBoxFWVersion->currentText();
    QString versionValue = version.size() == 2 ? QLatin1Char('0') + version : version;
    if (version == QLatin1String("Notdefined"))
        versionValue = QStringLiteral("000");
    // Each SetEepromValue adds the row when the template lacks it, so these names always end up in
    // the table.
    SetEepromValue(QStringLiteral("EEP_CUSTOMER_NAME"), w->lineEditCustomerName->text());
    SetEepromValue(QStringLiteral("EEP_TP_MODULE_MAKER"), w->lineEditTPSupplierName->text());
    SetEepromValue(QStringLiteral("EEP_SENSOR_MAKER"), w->lineEditSensorMaker->text());
    SetEepromValue(QStringLiteral("EEP_FAE_NAME"), w->lineEditEdit->text());
    SetEepromValue(QStringLiteral("EEP_DATE"), w->dateEdit->date().toString(QStringLiteral("yyyy-MM-dd")));
    SetEepromValue(QStringLiteral("EEP_TUNE_FW_VERSION"), versionValue);
    SetEepromValue(QStringLiteral("EEP_CUSTOMER_PROJECT_NICKNAME"), w->lineEditProjectNickname->text());
    // A finger count of "5" gives "0x05".
    SetEepromValue(QStringLiteral("EEP_FINGERS_N_REPORT"),
                   QStringLiteral("0x0") + w->comboBoxFingerNumber->currentText());
    // Stored by the wizard's item index, not by its text.
    SetEepromValue(QStringLiteral("EEP_PRODUCT_PROPERTY"), Hex0(w->comboBoxProductProperty->currentIndex()));

    // The information page; the editor's finger and version lists differ from the wizard's.
    ui->lineEditTPSupplierName->setText(w->lineEditTPSupplierName->text());
    ui->lineEditcustomer->setText(w->lineEditCustomerName->text());
    ui->lineEditproject->setText(w->lineEditProjectName->text());
    ui->lineEditedited_by->setText(w->lineEditEdit->text());
    SelectText(ui->comboBoxFingerNumber, w->comboBoxFingerNumber->currentText());
    SelectText(ui->comboBoxFWVersion, version);
    const QDate date = w->dateEdit->date();
    // Each part is written without padding: day 5 shows as "5".
    ui->labelday->setText(QString::number(date.day()));
    ui->labelmonth->setText(QString::number(date.month()));
    ui->labelyear->setText(QString::number(date.year()));
    ui->lineEditSensorMaker->setText(w->lineEditSensorMaker->text());
    ui->lineEditProjectNickname->setText(w->lineEditProjectNickname->text());
    SelectChoice(ui->comboBoxProductProperty, w->comboBoxProductProperty);

    // The type combos are set up before the IC solution is chosen. findText gives -1 when the
    // editor lacks the wizard's solution, which leaves the combo empty and passes -1 on.
    SetupTypeCombos(ui->tablepinX, ui->comboBoxXtype, ui->comboBoxXspi_bus, ui->labelXnumber_of_electrode);
    SetupTypeCombos(ui->tablepinY, ui->comboBoxYtype, ui->comboBoxYspi_bus, ui->labelYnumber_of_electrode);
    // The editor's list has no "Notdefined": the same solution is found by its name.
    ui->comboBoxICSolution->setCurrentIndex(
        ui->comboBoxICSolution->findText(w->comboBoxICSolution->currentText(), Qt::MatchExactly));
    // Called directly because setCurrentIndex emits no change signal when the index is already the
    // one set.
    EpromValueChange(ui->comboBoxICSolution->currentIndex());

    // One entry per axis ties the wizard's spin boxes to the editor's count label and pin table;
    // prefix names the pins and the dummies.
    struct Axis
    {
        QLabel* count;
        const QSpinBox* electrodes;
        int axis;
        const QSpinBox* start;
        const QSpinBox* end;
        QTableWidget* table;
        const char* prefix;
        const QSpinBox* firstDummy;
        const QSpinBox* lastDummy;
    };
    const Axis axes[] = {
        {ui->labelXnumber_of_electrode, w->spinBoxXElectrodesNumber, 0, w->spinBoxXPinStart,
         w->spinBoxXPinEnd, ui->tablepinX, "X", w->spinBoxXFirstDummy, w->spinBoxXLastDummy},
        {ui->labelYnumber_of_electrode, w->spinBoxYElectrodesNumber, 1, w->spinBoxYPinStart,
         w->spinBoxYPinEnd, ui->tablepinY, "Y", w->spinBoxYFirstDummy, w->spinBoxYLastDummy},
    };
    // The pin tables' slots see these writes: each recounts its axis as an edit would, so the
    // count is that of the pins written, the dummies on pins of their own among them.
    for (const Axis& axis : axes) {
        axis.count->setText(axis.electrodes->text());
        const QString prefix = QString::fromLatin1(axis.prefix);
        // FillPinTable returns the pins from start to end that have no column in the table; they
        // are reported under the axis letter.
        const QList<int> missing =
            QuickFill::FillPinTable(axis.start->value(), axis.end->value(), axis.table, prefix);
        if (!missing.isEmpty())
            unplaced << PinList(prefix, missing);
        // The dummies are marked after the fill, so their ids, "DX1" and "DX2" on X, replace
        // anything the fill wrote in those columns.
        MarkPin(axis.table, axis.firstDummy->value(), QLatin1Char('D') + prefix + QLatin1Char('1'));
        MarkPin(axis.table, axis.lastDummy->value(), QLatin1Char('D') + prefix + QLatin1Char('2'));
    }

    // Buttons: one column per pin the wizard names (the run, the lift and the unused pin).
    const QString buttons = w->comboBoxButtonNumber->currentText();
    // The item is a count followed by one character: "4B" gives 4, and "0B" turns button support
    // off.
    const int buttonCount = buttons.left(buttons.size() - 1).toInt();
    ui->actionButtonSupport->setChecked(buttons != QLatin1String("0B"));
    SetupButtonTypes();
    ui->labelButtonNumber->setText(buttons.left(buttons.size() - 1));
    SelectText(ui->comboBoxButtonTypes, w->comboBoxButtonType->currentText());
    QTableWidget* table = ui->tableWidgetButtonConnection;
    // The set sorts the pins and drops duplicates: a run of 5 to 7, lift 9 and unused 6 give
    // columns T5, T6, T7, T9.
    std::set<int> pins;
    if (buttonCount > 0) {
        const int start = w->spinBoxButtonStart->value();
        const int end = w->spinBoxButtonEnd->value();
        // qMin and qMax let the run be given in either order.
        for (int pin = qMin(start, end); pin <= qMax(start, end); ++pin)
            pins.insert(pin);
        pins.insert(w->spinBoxLiftButton->value());
        pins.insert(w->spinBoxUnusedButton->value());
    }
    WithCellSlotSuspended(table, [&] {
        // With no buttons the table ends up with no columns. Every cell gets an empty item first,
        // so each cell has one before the fill.
        table->setColumnCount(static_cast<int>(pins.size()));
        int column = 0;
        for (int pin : pins) {
            table->setHorizontalHeaderItem(column,
                                           new QTableWidgetItem(QLatin1Char('T') + QString::number(pin)));
            for (int row = 0; row < table->rowCount(); ++row)
                table->setItem(row, column, new QTableWidgetItem());
            ++column;
        }
        if (buttonCount > 0) {
            const QList<int> missing = QuickFill::FillPinTable(
                w->spinBoxButtonStart->value(), w->spinBoxButtonEnd->value(), table, QStringLiteral("B"));
            if (!missing.isEmpty())
                unplaced << PinList(QStringLiteral("B"), missing);
            // Row 3 is zeroed in every column after Lift is marked and before Unused. MarkPin
            // writes only rows 0 to 2, and SetCell skips row 3 on a table with fewer than four
            // rows.
            MarkPin(table, w->spinBoxLiftButton->value(), QStringLiteral("Lift"));
            for (int c = 0; c < table->columnCount(); ++c)
                SetCell(table, 3, c, QStringLiteral("0"));
            MarkPin(table, w->spinBoxUnusedButton->value(), QStringLiteral("Unused"));
        }
    });

    SetEepromValue(QStringLiteral("EEP_OS_NAME"), Hex0(w->comboBoxOSName->currentIndex()));
    // Sizes under 10 inches give two digits and get a leading zero: 7.0 gives "70", then "070";
    // 12.5 gives "125".
    QString size = InTenths(w->doubleSpinBoxTPSize);
    if (size.size() == 2)
        size.prepend(QLatin1Char('0'));
    SetEepromValue(QStringLiteral("EEP_TP_SIZE"), size);
    SetEepromValue(QStringLiteral("EEP_INTERFACE"), Hex0(w->comboBoxInterface->currentIndex()));
    // The pen index is written as a bare number, without the "0x0" prefix the other choices get.
    SetEepromValue(QStringLiteral("EEP_PEN"), QString::number(w->comboBoxPen->currentIndex()));
    SetEepromValue(QStringLiteral("EEP_ITO_PITCH_SIZE_X"), InTenths(w->doubleSpinBoxPitchSizeX));
    SetEepromValue(QStringLiteral("EEP_ITO_PITCH_SIZE_Y"), InTenths(w->doubleSpinBoxPitchSizeY));
    // The first character of the button item: "4B" gives "4".
    SetEepromValue(QStringLiteral("EEP_BN"), buttons.left(1));
    SetEepromValue(QStringLiteral("EEP_CHIP_LOCATION"), Hex0(w->comboBoxChipLocation->currentIndex()));
    SetEepromValue(QStringLiteral("EEP_TP_STRUCTURE"), Hex0(w->comboBoxITOType->currentIndex()));
    SetEepromValue(QStringLiteral("EEP_PATTERN_TYPE"), Hex0(w->comboBoxPatternType->currentIndex()));
    SetEepromValue(QStringLiteral("EEP_COVER_LENS_MATERIAL"), Hex0(w->comboBoxMaterial->currentIndex()));
    SetEepromValue(QStringLiteral("EEP_COVER_LENS_THICKNESS"), InTenths(w->doubleSpinBoxThickness));
    SetEepromValue(QStringLiteral("EEP_SUBSTRATE_MATERIAL"),
                   Hex0(w->comboBoxSubstrateMaterial->currentIndex()));
    SetEepromValue(QStringLiteral("EEP_SUBSTRATE_THICKNESS"), InTenths(w->doubleSpinBoxSubstrateThickness));

    // The hardware page, by meaning; the editor has no "Linux" among its systems.
    SelectChoice(ui->comboBoxOSName, w->comboBoxOSName);
    ui->doubleSpinBoxTPSize->setValue(w->doubleSpinBoxTPSize->value());
    SelectChoice(ui->comboBoxInterface, w->comboBoxInterface);
    SelectChoice(ui->comboBoxPen, w->comboBoxPen);
    ui->doubleSpinBoxPitchSizeX->setValue(w->doubleSpinBoxPitchSizeX->value());
    ui->doubleSpinBoxPitchSizeY->setValue(w->doubleSpinBoxPitchSizeY->value());
    SelectChoice(ui->comboBoxChipLocation, w->comboBoxChipLocation);
    SelectChoice(ui->comboBoxITOType, w->comboBoxITOType);
    SelectChoice(ui->comboBoxPatternType, w->comboBoxPatternType);
    SelectChoice(ui->comboBoxMaterial, w->comboBoxMaterial);
    ui->doubleSpinBoxThickness->setValue(w->doubleSpinBoxThickness->value());
    SelectChoice(ui->comboBoxSubstrateMaterial, w->comboBoxSubstrateMaterial);
    ui->doubleSpinBoxSubstrateThickness->setValue(w->doubleSpinBoxSubstrateThickness->value());

    // Printed with up to six significant digits, so 0.7 gives "0.7" and matches the table row of
    // that name.
    const QString thickness = QString::number(w->doubleSpinBoxThickness->value(), 'g', 6);
    for (const Thresholds& row : ThresholdTable) {
        if (thickness != QLatin1String(row.thickness))
            continue;
        // UpdateEepromValue changes only rows already present, so a template without a threshold
        // row gets none added; these writes come last and override the template's values.
        for (int i = 0; i < 8; ++i)
            UpdateEepromValue(QString::fromLatin1(ThresholdNames[i]), QString::fromLatin1(row.values[i]));
    }
    return unplaced;
}

int NimboConfig::FindEepromRow(const QString& name) const
{
    // Finds the first row whose name cell equals name, or returns -1; rows with no name item are
    // skipped.
    const QTableWidget* table = ui->tableWidgetEEPRom;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        if (item && item->text() == name)
            return row;
    }
    return -1;
}

void NimboConfig::SetEepromValue(const QString& name, const QString& value)
{
    QTableWidget* table = ui->tableWidgetEEPRom;
    int row = FindEepromRow(name);
    // A missing name is appended as a new row at the end, carrying the name, before its value is
    // set.
    if (row < 0) {
        row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(name));
    }
    SetValueText(table, row, value);
}

void NimboConfig::UpdateEepromValue(const QString& name, const QString& value)
{
    QTableWidget* table = ui->tableWidgetEEPRom;
    // Unlike FindEepromRow, this updates every row with the name, and a missing name changes
    // nothing.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        if (item && item->text() == name)
            SetValueText(table, row, value);
    }
}
