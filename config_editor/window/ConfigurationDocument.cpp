/*
 * Supplies the editor's default document: a TreeNode behind the EditorDocument interface, with
 * reading, collecting and saving passed straight through to it.
 */
#include "config_editor/model/TreeNode.h"
#include "config_editor/window/EditorDocument.h"

namespace {

// The configuration document: the tree read against the whole schema.
class ConfigurationDocument : public EditorDocument
{
public:
    bool Read(mxml_node_t* top, Ui::NimboConfigClass* form) override { return tree_.Read(top, form); }
    void Collect(Ui::NimboConfigClass* form) override { tree_.Collect(form); }
    bool Save(const QString& path, QString* problem) override { return tree_.Save(path, problem); }

private:
    morvel_gui::TreeNode tree_;
};

} // namespace

// Each call builds a fresh, empty document; NimboConfig starts with this as its factory.
std::unique_ptr<EditorDocument> MakeConfigurationDocument()
{
    return std::unique_ptr<EditorDocument>(new ConfigurationDocument());
}
