#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;

namespace Ui {
class AddEEPROMParameters;
class NimboConfigClass;
} // namespace Ui

namespace morvel_gui {
class EepromNode;
}

// Offers the EEPROM parameters the tool chain defines and the editor's EEPROM table does not
// hold yet, and inserts the ticked ones into that table with their default values.
class AddEEPROMParameters : public QDialog
{
    Q_OBJECT

public:
    // node: the document's eprom_param (null before a document has loaded: nothing to offer).
    AddEEPROMParameters(QWidget* parent, morvel_gui::EepromNode* node, Ui::NimboConfigClass* mainForm);
    ~AddEEPROMParameters() override;

    Ui::AddEEPROMParameters* form() { return ui_.get(); }
    // The check box of the offered parameter of this name; null when it is not offered.
    QCheckBox* Offer(const QString& name) const;

public slots:
    void add_parameters();

private:
    struct Offered
    {
        QCheckBox* box;
        // The parameter's name, kept apart from the box's text, which a style may decorate.
        std::string name;
    };

    std::unique_ptr<Ui::AddEEPROMParameters> ui_;
    morvel_gui::EepromNode* node_;
    Ui::NimboConfigClass* mainForm_;
    std::vector<Offered> offered_;
};
