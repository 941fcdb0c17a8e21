/*
 * Converts between document std::string and widget QString; passing the size keeps embedded zero
 * bytes.
 */
#include "config_editor/model/ModelText.h"


namespace morvel_gui {

QString ToWidgetText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToDocumentText(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace morvel_gui
