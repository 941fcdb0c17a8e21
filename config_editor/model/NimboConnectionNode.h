#pragma once

#include "config_editor/model/MultipleNode.h"

class QComboBox;
class QLabel;

namespace morvel_gui {

// What the nimbo and buttons blocks share: the header (type, a count, spi_bus) and
// any number of connections pairing a controller pin with a partner element.
class NimboConnectionNode : public MultipleNode
{
public:
    NimboConnectionNode(const char* partnerName, const char* countName);
    NimboConnectionNode(const NimboConnectionNode&) = default;

    // Turns one connection child into a record of the subclass.
    virtual void BuildConnectionRecords(const NodePtr& connection) = 0;
    // Shows the header in the widgets and builds the records; returns the type text.
    virtual std::string ShowConnectionHeader(QComboBox* typeBox, QComboBox* spiBox, QLabel* countLabel);

protected:
    Schema connectionSchema_;
    NodePtr typeNode_;
    NodePtr spiBusNode_;
    NodePtr countNode_;
};

} // namespace morvel_gui
