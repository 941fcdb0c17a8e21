/*
 * Binds the first option value of the offset element to the default-offset text page, reading and
 * writing it through the content registry.
 */
#include "config_editor/model/OffsetNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/ModelText.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/form/NimboConfigForm.h"

namespace morvel_gui {

namespace {
// Uses the same backslash separator as PathSeparator, matching the path under which ReadChild
// files the value.
const char* const ValuePath = "offset\\option\\value";
}

OffsetNode::OffsetNode()
{
    Schema option;
    option.insert(std::make_pair("name", NodeAttribute(1, 1, 0, NodePtr(new SingleNode()))));
    option.insert(std::make_pair("value", NodeAttribute(0, 0, 0, NodePtr(new SingleNode()))));
    // At least one option is required; each option needs exactly one name, while value may be
    // absent or repeated.
    AddEntry("option", 1, 0, NodePtr(new MultipleNode(option)));
}

NodePtr OffsetNode::Clone()
{
    return NodePtr(new OffsetNode(*this));
}

void OffsetNode::Show(Form* form)
{
    // Plain text: the document's text must not be taken as markup.
    if (form)
        form->textBrowserOffset->setPlainText(ToWidgetText(GetValueByPath(ValuePath)));
}

void OffsetNode::Collect(Form* form)
{
    if (form)
        SetValueByPath(ValuePath, ToDocumentText(form->textBrowserOffset->toPlainText()).c_str());
}

} // namespace morvel_gui
