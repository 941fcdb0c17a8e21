#pragma once

#include "config_editor/model/XmlFile.h"

#include <string>
#include <vector>

// Parses document text as the editor loads a file (opaque text runs); empty on bad XML.
morvel_gui::XmlTree ParseXml(const std::string& text);

// The element of the tree with this name (the top first, then depth first); null when there is none.
mxml_node_t* FindElement(mxml_node_t* tree, const char* name);

// The text of a saved document after its XML declaration, without the final line break
// Mini-XML adds to a file that does not end in one.
std::string WrittenText(const std::string& savedDocument);

// The lines of the validation log, read back after it was closed.
std::vector<std::string> ValidationLogLines();
