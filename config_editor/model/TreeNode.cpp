/*
 * Holds the document's single top element and drives a whole read, collect and save. Read resets
 * the per-read pin state, reads and checks the tree with the validation log open, then shows the
 * log's lines in the status pane. Collect blanks hidden pin-table columns before the children
 * collect, and Save writes a fresh document around the children.
 */
#include "config_editor/model/TreeNode.h"

#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/RootNode.h"
#include "config_editor/model/ValidationLog.h"
#include "config_editor/model/XmlFile.h"
#include "config_editor/form/NimboConfigForm.h"

#include <QFile>
#include <boost/regex.hpp>

namespace morvel_gui {

namespace {
constexpr int PinColumns = 48;

// Cells of hidden pin columns lose their text, so the collect that follows finds them empty.
void EmptyHiddenColumns(QTableWidget* table)
{
    for (int column = 0; column < PinColumns; ++column) {
        if (!table->isColumnHidden(column))
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (QTableWidgetItem* item = table->item(row, column))
                item->setText(QString());
        }
    }
}
} // namespace

TreeNode::TreeNode()
{
    AddEntry("system_environment_configuration", 1, 1, NodePtr(new RootNode()));
}

QString StatusLine(const std::string& line)
{
    // regex_search finds these words anywhere in the line, so a line containing both is wrapped
    // twice, with orange outermost.
    static const boost::regex error("Error.*");
    static const boost::regex warning("Warning.*");
    QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).toHtmlEscaped();
    if (boost::regex_search(line, error))
        text = QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>");
    if (boost::regex_search(line, warning))
        text = QStringLiteral("<FONT COLOR=orange>") + text + QStringLiteral("</FONT>");
    return text;
}

void AppendStatusLine(QTextEdit* status, const std::string& line)
{
    status->append(QStringLiteral("<span>") + StatusLine(line) + QStringLiteral("</span>"));
}

bool TreeNode::Read(mxml_node_t* top, Form* form)
{
    FirstPinNodePending = true;
    OpenValidationLog();
    bool result = MultipleNode::Read(top, form);
    // Check runs only on a tree that read successfully.
    if (result)
        result = Check();
    CloseValidationLog();

    QFile log(ValidationLogPath());
    // A log that cannot be opened, including one OpenValidationLog failed to create, fails the
    // whole read even when the document read well.
    if (!log.open(QIODevice::ReadOnly)) {
        if (form)
            form->textEditStatus->setText(QStringLiteral("The selected file is not an available xml file!"));
        return false;
    }
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // The text after the last line end is no line.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        // Without a form the lines are read but shown nowhere, and the result still comes back.
        if (form)
            AppendStatusLine(form->textEditStatus, lines[i].toStdString());
    }
    return result;
}

void TreeNode::Collect(Form* form)
{
    if (!form)
        return;
    EmptyHiddenColumns(form->tablepinX);
    EmptyHiddenColumns(form->tablepinY);
    MultipleNode::Collect(form);
}

bool TreeNode::Save(const char* filename)
{
    return Save(QFile::decodeName(filename ? filename : ""));
}

bool TreeNode::Save(const QString& filename, QString* problem)
{
    XmlTree doc(mxmlNewXML("1.0"));
    for (const NodePtr& child : children_) {
        mxmlNewOpaque(doc.get(), "\n");
        child->Write(doc.get());
    }
    mxmlNewOpaque(doc.get(), "\n");
    return SaveXmlFile(doc.get(), filename, problem);
}

} // namespace morvel_gui
