/*
 * Edits the sense methods of local_pattern. A method holds either coefficient patterns, shown in
 * groups of two, three or five line-edit and check-box pairs chosen by the pattern count, or free
 * patterns, listed in a one-column table with step and length spin boxes. Show stores each
 * pattern's coefficient next to its node in coefficients_, and Collect writes the widgets back
 * into those same nodes, so Show must come first. LocalPatternNode holds two method entries; the
 * first uses free patterns when it is named method_0.
 */
#include "config_editor/model/MethodNode.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/ModelText.h"
#include "state/TextHelpers.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/PatternNode.h"
#include "config_editor/form/NimboConfigForm.h"

#include <algorithm>

namespace morvel_gui {

namespace {
struct CoefficientWidgets
{
    QLineEdit* edit;
    QCheckBox* check;
};

// The line edit and check box of each pattern, by the number of patterns of the method.
std::vector<CoefficientWidgets> WidgetsFor(Form* form, size_t count)
{
    // Any other count gives no widgets, so those coefficients are neither shown nor collected.
    switch (count) {
    case 2:
        return {{form->lineEditS0, form->checkBoxS0}, {form->lineEditSS, form->checkBoxSS}};
    case 3:
        return {{form->lineEdit0LS, form->checkBox0LS},
                {form->lineEdit1LS, form->checkBox1LS},
                {form->lineEdit2LS, form->checkBox2LS}};
    case 5:
        return {{form->lineEditLL0, form->checkBoxLL0},
                {form->lineEditLL1, form->checkBoxLL1},
                {form->lineEditLL2, form->checkBoxLL2},
                {form->lineEditLL3, form->checkBoxLL3},
                {form->lineEditLL4, form->checkBoxLL4}};
    default:
        return {};
    }
}
} // namespace

MethodNode::MethodNode(int patternCount, bool freePatterns) : freePatterns_(freePatterns)
{
    AddEntry("step", 1, 1, NodePtr(new SingleNode()));
    AddEntry("length", 1, 1, NodePtr(new SingleNode()));
    // Free patterns are plain leaves, while other patterns are PatternNode children.
    AddEntry("pattern", 1, patternCount,
             freePatterns ? NodePtr(new SingleNode()) : NodePtr(new PatternNode()));
}

NodePtr MethodNode::Clone()
{
    return NodePtr(new MethodNode(*this));
}

void MethodNode::Show(Form* form)
{
    if (!form)
        return;
    if (freePatterns_) {
        ShowFreePatterns(form);
        return;
    }
    for (const NodePtr& child : children_) {
        const auto pattern = boost::dynamic_pointer_cast<PatternNode>(child);
        if (!pattern || child->Name() != "pattern")
            continue;
        std::string text;
        // Only a pattern with an embedded element carries a coefficient; text starting with 0x is
        // passed through HexToInt and shown in decimal.
        if (pattern->FirstKind() == CompositeNode::ElementItem ||
            pattern->SecondKind() == CompositeNode::ElementItem) {
            text = pattern->Embedded()->Value();
            if (text.compare(0, 2, "0x") == 0)
                text = std::to_string(HexToInt(text));
        }
        coefficients_.emplace_back(text, pattern);
    }
    const std::vector<CoefficientWidgets> widgets = WidgetsFor(form, coefficients_.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        widgets[i].edit->setText(ToWidgetText(coefficients_[i].first));
        // An empty coefficient unchecks its box; Collect clears it unless the user checks the box.
        widgets[i].check->setChecked(!coefficients_[i].first.empty());
    }
    // The five-pattern group is enabled only when there are five patterns; otherwise its widgets
    // are cleared so that no values from an earlier method remain.
    const bool large = coefficients_.size() == 5;
    form->widget_19->setEnabled(large);
    if (!large) {
        for (const CoefficientWidgets& w : WidgetsFor(form, 5)) {
            w.edit->clear();
            w.check->setChecked(false);
        }
    }
}

void MethodNode::ShowFreePatterns(Form* form)
{
    QTableWidget* table = form->tableWidgetPattern;
    // The table is emptied first so that rows follow the document order of the pattern children.
    table->setRowCount(0);
    for (const NodePtr& child : children_) {
        if (child->Name() == "step") {
            form->spinBoxStep->setValue(DecimalOrZero(ContentValue(child)));
        } else if (child->Name() == "length") {
            form->spinBoxLength->setValue(DecimalOrZero(ContentValue(child)));
        } else if (child->Name() == "pattern") {
            const int row = table->rowCount();
            table->setRowCount(row + 1);
            table->setItem(row, 0, new QTableWidgetItem(ToWidgetText(ContentValue(child))));
        }
    }
    // The first pattern becomes the current cell so that the table has a current column.
    if (table->rowCount() > 0)
        table->setCurrentCell(0, 0);
}

void MethodNode::Collect(Form* form)
{
    if (!form)
        return;
    if (freePatterns_) {
        CollectFreePatterns(form);
        return;
    }
    // Widgets and coefficients_ are matched by position, the order Show filled both in.
    const std::vector<CoefficientWidgets> widgets = WidgetsFor(form, coefficients_.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i].check->isChecked())
            coefficients_[i].second->SetCoefficient(ToDocumentText(widgets[i].edit->text()).c_str());
        else
            coefficients_[i].second->ClearCoefficient();
    }
}

void MethodNode::CollectFreePatterns(Form* form)
{
    // Every pattern child is dropped and rebuilt from the table rows, and empty rows are left out.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](const NodePtr& child) { return child->Name() == "pattern"; }),
                    children_.end());
    for (const NodePtr& child : children_) {
        // Step and length are written through SetValueByPath using the method_0 path, and only
        // when those children exist.
        if (child->Name() == "step")
            SetValueByPath("local_pattern\\sense\\method_0\\step",
                           ToDocumentText(form->spinBoxStep->text()).c_str());
        else if (child->Name() == "length")
            SetValueByPath("local_pattern\\sense\\method_0\\length",
                           ToDocumentText(form->spinBoxLength->text()).c_str());
    }
    QTableWidget* table = form->tableWidgetPattern;
    for (int row = 0; row < table->rowCount(); ++row) {
        const std::string text = ToDocumentText(CellText(table, row, 0));
        if (!text.empty())
            children_.push_back(NodePtr(new SingleNode("pattern", text.c_str())));
    }
}

LocalPatternNode::LocalPatternNode(const char* firstName, const char* secondName, int firstCount,
                                   int secondCount)
{
    // Only a first entry named method_0 uses free patterns; the second entry never does.
    AddEntry(firstName, 1, 1, NodePtr(new MethodNode(firstCount, std::string(firstName) == "method_0")));
    AddEntry(secondName, 0, 0, NodePtr(new MethodNode(secondCount, false)));
}

NodePtr LocalPatternNode::Clone()
{
    return NodePtr(new LocalPatternNode(*this));
}

} // namespace morvel_gui
