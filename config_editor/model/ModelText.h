#pragma once

#include <QString>
#include <string>

namespace morvel_gui {

// Document text is UTF-8 in both directions between the tree and the form's widgets.
QString ToWidgetText(const std::string& text);
std::string ToDocumentText(const QString& text);

} // namespace morvel_gui
