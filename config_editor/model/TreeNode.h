#pragma once

#include "config_editor/model/MultipleNode.h"

#include <QString>

class QTextEdit;

namespace morvel_gui {

// The root of a loaded document: reads it against the document schema with the validation
// log shown in the status pane, collects the editor's pages and saves the document.
class TreeNode : public MultipleNode
{
public:
    TreeNode();

    // top: the top node of the loaded tree (the XML declaration).
    bool Read(mxml_node_t* top, Form* form) override;
    void Write(mxml_node_t*) override {}
    void Collect(Form* form) override;

    // Writes the document through a temporary file renamed over filename; the old file
    // survives any failure, which returns false (*problem, when given, says why).
    bool Save(const char* filename);
    bool Save(const QString& filename, QString* problem = nullptr);
};

// A validation-log line as the status pane shows it: the text escaped, errors red, warnings orange.
QString StatusLine(const std::string& line);
// Appends the line to the status pane as a paragraph of its own, always taken as markup, so
// that the escaped text of an uncoloured line shows as written too.
void AppendStatusLine(QTextEdit* status, const std::string& line);

} // namespace morvel_gui
