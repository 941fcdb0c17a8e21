/*
 * Models the eprom_param options. It reads parameter definitions from the tool chain's EEPROM
 * source, checks each option's name against them, lays the options out in an EEPROM table and
 * rebuilds them from that table. Check fills optionRecords_, and Show lays out exactly those
 * records row by row. Collect replaces every child with option nodes built from the table.
 * underButtons_ splits the work between two instances: the one inside buttons takes the BUTTON
 * group and its own table, the document-level one takes the rest.
 */
#include "config_editor/model/EepromNode.h"

#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/ContentNode.h"
#include "config_editor/model/DistortionBox.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/ModelText.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/Solution.h"
#include "images/ConfSettings.h"
#include "images/EepromDefines.h"

#include <boost/regex.hpp>
#include <set>

namespace morvel_gui {

// PutDistortionBox adds these to the box in this order and matches a value against them exactly
// and case-sensitively.
const char* const DistortionWords[5] = {"NO_DISTO", "STRONG_DISTO_POS", "LIGHT_DISTO_POS", "STRONG_DISTO_NEG",
                                        "LIGHT_DISTO_NEG"};

namespace {
const char* const IcSolutionName = "EEP_IC_SOLUTION";
const char* const UnknownColour = "#FFD700";

// Besides the BUTTON group, the single name EEP_SPI_SPEED_ME0_B also belongs to the button side.
bool IsButtonDefinition(const std::string& name, const std::string& word)
{
    return word == "BUTTON" || name == "EEP_SPI_SPEED_ME0_B";
}

QTableWidget* TableOf(Form* form, bool underButtons)
{
    return underButtons ? form->tableWidgetButtonEeprom : form->tableWidgetEEPRom;
}

// Builds a sink that keeps only the definitions of this node's side. std::map::insert ignores a
// name already present, so the first definition of a name wins.
EepromDefineSink DefinitionsOf(bool underButtons, EepromDefinitions* definitions)
{
    return [underButtons, definitions](const EepromDefine& define) {
        if (IsButtonDefinition(define.name, define.word) == underButtons)
            definitions->insert(std::make_pair(define.name, EepromDefinition{define.value, define.kind}));
    };
}
} // namespace

void ReadEepromDefinitions(std::istream& source, bool underButtons, EepromDefinitions* definitions)
{
    ForEachEepromDefine(source, DefinitionsOf(underButtons, definitions));
}

// The third character picks the solution and the last digit 1 to 9 picks entry 0 to 8. Example:
// "0x12" with NimboD has value[2] '1' and last '2', giving 1; with NimboC it needs '0' there, so
// it gives -1.
int IcSolutionIndex(const std::string& value, const QString& solution)
{
    if (value.size() < 3)
        return -1;
    const bool matches =
        (IsNimboD(solution) && value[2] == '1') || (solution == QLatin1String("NimboC") && value[2] == '0');
    const char last = value.back();
    if (!matches || last < '1' || last > '9')
        return -1;
    return last - '1';
}

EepromNode::EepromNode(bool underButtons) : underButtons_(underButtons)
{
    // Each option is a MultipleNode whose schema holds a name leaf and a value leaf.
    Schema option;
    option.insert(std::make_pair("name", NodeAttribute(1, 1, 0, NodePtr(new SingleNode()))));
    option.insert(std::make_pair("value", NodeAttribute(1, 1, 0, NodePtr(new SingleNode()))));
    AddEntry("option", 1, 0, NodePtr(new MultipleNode(option)));
}

NodePtr EepromNode::Clone()
{
    return NodePtr(new EepromNode(*this));
}

bool EepromNode::ParseEepromSource()
{
    return ReadEepromSource(DefinitionsOf(underButtons_, &definitions_));
}

bool EepromNode::Check()
{
    // Unreadable definitions fail the check before any option is looked at.
    if (!ParseEepromSource()) {
        LogMessage(6, "Read MORVEL_eeprom.c file fail! Please check your GCC environment!");
        return false;
    }
    // A name that is one word with optional surrounding spaces is trimmed to that word; other text
    // is counted whole but recorded with an empty name. Example: " EEP_A " records EEP_A, while
    // "EEP A" records "".
    static const boost::regex oneWord("\\s*(\\w+)\\s*");
    std::multiset<std::string> counted;
    for (const NodePtr& child : children_) {
        const auto option = boost::dynamic_pointer_cast<MultipleNode>(child);
        // Kept unknown elements and stray text were reported by the read; they hold no option.
        if (!option || child->Name() != "option")
            continue;
        for (const NodePtr& field : option->Children()) {
            if (field->IsComment() || field->Name() != "name")
                continue;
            const std::string text = ContentValue(field);
            boost::smatch match;
            std::string recordName;
            std::string countedName = text;
            if (boost::regex_match(text, match, oneWord)) {
                recordName = match[1];
                countedName = recordName;
            }
            counted.insert(countedName);
            optionRecords_.push_back(EepromOptionRecord{recordName, child});
        }
    }
    const std::string path = ElementPath(source_);
    for (const EepromOptionRecord& record : optionRecords_) {
        // An unknown or empty name is only logged; it does not fail the check.
        if (definitions_.find(record.name) == definitions_.end()) {
            if (record.name.empty())
                LogMessage(8, "eeprom_param\\option\\value and \\name is empty");
            else
                LogMessage(2, path + "\\option\\value " + record.name);
        }
        // The first name found more than once stops the check at once, so later records go
        // unlogged.
        if (counted.count(record.name) > 1) {
            LogMessage(1, path + PathSeparator() + record.name, 1);
            return false;
        }
    }
    return true;
}

void EepromNode::Show(Form* form)
{
    if (!form)
        return;
    // One row per record: the name in column 0 and, in column 1, the text of the option's value
    // leaf.
    QTableWidget* table = TableOf(form, underButtons_);
    table->setRowCount(static_cast<int>(optionRecords_.size()));
    bool icSolution = false;
    for (int row = 0; row < static_cast<int>(optionRecords_.size()); ++row) {
        const EepromOptionRecord& record = optionRecords_[row];
        table->setItem(row, 0, new QTableWidgetItem(ToWidgetText(record.name)));
        const auto option = boost::dynamic_pointer_cast<MultipleNode>(record.option);
        for (const NodePtr& field : option->Children()) {
            if (field->IsComment() || field->Name() != "value" ||
                !boost::dynamic_pointer_cast<SingleNode>(field))
                continue;
            const std::string value = ContentValue(field);
            const auto definition = definitions_.find(record.name);
            // A defined name gets either a distortion box or a plain item, and its row keeps the
            // default background.
            if (definition != definitions_.end()) {
                if (definition->second.kind == EepromDefinition::Distortion) {
                    if (!PutDistortionBox(table, row, ToWidgetText(value)))
                        LogMessage(8, record.name + " has the value " + value +
                                          ", which is no known distortion word; it is kept as it is.");
                } else {
                    table->setItem(row, 1, new QTableWidgetItem(ToWidgetText(value)));
                }
                continue;
            }
            // This branch runs only for names with no definition. For EEP_IC_SOLUTION, any value
            // other than 0x00 selects an IC-solution entry by the solution in conf.ini. An index
            // of -1 leaves the box with no current item.
            if (record.name == IcSolutionName) {
                icSolution = value != "0x00";
                if (icSolution)
                    form->comboBoxICSolution->setCurrentIndex(
                        IcSolutionIndex(value, ConfValue(conf_keys::kNimboSolution)));
            }
            table->setItem(row, 1, new QTableWidgetItem(ToWidgetText(value)));
            // Every cell of an undefined name's row is painted UnknownColour.
            for (int column = 0; column < table->columnCount(); ++column) {
                if (QTableWidgetItem* item = table->item(row, column))
                    item->setBackground(QColor(QString::fromLatin1(UnknownColour)));
            }
        }
    }
    // Only the document-level node drives the axis boxes. With an IC solution set, the IC box is
    // enabled and the X/Y type boxes locked; otherwise the reverse happens, and the button type
    // list is refilled for the solution in conf.ini.
    if (!underButtons_) {
        if (table->rowCount() > 0 && icSolution) {
            form->comboBoxICSolution->setEnabled(true);
            form->comboBoxXtype->setEnabled(false);
            form->comboBoxYtype->setEnabled(false);
        } else {
            form->comboBoxICSolution->setEnabled(false);
            form->comboBoxXtype->setEnabled(true);
            form->comboBoxYtype->setEnabled(true);
            form->comboBoxXspi_bus->setEnabled(true);
            form->comboBoxYspi_bus->setEnabled(true);
            form->comboBoxButtonTypes->clear();
            if (IsNimboD(ConfValue(conf_keys::kNimboSolution)))
                form->comboBoxButtonTypes->addItems({"S32", "S48"});
            else
                form->comboBoxButtonTypes->addItems({"R32", "R44", "R48", "W32", "W48"});
        }
    }
    // Both tables are resized, whichever one this node filled.
    for (QTableWidget* eeprom : {form->tableWidgetEEPRom, form->tableWidgetButtonEeprom}) {
        eeprom->resizeColumnsToContents();
        eeprom->resizeRowsToContents();
    }
}

void EepromNode::Collect(Form* form)
{
    if (!form)
        return;
    // Every child is dropped, comments and unknown elements included; only table rows come back.
    children_.clear();
    QTableWidget* table = TableOf(form, underButtons_);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, 0);
        if (!name)
            continue;
        QString value;
        // A value item in column 1 is taken before a widget. Distortion rows have only the box,
        // and rows with neither are skipped.
        if (const QTableWidgetItem* item = table->item(row, 1))
            value = item->text();
        else if (const auto* box = qobject_cast<const QComboBox*>(table->cellWidget(row, 1)))
            value = box->currentText();
        else
            continue;
        const std::string nameText = ToDocumentText(name->text());
        const std::string valueText = ToDocumentText(value);
        boost::shared_ptr<MultipleNode> option(new MultipleNode("option"));
        option->Children().push_back(NodePtr(new SingleNode("name", nameText.c_str())));
        option->Children().push_back(NodePtr(new SingleNode("value", valueText.c_str())));
        children_.push_back(option);
    }
}

} // namespace morvel_gui
