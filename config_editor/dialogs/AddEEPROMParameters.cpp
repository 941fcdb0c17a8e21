/*
 * A dialog that offers as check boxes the node's EEPROM definitions whose names the main form's
 * table does not hold yet. It inserts the ticked ones into that table. The constructor builds the
 * offer list once, keeping each box with its definition name in offered_. OK runs add_parameters,
 * and Cancel closes the dialog without changes.
 */
#include "config_editor/dialogs/AddEEPROMParameters.h"

#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/DistortionBox.h"
#include "config_editor/model/EepromNode.h"
#include "config_editor/model/ModelText.h"
#include "ui_AddEEPROMParameters.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <set>

namespace {
// The background colour of rows this dialog inserts into the main table.
const char* const AddedColour = "#FF83FA";

// The names in column 0 of the EEPROM table, down to the first row without one.
std::set<QString> NamesInTable(const QTableWidget* table)
{
    std::set<QString> names;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        // A row with no name item ends the scan, so names in any later rows do not count as
        // present.
        if (!item)
            break;
        names.insert(item->text());
    }
    return names;
}
} // namespace

AddEEPROMParameters::AddEEPROMParameters(QWidget* parent, morvel_gui::EepromNode* node,
                                         Ui::NimboConfigClass* mainForm)
    : QDialog(parent), ui_(new Ui::AddEEPROMParameters), node_(node), mainForm_(mainForm)
{
    ui_->setupUi(this);
    QTableWidget* list = ui_->tableWidget;
    list->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 20px; height: 20px; }"));
    if (node_) {
        const morvel_gui::EepromDefinitions& definitions = node_->Definitions();
        // Rows are first sized for every definition and cut at the end to the number offered, so
        // 10 definitions with 3 already in the table leave 7 rows.
        list->setRowCount(static_cast<int>(definitions.size()));
        const std::set<QString> present = NamesInTable(mainForm_->tableWidgetEEPRom);
        int row = 0;
        for (const auto& [name, definition] : definitions) {
            const QString text = morvel_gui::ToWidgetText(name);
            // Names are compared as widget text, the form in which the table holds them.
            if (present.count(text))
                continue;
            auto* box = new QCheckBox(text);
            list->setCellWidget(row, 0, box);
            list->setItem(row, 1, new QTableWidgetItem(morvel_gui::ToWidgetText(definition.value)));
            offered_.push_back(Offered{box, name});
            ++row;
        }
        list->setRowCount(row);
    } else {
        // With no node nothing is offered, so offered_ stays empty and add_parameters never
        // touches node_.
        list->setRowCount(0);
    }
    list->resizeColumnToContents(1);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    connect(ui_->ok_pushButton, &QPushButton::clicked, this, &AddEEPROMParameters::add_parameters);
    connect(ui_->cancel_pushButton, &QPushButton::clicked, this, &QDialog::close);
}

AddEEPROMParameters::~AddEEPROMParameters() = default;

QCheckBox* AddEEPROMParameters::Offer(const QString& name) const
{
    for (const Offered& offer : offered_) {
        if (morvel_gui::ToWidgetText(offer.name) == name)
            return offer.box;
    }
    return nullptr;
}

void AddEEPROMParameters::add_parameters()
{
    QTableWidget* table = mainForm_->tableWidgetEEPRom;
    // Above the current row, in the list's order; at the end when no row is current.
    int row = table->currentRow();
    if (row < 0)
        row = table->rowCount();
    for (const Offered& offer : offered_) {
        if (!offer.box->isChecked())
            continue;
        const auto found = node_->Definitions().find(offer.name);
        // A name no longer among the definitions is skipped.
        if (found == node_->Definitions().end())
            continue;
        const morvel_gui::EepromDefinition& definition = found->second;
        // Each insert is followed by ++row, so the ticked parameters keep the list's order.
        // Starting at current row 5, two ticks land at rows 5 and 6, and the old row 5 moves to 7.
        table->insertRow(row);
        const QColor added(QString::fromLatin1(AddedColour));
        auto* nameItem = new QTableWidgetItem(morvel_gui::ToWidgetText(offer.name));
        nameItem->setBackground(added);
        table->setItem(row, 0, nameItem);
        const QString value = morvel_gui::ToWidgetText(definition.value);
        // Distortion values go in through PutDistortionBox; any other value becomes a plain item
        // with the added colour.
        if (definition.kind == morvel_gui::EepromDefinition::Distortion) {
            morvel_gui::PutDistortionBox(table, row, value);
        } else {
            auto* valueItem = new QTableWidgetItem(value);
            valueItem->setBackground(added);
            table->setItem(row, 1, valueItem);
        }
        ++row;
    }
    // The dialog closes whether or not anything was ticked.
    close();
}
