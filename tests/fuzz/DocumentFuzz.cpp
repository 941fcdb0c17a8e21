// The document load on arbitrary bytes: Mini-XML parse, then the tree read and checked
// against the schema into the editor's form, with the validation log open.
#include "FuzzTarget.h"

#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/TreeNode.h"
#include "config_editor/model/ValidationLog.h"
#include "config_editor/model/XmlFile.h"
#include "config_editor/support/FormFixture.h"

#include <QString>

NIMBO_FUZZ_TARGET(Document)
{
    fuzz::Prepare();
    static FormFixture* form = new FormFixture();
    const fuzz::InputFile file(data, size, ".xml");
    morvel_gui::XmlTree xml = morvel_gui::LoadXmlFile(QString::fromLocal8Bit(file.path()));
    if (!xml)
        return 0;
    PrepareFormForLoad(form->ui());
    morvel_gui::ClearRegistries();
    if (morvel_gui::OpenValidationLog()) {
        morvel_gui::TreeNode tree;
        tree.Read(xml.get(), form->ui());
        morvel_gui::CloseValidationLog();
    }
    morvel_gui::ClearRegistries();
    return 0;
}
