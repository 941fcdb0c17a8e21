/*
 * Picks a template file from a panel size. SizeTag turns inches into a tag such as "7pX", and
 * FindTemplate returns the first .xml file in name order whose name holds that tag right after a
 * non-digit, so "3pX" does not match a name with "13pX".
 */
#include "config_editor/window/TemplateChoice.h"

#include <QDir>
#include <QFileInfo>

namespace template_choice {

QString SizeTag(double inches)
{
    if (inches < 3.0)
        return QStringLiteral("3pX");
    if (inches >= 13.0)
        return QStringLiteral("12pX");
    // Whole inches: the shown value cut at its decimal point.
    const QString shown = QString::number(inches, 'f', 1);
    // The value is rounded to one decimal first, so 7.96 becomes "8.0" and gives "8pX".
    return shown.left(shown.size() - 2) + QLatin1String("pX");
}

bool NameHasTag(const QString& name, const QString& tag)
{
    for (qsizetype at = name.indexOf(tag); at >= 0; at = name.indexOf(tag, at + 1)) {
        if (at == 0 || !name.at(at - 1).isDigit())
            return true;
    }
    return false;
}

QString FindTemplate(const QString& folder, const QString& tag)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isFile() && entry.fileName().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) &&
            NameHasTag(entry.fileName(), tag))
            return entry.fileName();
    }
    return QString();
}

} // namespace template_choice
