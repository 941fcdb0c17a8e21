/*
 * Holds the header and connection schema shared by the pin and button blocks, and shows the header
 * in the given widgets. ShowConnectionHeader walks the children left by Read and remembers the
 * type, spi_bus and electrode count nodes for a later Collect. It hands each connection child to
 * the subclass's BuildConnectionRecords.
 */
#include "config_editor/model/NimboConnectionNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/ModelText.h"

#include <QComboBox>
#include <QLabel>

namespace morvel_gui {

NimboConnectionNode::NimboConnectionNode(const char* partnerName, const char* countName)
{
    // Each header element must appear exactly once; a miscount is logged as kind 1 and fails the
    // read.
    AddEntry("type", 1, 1, NodePtr(new SingleNode()));
    AddEntry(countName, 1, 1, NodePtr(new SingleNode()));
    AddEntry("spi_bus", 1, 1, NodePtr(new SingleNode()));
    // Only filled here; a subclass builds its connection entry from this schema.
    connectionSchema_.insert(std::make_pair("nimbo_pin", NodeAttribute(1, 1, 0, NodePtr(new SingleNode()))));
    connectionSchema_.insert(std::make_pair(partnerName, NodeAttribute(1, 1, 0, NodePtr(new SingleNode()))));
}

std::string NimboConnectionNode::ShowConnectionHeader(QComboBox* typeBox, QComboBox* spiBox,
                                                      QLabel* countLabel)
{
    std::string type;
    for (const NodePtr& child : children_) {
        const std::string& name = child->Name();
        if (name == "type") {
            typeNode_ = child;
            type = ContentValue(child);
            SelectComboText(typeBox, type);
        } else if (name == "spi_bus") {
            spiBusNode_ = child;
            const QString wanted = ToWidgetText(ContentValue(child));
            // An spi_bus value with no exactly matching item leaves the box's current selection
            // unchanged.
            for (int i = 0; i < spiBox->count(); ++i) {
                if (spiBox->itemText(i) == wanted) {
                    spiBox->setCurrentIndex(i);
                    break;
                }
            }
        } else if (name == "number_of_electrode") {
            countNode_ = child;
            countLabel->setText(ToWidgetText(ContentValue(child)));
        } else if (name == "number_of_buttons") {
            // The button count is shown, but its node is not kept, so only the electrode count
            // node is tracked for Collect.
            countLabel->setText(ToWidgetText(ContentValue(child)));
        } else if (name == "connection") {
            BuildConnectionRecords(child);
        }
    }
    return type;
}

} // namespace morvel_gui
