#pragma once

#include <QString>
#include <memory>
#include <mxml.h>
#include <string>

namespace morvel_gui {

struct XmlTreeDeleter
{
    void operator()(mxml_node_t* node) const { mxmlDelete(node); }
};
// A loaded or built Mini-XML tree, freed with its owner.
using XmlTree = std::unique_ptr<mxml_node_t, XmlTreeDeleter>;

// Sends Mini-XML's error messages to the validation log while it is open, else keeps the
// last one for LoadXmlFile's caller. Installed once; never prints to the terminal.
void RouteXmlErrors();

// Loads a document keeping every run of text between tags as it stands (opaque text).
// Empty tree when the file cannot be opened or is not well-formed; *error then says why.
// A file beyond the limits of XmlShape.h is refused before it is parsed: *refused is set
// and the reason is written to the validation log.
XmlTree LoadXmlFile(const QString& path, std::string* error = nullptr, bool* refused = nullptr);

// The tree as the bytes of a file (no whitespace added, no line wrapping).
std::string SaveXmlString(mxml_node_t* tree);

// Writes the tree through a temporary file renamed over path; the old file survives a failure,
// and *problem, when given, says what went wrong with the file (empty when it was not the file).
bool SaveXmlFile(mxml_node_t* tree, const QString& path, QString* problem = nullptr);

} // namespace morvel_gui
