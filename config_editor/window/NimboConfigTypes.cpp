// Type and IC-solution selection: type combos, pin columns, button pin range, EEPROM link.
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/EepromNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/window/FormReset.h"
#include "config_editor/window/NimboConfig.h"
#include "config_editor/window/TypeCodes.h"
#include "images/ConfSettings.h"
#include "platform/Prompt.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalBlocker>

namespace {
// This is the name in column 0 of the EEPROM table that marks the row whose column 1 carries the
// IC solution value.
const QString IcSolutionName = QStringLiteral("EEP_IC_SOLUTION");

// The pin number of a column header ("T12" -> 12); 0 when it reads as no number.
int HeaderPin(const QTableWidget* table, int column)
{
    const QTableWidgetItem* header = table->horizontalHeaderItem(column);
    return header ? type_codes::TypeNumber(header->text()) : 0;
}

// A tab title of an axis carries "-0" or "-1" while both axes have the same type.
QString TypeOfTitle(const QString& title)
{
    // Only a trailing -0 or -1 is stripped: W32-1 gives W32, and W32 stays W32.
    static const QRegularExpression suffix(QStringLiteral("-[01]$"));
    QString type = title;
    type.remove(suffix);
    return type;
}
} // namespace

void NimboConfig::ConnectTypeCombos()
{
    // Both guards let this be called repeatedly. The axis combos are connected as one group and
    // the IC solution combo through its own handle, each only when not already connected.
    if (!typeComboSignals_.IsConnected()) {
        QComboBox* x = ui->comboBoxXtype;
        QComboBox* y = ui->comboBoxYtype;
        // The lambdas pass on the item text at the new index rather than the index itself.
        typeComboSignals_.Add(connect(x, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                      [this, x](int index) { SelectTypeX(x->itemText(index)); }));
        typeComboSignals_.Add(connect(y, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                      [this, y](int index) { SelectTypeY(y->itemText(index)); }));
    }
    if (!selectTypeConnection_)
        selectTypeConnection_ =
            connect(ui->comboBoxICSolution, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &NimboConfig::SelectType);
}

void NimboConfig::DisconnectTypeCombos()
{
    // Clearing the group and resetting the solution handle lets the next ConnectTypeCombos connect
    // everything again.
    typeComboSignals_.Clear();
    disconnect(selectTypeConnection_);
    selectTypeConnection_ = QMetaObject::Connection();
}

void NimboConfig::SetupTypeCombos(QTableWidget* pinTable, QComboBox* typeCombo, QComboBox* spiCombo,
                                  QLabel* countLabel)
{
    const bool nimboD =
        type_codes::IsNimboD(settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    // Signals stay off while the combos are cleared and refilled, so the refill does not run
    // SelectTypeX, SelectTypeY or SelectType. They are reconnected just before the pin table is
    // prepared.
    DisconnectTypeCombos();
    spiCombo->setCurrentIndex(0);
    countLabel->setText(QStringLiteral("0"));
    typeCombo->clear();
    ui->comboBoxICSolution->clear();
    typeCombo->addItems(type_codes::TypeItems(nimboD));
    const QString type = type_codes::DefaultType(nimboD);
    typeCombo->setCurrentIndex(typeCombo->findText(type));
    // Both tabs get the same default type, so they carry the -0 and -1 suffixes that TypeOfTitle
    // strips.
    ui->tabPin->setTabText(0, type + QStringLiteral("-0"));
    ui->tabPin->setTabText(1, type + QStringLiteral("-1"));
    ui->comboBoxICSolution->addItems(type_codes::IcSolutionItems(nimboD));
    // Index -1 leaves no IC solution selected after the reset.
    ui->comboBoxICSolution->setCurrentIndex(-1);
    ConnectTypeCombos();
    form_reset::PreparePinTable(pinTable);
}

void NimboConfig::SetupButtonTypes()
{
    const bool nimboD =
        type_codes::IsNimboD(settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    QComboBox* types = ui->comboBoxButtonTypes;
    types->clear();
    types->addItems(type_codes::TypeItems(nimboD));
    types->setCurrentIndex(types->findText(type_codes::DefaultType(nimboD)));
    ui->comboBoxButtonSpi->setCurrentIndex(0);
    ui->labelButtonNumber->setText(QStringLiteral("0"));
    // Setting the column count to zero empties the button connection table.
    ui->tableWidgetButtonConnection->setColumnCount(0);
}

void NimboConfig::MatchTypeCombos(const QString& x, const QString& y)
{
    // A combo whose text differs from the wanted type is cleared to no selection rather than
    // switched to that type.
    if (ui->comboBoxXtype->currentText() != x)
        ui->comboBoxXtype->setCurrentIndex(-1);
    if (ui->comboBoxYtype->currentText() != y)
        ui->comboBoxYtype->setCurrentIndex(-1);
    // The button type is checked only when button support is on, and it is kept if it matches
    // either axis type.
    if (ui->actionButtonSupport->isChecked()) {
        const QString button = ui->comboBoxButtonTypes->currentText();
        if (button != x && button != y)
            ui->comboBoxButtonTypes->setCurrentIndex(-1);
    }
}

void NimboConfig::SelectType(int index)
{
    const bool nimboD =
        type_codes::IsNimboD(settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    type_codes::TypePair pair;
    // IcSolutionTypes gives a pair only for an index it knows. Otherwise, for example for the -1
    // of a cleared combo, the types stay as they are.
    if (type_codes::IcSolutionTypes(nimboD, index, &pair))
        ApplyTypePair(pair.x, pair.y, pair.xSpi, pair.ySpi);
}

void NimboConfig::ApplyTypePair(const QString& x, const QString& y, int xSpi, int ySpi)
{
    ui->comboBoxXtype->setCurrentIndex(ui->comboBoxXtype->findText(x));
    ui->comboBoxYtype->setCurrentIndex(ui->comboBoxYtype->findText(y));
    // The button type list is narrowed to the solution's axis types, with one item when X and Y
    // are equal.
    ui->comboBoxButtonTypes->clear();
    ui->comboBoxButtonTypes->addItem(x);
    if (y != x)
        ui->comboBoxButtonTypes->addItem(y);
    ui->comboBoxXspi_bus->setCurrentIndex(xSpi);
    ui->comboBoxYspi_bus->setCurrentIndex(ySpi);
}

void NimboConfig::SelectTypeX(const QString& type)
{
    SelectAxisType(type, 0);
}

void NimboConfig::SelectTypeY(const QString& type)
{
    SelectAxisType(type, 1);
}

void NimboConfig::SelectAxisType(const QString& type, int axis)
{
    int first = 0;
    int last = 0;
    // Pin columns are fitted only when the type yields a pin range, but the tab titles are
    // refreshed either way.
    if (type_codes::PinRange(type_codes::TypeNumber(type), &first, &last)) {
        if (axis == 0)
            FitPinColumns(ui->tablepinX, first, last, ui->comboBoxXtype, 0);
        else
            FitPinColumns(ui->tablepinY, first, last, ui->comboBoxYtype, 1);
    }
    const QString x = ui->comboBoxXtype->currentText();
    const QString y = ui->comboBoxYtype->currentText();
    // Equal indexes mean equal types, and then the -0 and -1 suffixes are needed to tell the tabs
    // apart.
    const bool same = ui->comboBoxXtype->currentIndex() == ui->comboBoxYtype->currentIndex();
    ui->tabPin->setTabText(0, same ? x + QStringLiteral("-0") : x);
    ui->tabPin->setTabText(1, same ? y + QStringLiteral("-1") : y);
}

void NimboConfig::FitPinColumns(QTableWidget* pinTable, int first, int last, QComboBox* typeCombo, int axis)
{
    // The lowest and highest visible columns give the pin range shown now. When every column is
    // hidden, the discard check is skipped.
    int lowest = -1;
    int highest = -1;
    for (int column = 0; column < pinTable->columnCount(); ++column) {
        if (pinTable->isColumnHidden(column))
            continue;
        if (lowest < 0)
            lowest = column;
        highest = column;
    }
    if (lowest >= 0) {
        const int cf = HeaderPin(pinTable, lowest);
        const int cl = HeaderPin(pinTable, highest);
        // For example, visible T0 to T23 with a new range of 4 to 15 shrinks at both ends, so pins
        // 0 to 3 and 16 to 23 would disappear.
        const bool shrinking = cf < first || cl > last;
        bool inUse = false;
        // The user is asked only once a document is loaded. The scan stops at the first visible
        // column of a disappearing pin whose row 0 is filled.
        if (shrinking && documentLoaded) {
            for (int column = 0; column < pinTable->columnCount() && !inUse; ++column) {
                const int pin = HeaderPin(pinTable, column);
                const bool disappears = (pin >= cf && pin < first) || (pin > last && pin <= cl);
                inUse = disappears && !pinTable->isColumnHidden(column) &&
                        !morvel_gui::CellText(pinTable, 0, column).isEmpty();
            }
        }
        if (inUse) {
            const QMessageBox::StandardButton answer = platform::Warning(
                this, QStringLiteral("Warning"),
                QStringLiteral(
                    "Only T%1-%2 is available on %3. Are you sure to discard the setting on unavailable "
                    "pins?")
                    .arg(first)
                    .arg(last)
                    .arg(typeCombo->currentText()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                // Back to the type the tab names; the suffix of equal axis types is not part of it.
                const int previous = typeCombo->findText(TypeOfTitle(ui->tabPin->tabText(axis)));
                // If the tab's type is not among the items, the combo keeps the new type. The
                // return still leaves the columns as they were.
                if (previous >= 0)
                    typeCombo->setCurrentIndex(previous);
                return;
            }
        }
    }
    // The tab is renamed before the columns are hidden, and SelectAxisType may then add the
    // equal-type suffix.
    ui->tabPin->setTabText(axis, typeCombo->currentText());
    // Hidden columns keep their cells; the save drops them.
    for (int column = 0; column < pinTable->columnCount(); ++column) {
        const int pin = HeaderPin(pinTable, column);
        // For example, with a range of 4 to 15 the T3 column is hidden and the T4 column is shown.
        pinTable->setColumnHidden(column, pin < first || pin > last);
    }
}

void NimboConfig::SelectTypeB(const QString& type)
{
    // The W32 and W48 types select SPI index 1; every other type selects index 0.
    const bool wide = type == QLatin1String("W32") || type == QLatin1String("W48");
    ui->comboBoxButtonSpi->setCurrentIndex(wide ? 1 : 0);
    int first = 0;
    int last = 0;
    if (type_codes::PinRange(type_codes::TypeNumber(type), &first, &last))
        CheckButtonPinRange(first, last, type);
}

void NimboConfig::CheckButtonPinRange(int first, int last, const QString& type)
{
    // The flag is kept so that a declined change can restore the unmodified state and the title.
    const bool wasModified = modified_;
    QTableWidget* table = ui->tableWidgetButtonConnection;
    QStringList unavailable;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        const QString text = header ? header->text() : QString();
        const int pin = type_codes::TypeNumber(text);
        // A column whose header pin lies outside first to last is listed by its header text, for
        // example T40 for a range ending at 31.
        if (pin < first || pin > last)
            unavailable.append(text);
    }
    // There is no prompt while loading, but the list is still stored and the headers coloured
    // below. Yes is the default answer here.
    if (!unavailable.isEmpty() && !loading) {
        const QMessageBox::StandardButton answer = platform::Warning(
            this, QStringLiteral("Warning"),
            unavailable.join(QLatin1Char(',')) + QStringLiteral(" are not available on ") + type +
                QStringLiteral(" Please edit or remove them before you save! Do you want to proceed?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            QComboBox* types = ui->comboBoxButtonTypes;
            const int previous = types->findText(ui->tabButtonConnection->tabText(0));
            // Without the previous type among the items the new one stays, marked as it is.
            if (previous >= 0) {
                {
                    // The blocker keeps the revert from firing the combo's change signal; the tab
                    // title is then set to match by hand.
                    const QSignalBlocker blocker(types);
                    types->setCurrentIndex(previous);
                }
                ui->tabButtonConnection->setTabText(0, types->currentText());
                if (!wasModified) {
                    modified_ = false;
                    UpdateTitle();
                }
                return;
            }
        }
    }
    // The list replaces unavailableButtonPins, and each header is coloured red if listed and black
    // otherwise.
    unavailableButtonPins = unavailable;
    for (int column = 0; column < table->columnCount(); ++column) {
        if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
            header->setForeground(unavailable.contains(header->text()) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
    ui->tabButtonConnection->setTabText(0, type);
}

void NimboConfig::EpromValueChange(int)
{
    QComboBox* solution = ui->comboBoxICSolution;
    // An empty value leaves the EEPROM table untouched.
    const QString value = type_codes::EepromValue(solution->currentText(), solution->currentIndex());
    if (value.isEmpty())
        return;
    QTableWidget* table = ui->tableWidgetEEPRom;
    // Every row named by IcSolutionName gets the value in column 1. Rows that already hold it are
    // skipped, and a missing item is created.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (morvel_gui::CellText(table, row, 0) != IcSolutionName ||
            morvel_gui::CellText(table, row, 1) == value)
            continue;
        if (QTableWidgetItem* item = table->item(row, 1))
            item->setText(value);
        else
            table->setItem(row, 1, new QTableWidgetItem(value));
    }
}

void NimboConfig::IcSolutionChange(int row, int)
{
    QTableWidget* table = ui->tableWidgetEEPRom;
    // This is the reverse direction: an edited IC solution row sets the solution combo.
    if (morvel_gui::CellText(table, row, 0) != IcSolutionName)
        return;
    const QString value = morvel_gui::CellText(table, row, 1);
    QComboBox* solution = ui->comboBoxICSolution;
    int index = morvel_gui::IcSolutionIndex(
        value.toStdString(), settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    // An index past the combo's items becomes -1, which clears the selection.
    if (index >= solution->count())
        index = -1;
    solution->setCurrentIndex(index);
    // Any value other than 0x00 counts as set: the solution combo is enabled and the X and Y type
    // combos are locked. 0x00 does the opposite.
    const bool set = value != QLatin1String("0x00");
    solution->setEnabled(set);
    ui->comboBoxXtype->setEnabled(!set);
    ui->comboBoxYtype->setEnabled(!set);
}

void NimboConfig::XCellChange(int, int)
{
    CountElectrodes(ui->tablepinX, ui->labelXnumber_of_electrode);
}

void NimboConfig::YCellChange(int, int)
{
    CountElectrodes(ui->tablepinY, ui->labelYnumber_of_electrode);
}

void NimboConfig::CountElectrodes(QTableWidget* pinTable, QLabel* label)
{
    // The match is not anchored, so any text containing X or Y followed by one or two digits
    // counts. For example, X5 and y12 count, while T5 does not.
    static const QRegularExpression electrode(QStringLiteral("[XYxy]\\d{1,2}"));
    int count = 0;
    for (int column = 0; column < pinTable->columnCount(); ++column) {
        // Columns missing an item in any of rows 0 to 2 are not counted.
        if (!pinTable->item(0, column) || !pinTable->item(1, column) || !pinTable->item(2, column))
            continue;
        if (electrode.match(pinTable->item(0, column)->text()).hasMatch())
            ++count;
    }
    label->setText(QString::number(count));
}
