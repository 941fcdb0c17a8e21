#pragma once

#include <QString>

// Choosing the template document for a new document by its panel size.
namespace template_choice {

// "3pX" to "12pX" from a panel size in inches.
QString SizeTag(double inches);
// True when name holds tag at a place where no digit comes right before it.
bool NameHasTag(const QString& name, const QString& tag);
// The first .xml file of folder (sorted by name, ignoring case) whose name holds tag; "" when
// none does.
QString FindTemplate(const QString& folder, const QString& tag);

} // namespace template_choice
