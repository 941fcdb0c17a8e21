#pragma once

#include <QString>

// The wizard and the editor name some of the same choices differently (the wizard's pen
// "ENABLE" is the editor's "yes"); these turn a wizard item into the editor's.
namespace wizard_choice {

// The editor's item text for wizardText chosen in the wizard's combo box named comboName;
// wizardText itself where both lists use the same words.
QString EditorItem(const QString& comboName, const QString& wizardText);

} // namespace wizard_choice
