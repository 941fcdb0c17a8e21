#pragma once

#include <QString>
#include <string>

namespace morvel_gui {

// Document text is UTF-8 in both directions between the tree and the form's widgets.
QString ToWidgetText(const std::string& text);
std::string ToDocumentText(const QString& text);

// A hexadecimal number read like a stream in hex mode ("1A", "0x10"); 0 when none.
int HexToInt(const std::string& text);

} // namespace morvel_gui
