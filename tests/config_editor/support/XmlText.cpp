/*
 * Helpers that parse XML text with Mini-XML in opaque mode, find an element by name, trim a saved
 * document to the text after its declaration, and read the validation log back as a list of
 * non-empty lines.
 */
#include "config_editor/support/XmlText.h"

#include "config_editor/model/ValidationLog.h"

#include <QFile>

morvel_gui::XmlTree ParseXml(const std::string& text)
{
    // Error routing is set up before every parse.
    morvel_gui::RouteXmlErrors();
    return morvel_gui::XmlTree(mxmlLoadString(nullptr, text.c_str(), MXML_OPAQUE_CALLBACK));
}

mxml_node_t* FindElement(mxml_node_t* tree, const char* name)
{
    if (tree && mxmlGetType(tree) == MXML_ELEMENT && std::string(mxmlGetElement(tree)) == name)
        return tree;
    return mxmlFindElement(tree, tree, name, nullptr, nullptr, MXML_DESCEND);
}

std::string WrittenText(const std::string& savedDocument)
{
    // Everything after the first "?>" is kept; a text with no declaration is kept whole, and in
    // both cases one trailing newline is removed.
    const size_t end = savedDocument.find("?>");
    std::string text = end == std::string::npos ? savedDocument : savedDocument.substr(end + 2);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::vector<std::string> ValidationLogLines()
{
    std::vector<std::string> lines;
    QFile file(morvel_gui::ValidationLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Empty lines, including the one after a final newline, are dropped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}
