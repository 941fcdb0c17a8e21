#pragma once

#include "config_editor/model/MultipleNode.h"
#include "images/EepromDefines.h"

#include <QString>
#include <istream>
#include <map>
#include <vector>

namespace morvel_gui {

// A parameter as MORVEL_eeprom.c defines it.
struct EepromDefinition
{
    enum Kind {
        Decimal = EepromDefine::Decimal,
        OtherToken = EepromDefine::OtherToken,
        Hexadecimal = EepromDefine::Hexadecimal,
        Distortion = EepromDefine::Distortion
    };
    std::string value;
    int kind = Decimal;
};

using EepromDefinitions = std::map<std::string, EepromDefinition>;

// An option of the document and the single word of its name (empty when the name is not one word).
struct EepromOptionRecord
{
    std::string name;
    NodePtr option;
};

// The distortion words, in the order the value box lists them.
extern const char* const DistortionWords[5];

// Reads the indented "#define EEP_..." lines of the tool chain's source. The node inside
// buttons takes the BUTTON group and EEP_SPI_SPEED_ME0_B, the document-level node all others;
// a name defined twice keeps its first value.
void ReadEepromDefinitions(std::istream& source, bool underButtons, EepromDefinitions* definitions);

// An eprom_param element: its options checked against MORVEL_eeprom.c and edited in an EEPROM table.
class EepromNode : public MultipleNode
{
public:
    explicit EepromNode(bool underButtons);
    EepromNode(const EepromNode&) = default;

    NodePtr Clone() override;
    bool Check() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;

    // Fills the definitions from the Morvel_Environment folder of conf.ini; false when the source cannot be
    // opened.
    bool ParseEepromSource();

    const EepromDefinitions& Definitions() const { return definitions_; }
    const std::vector<EepromOptionRecord>& OptionRecords() const { return optionRecords_; }
    bool UnderButtons() const { return underButtons_; }

private:
    EepromDefinitions definitions_;
    std::vector<EepromOptionRecord> optionRecords_;
    bool underButtons_;
};

// The entry of the IC-solution box that an EEP_IC_SOLUTION value selects for the chosen
// solution ("NimboC" or "NimboD"); -1 when the value selects none or cannot be read.
int IcSolutionIndex(const std::string& value, const QString& solution);

} // namespace morvel_gui
