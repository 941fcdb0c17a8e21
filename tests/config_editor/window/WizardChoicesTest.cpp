// The wizard's combo items as the editor's pages word them.
#include "config_editor/window/WizardChoices.h"
#include "config_editor/dialogs/WizardDialog.h"
#include "config_editor/support/FormFixture.h"
#include "support/TempAppDir.h"
#include "ui_WizardDialog.h"

#include <gtest/gtest.h>

namespace {

// One wording case: the object name of a combo box found in both forms, the item as the wizard
// words it, and the same meaning as the editor words it.
struct WordingCase
{
    const char* combo;
    const char* wizard;
    const char* editor;
};

class WizardChoicesTest : public ::testing::TestWithParam<WordingCase>
{
protected:
    // A program folder of its own for each case, alive while the wizard and the form are built.
    TempAppDir app_;
};

// Both words are items of their forms, and the wizard's word gives the editor's.
TEST_P(WizardChoicesTest, WizardItemBecomesTheEditorItemOfTheSameMeaning)
{
    const WordingCase& c = GetParam();
    const QString combo = QString::fromLatin1(c.combo);
    WizardDialog wizard(true);
    FormFixture form;
    const auto* wizardBox = wizard.findChild<QComboBox*>(combo);
    const auto* editorBox = form.window()->findChild<QComboBox*>(combo);
    // The combo must exist under that object name in both the wizard and the editor form, or the
    // case stops here.
    ASSERT_TRUE(wizardBox && editorBox);
    // Each word must be an exact item of its own combo, so a wrong word in the table fails here
    // rather than passing through EditorItem unnoticed.
    EXPECT_GE(wizardBox->findText(QString::fromLatin1(c.wizard), Qt::MatchExactly), 0);
    EXPECT_GE(editorBox->findText(QString::fromLatin1(c.editor), Qt::MatchExactly), 0);
    // EditorItem takes the combo name and the wizard's item text and must return the editor's
    // item, e.g. comboBoxITOType with "SITO+Shield" gives "SITO+Shielding".
    EXPECT_EQ(wizard_choice::EditorItem(combo, QString::fromLatin1(c.wizard)), QString::fromLatin1(c.editor));
}

INSTANTIATE_TEST_SUITE_P(Items, WizardChoicesTest,
                         ::testing::Values(WordingCase{"comboBoxPen", "DISABLE", "no"},
                                           WordingCase{"comboBoxPen", "ENABLE", "yes"},
                                           WordingCase{"comboBoxProductProperty", "Notdefined", "NotDefined"},
                                           WordingCase{"comboBoxProductProperty", "Portable", "Portable"},
                                           WordingCase{"comboBoxProductProperty", "Fixed", "Fixed"},
                                           WordingCase{"comboBoxITOType", "Notdefined", "Notdefined"},
                                           WordingCase{"comboBoxITOType", "SITO", "SITO"},
                                           WordingCase{"comboBoxITOType", "DITO", "DITO"},
                                           WordingCase{"comboBoxITOType", "SITO+Shield", "SITO+Shielding"},
                                           WordingCase{"comboBoxITOType", "DITO+Shield", "DITO+Shielding"},
                                           WordingCase{"comboBoxITOType", "SingleLayer", "Single Layer"},
                                           WordingCase{"comboBoxInterface", "USB", "USB"}),
                         [](const auto& info) {
                             // substr(8) drops the "comboBox" prefix, which is eight characters;
                             // "comboBoxITOType" with "SITO+Shield" gives "ITOType_SITO+Shield",
                             // and the loop turns it into "ITOType_SITO_Shield".
                             std::string name =
                                 std::string(info.param.combo).substr(8) + "_" + info.param.wizard;
                             for (char& ch : name) {
                                 // gtest names may hold only letters, digits and underscores; the
                                 // cast to unsigned char keeps isalnum defined for bytes above
                                 // 127.
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

// Every item of the combo boxes the new-document flow copies has its word in the editor,
// except the system the editor does not list (the flow adds it).
TEST(WizardChoices, EveryWizardItemIsAnEditorItem)
{
    TempAppDir app;
    WizardDialog wizard(true);
    FormFixture form;
    // These nine combo boxes are the ones whose items must all map into the editor.
    for (const char* name : {"comboBoxProductProperty", "comboBoxOSName", "comboBoxInterface", "comboBoxPen",
                             "comboBoxChipLocation", "comboBoxITOType", "comboBoxPatternType",
                             "comboBoxMaterial", "comboBoxSubstrateMaterial"}) {
        const QString combo = QString::fromLatin1(name);
        const auto* wizardBox = wizard.findChild<QComboBox*>(combo);
        const auto* editorBox = form.window()->findChild<QComboBox*>(combo);
        ASSERT_TRUE(wizardBox && editorBox) << name;
        // Every item is checked, not only the ones in the table above, so a new wizard item with
        // no editor word fails here.
        for (int i = 0; i < wizardBox->count(); ++i) {
            const QString item = wizardBox->itemText(i);
            // Linux is left out, as the comment above says the flow adds that system itself.
            if (combo == QLatin1String("comboBoxOSName") && item == QLatin1String("Linux"))
                continue;
            EXPECT_GE(editorBox->findText(wizard_choice::EditorItem(combo, item), Qt::MatchExactly), 0)
                << name << " " << item.toStdString();
        }
    }
}

} // namespace
