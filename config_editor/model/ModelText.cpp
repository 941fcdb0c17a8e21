#include "config_editor/model/ModelText.h"

#include <sstream>

namespace morvel_gui {

QString ToWidgetText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToDocumentText(const QString& text)
{
    return text.toUtf8().toStdString();
}

int HexToInt(const std::string& text)
{
    std::istringstream stream(text);
    int value = 0;
    if (!(stream >> std::hex >> value))
        return 0;
    return value;
}

} // namespace morvel_gui
