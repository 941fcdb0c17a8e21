#include "config_editor/window/WizardChoices.h"

namespace wizard_choice {

namespace {

struct Rename
{
    const char* combo;
    const char* wizard;
    const char* editor;
};

// The editor's pen list runs the other way round ("yes" first), so an index would invert it.
const Rename Renames[] = {
    {"comboBoxPen", "DISABLE", "no"},
    {"comboBoxPen", "ENABLE", "yes"},
    {"comboBoxProductProperty", "Notdefined", "NotDefined"},
    {"comboBoxITOType", "SITO+Shield", "SITO+Shielding"},
    {"comboBoxITOType", "DITO+Shield", "DITO+Shielding"},
    {"comboBoxITOType", "SingleLayer", "Single Layer"},
};

} // namespace

QString EditorItem(const QString& comboName, const QString& wizardText)
{
    for (const Rename& rename : Renames) {
        if (comboName == QLatin1String(rename.combo) && wizardText == QLatin1String(rename.wizard))
            return QString::fromLatin1(rename.editor);
    }
    return wizardText;
}

} // namespace wizard_choice
