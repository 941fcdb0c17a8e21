#pragma once

#include "ModelFixture.h"

#include "config_editor/model/TreeNode.h"
#include "config_editor/support/FormFixture.h"

#include <map>
#include <memory>

// A whole document read into the tree and the form as the editor reads it, with a tool-chain
// folder holding MORVEL_eeprom.c and conf.ini pointing at it.
class DocumentFixture : public ModelFixture
{
protected:
    using Sections = std::map<std::string, std::string>;

    void SetUp() override;

    // The minimal valid document, with the named top-level sections replaced (an empty text
    // leaves the section out).
    static std::string DocumentText(const Sections& replaced = {});
    // Reads the text into a new tree and the form; the result of the tree's Read.
    bool LoadText(const std::string& text);
    bool Load(const Sections& replaced = {}) { return LoadText(DocumentText(replaced)); }
    // Collects the form into the tree and saves; the saved file's text.
    std::string Save();
    // The first element of that name in the text, start and end tag included; empty when none.
    static std::string ElementText(const std::string& text, const std::string& name);
    // Writes conf.ini with the tool-chain folder and the IC solution.
    void WriteConf(const QString& solution);
    // The whole status pane as plain text and as HTML.
    QString StatusText();

    Ui::NimboConfigClass* ui() { return form_.ui(); }

    FormFixture form_;
    morvel_gui::XmlTree xml_;
    std::unique_ptr<morvel_gui::TreeNode> tree_;
};

// The MORVEL_eeprom.c that the fixture's tool-chain folder holds.
extern const char* const EepromSource;
