#pragma once

#include <QByteArray>
#include <string>

namespace morvel_gui {

// Limits far above any real configuration document. Mini-XML and the node tree work one
// call level per element and slow down on crowded or giant attributes, so a document
// beyond them is refused before either sees it.
constexpr qint64 MaxXmlFileBytes = 2 * 1048576;
constexpr int MaxXmlDepth = 256;
constexpr int MaxXmlAttributes = 64;
constexpr int MaxXmlAttributeBytes = 4096;

// Scans the markup once, without recursion. Empty when the text stays within the limits,
// else why it does not.
std::string XmlShapeError(const QByteArray& bytes);

} // namespace morvel_gui
