/*
 * Builds the schema of the configuration document's root element and moves values between it and
 * the editor's general page by element path. The constructor fills the schema with prototypes
 * built by the helpers below. Show reads values with GetValueByPath into widgets, and Collect
 * writes them back with SetValueByPath while reshaping children_: m0_option is rebuilt from the
 * method and water tables, buttons is dropped when button support is off, and offset and
 * m0_water_cmd are added or matched to the form. Collect rebuilds m0_option before the base
 * collect runs and applies the other changes after it.
 */
#include "config_editor/model/RootNode.h"

#include "config_editor/model/ButtonNode.h"
#include "config_editor/model/ContentNode.h"
#include "config_editor/model/EepromNode.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/IndexNode.h"
#include "config_editor/model/MethodNode.h"
#include "config_editor/model/ModelText.h"
#include "state/TextHelpers.h"
#include "config_editor/model/NimboPinNode.h"
#include "config_editor/model/OffsetNode.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/SetupCommandNode.h"
#include "config_editor/form/NimboConfigForm.h"

namespace morvel_gui {

namespace {
// Each call makes a fresh empty prototype, so no two schema entries share one node.
NodePtr Leaf()
{
    return NodePtr(new SingleNode());
}

void Add(Schema& schema, const char* name, int severity, int expected, const NodePtr& prototype)
{
    schema.insert(std::make_pair(name, NodeAttribute(severity, expected, 0, prototype)));
}

NodePtr ProjectPrototype()
{
    Schema schema;
    Add(schema, "customer", 1, 1, Leaf());
    for (const char* name : {"tp_module_maker", "sensor_maker", "tuned_fw_version", "number_of_fingers",
                             "project_property", "cust_proj_name"})
        Add(schema, name, 0, 1, Leaf());
    boost::shared_ptr<MultipleNode> project(new MultipleNode(schema));
    // The project element carries text of its own besides its children; Show reads it by the bare
    // path project.
    project->SetTextAllowed(true);
    return project;
}

NodePtr OptionPrototype()
{
    Schema schema;
    for (const char* axis : {"m0_x_axis", "m0_y_axis", "m0_x_water", "m0_y_water"})
        Add(schema, axis, 0, 0, NodePtr(new IndexNode(nullptr)));
    return NodePtr(new MultipleNode(schema));
}

NodePtr SetupCommandPrototype()
{
    Schema schema;
    for (const char* command : {"m0_x_cmd", "m0_y_cmd", "m1_x_cmd", "m1_y_cmd"})
        Add(schema, command, 1, 1, NodePtr(new SetupCommandNode()));
    // m0_water_cmd is entered with zeros where the four other commands have ones;
    // MatchWaterCommand adds or removes it to match the table's water column.
    Add(schema, "m0_water_cmd", 0, 0, NodePtr(new SetupCommandNode()));
    return NodePtr(new MultipleNode(schema));
}

NodePtr LocalPatternPrototype()
{
    Schema coefficients;
    Add(coefficients, "m1_lift_coeff_default", 1, 1, Leaf());
    Add(coefficients, "m1_sense_coeff_default", 1, 1, Leaf());
    Schema schema;
    Add(schema, "sense", 1, 1, NodePtr(new LocalPatternNode("method_0", "method_1", 0, 2)));
    Add(schema, "lift", 1, 1, NodePtr(new LocalPatternNode("small", "large", 3, 5)));
    Add(schema, "setup_coefficient_default", 1, 1, NodePtr(new MultipleNode(coefficients)));
    return NodePtr(new MultipleNode(schema));
}

QString ProjectText(const std::string& value)
{
    // An empty value shows as X, and StoreLineEdit then stores X back unless the user clears or
    // changes the field.
    return value.empty() ? QStringLiteral("X") : ToWidgetText(value);
}

QString CoefficientText(const std::string& value)
{
    // A hex value shows in decimal, for example 0x1A as 26. CollectGeneralPage stores the shown
    // text, so a saved document holds 26.
    if (value.compare(0, 2, "0x") == 0)
        return QString::number(HexToInt(value));
    return ToWidgetText(value);
}

void SelectWhenSet(QComboBox* box, const std::string& value)
{
    if (!value.empty())
        SelectComboText(box, value);
}

void Store(const char* path, const QString& text)
{
    SetValueByPath(path, ToDocumentText(text).c_str());
}

// A stored text longer than the line edit takes was shown cut; unless the user changed it,
// the document keeps the whole text.
void StoreLineEdit(const char* path, const QLineEdit* edit)
{
    // Example: a stored 40-character text in an edit with maxLength 32 shows its first 32
    // characters. If the edit still holds exactly those, the path keeps all 40.
    const QString stored = ToWidgetText(GetValueByPath(path));
    if (stored.size() > edit->maxLength() && edit->text() == stored.left(edit->maxLength()))
        return;
    Store(path, edit->text());
}

// A box without a current item keeps the stored value rather than writing an empty one.
void StoreCombo(const char* path, const QComboBox* box, const char* suffix = "")
{
    // The suffix is appended only to a chosen item; for example, 5 becomes 5F.
    std::string text;
    if (CurrentComboText(box, &text))
        SetValueByPath(path, (text + suffix).c_str());
}

NodePtr NewLeaf(const char* name, const std::string& value)
{
    return NodePtr(new SingleNode(name, value.c_str()));
}

// These paths are backslash-separated like PathSeparator. Index 0 is the lift coefficient and
// index 1 the sense coefficient, as Show and CollectGeneralPage use them.
const char* const CoefficientPaths[] = {"local_pattern\\setup_coefficient_default\\m1_lift_coeff_default",
                                        "local_pattern\\setup_coefficient_default\\m1_sense_coeff_default"};
// Column of m0_water_cmd in the setup-command table, the same column SetupCommandNode uses.
constexpr int WaterColumn = 4;
} // namespace

RevisionNode::RevisionNode()
{
    // The date element gets a schema of its own and is nested as a MultipleNode under revision.
    Schema date;
    Add(date, "day", 1, 1, Leaf());
    Add(date, "month", 1, 1, Leaf());
    Add(date, "year", 1, 1, Leaf());
    AddEntry("major", 1, 1, Leaf());
    AddEntry("minor", 1, 1, Leaf());
    AddEntry("date", 1, 1, NodePtr(new MultipleNode(date)));
    AddEntry("edited_by", 1, 1, Leaf());
}

NodePtr RevisionNode::Clone()
{
    return NodePtr(new RevisionNode(*this));
}

RootNode::RootNode()
{
    AddEntry("author", 1, 1, Leaf());
    AddEntry("revision", 1, 1, NodePtr(new RevisionNode()));
    AddEntry("header_file_name", 1, 1, Leaf());
    AddEntry("target_firmware", 0, 0, Leaf());
    AddEntry("project", 1, 1, ProjectPrototype());
    AddEntry("nimbo", 1, 0, NodePtr(new NimboPinNode()));
    AddEntry("m0_option", 0, 0, OptionPrototype());
    AddEntry("eprom_param", 1, 1, NodePtr(new EepromNode(false)));
    AddEntry("setup_command_default", 1, 1, SetupCommandPrototype());
    AddEntry("local_pattern", 1, 1, LocalPatternPrototype());
    AddEntry("buttons", 0, 0, NodePtr(new ButtonNode()));
    AddEntry("offset", 0, 1, NodePtr(new OffsetNode()));
}

NodePtr RootNode::Clone()
{
    return NodePtr(new RootNode(*this));
}

void RootNode::Write(mxml_node_t* parent)
{
    // Each child starts on its own line indented by two spaces, and the final line end puts the
    // closing tag on a line of its own.
    mxml_node_t* element = mxmlNewElement(parent, name_.c_str());
    for (const NodePtr& child : children_) {
        mxmlNewOpaque(element, "\n");
        mxmlNewOpaque(element, "  ");
        child->Write(element);
    }
    mxmlNewOpaque(element, "\n");
}

void RootNode::Show(Form* form)
{
    if (!form)
        return;
    form->lineEditproject->setText(ProjectText(GetValueByPath("project")));
    form->lineEditcustomer->setText(ProjectText(GetValueByPath("project\\customer")));
    form->lineEditTPSupplierName->setText(ProjectText(GetValueByPath("project\\tp_module_maker")));
    form->lineEditSensorMaker->setText(ProjectText(GetValueByPath("project\\sensor_maker")));
    SelectWhenSet(form->comboBoxFWVersion, GetValueByPath("project\\tuned_fw_version"));
    // number_of_fingers is stored with one trailing character, for example 5F. The box shows it
    // without that character (5), and CollectGeneralPage re-adds F; an empty value leaves the box
    // alone.
    std::string fingers = GetValueByPath("project\\number_of_fingers");
    if (!fingers.empty())
        SelectComboText(form->comboBoxFingerNumber, fingers.substr(0, fingers.size() - 1));
    SelectWhenSet(form->comboBoxProductProperty, GetValueByPath("project\\project_property"));
    form->lineEditProjectNickname->setText(ProjectText(GetValueByPath("project\\cust_proj_name")));
    form->lineEditauthor->setText(ToWidgetText(GetValueByPath("author")));
    form->spinBoxmajor->setValue(DecimalOrZero(GetValueByPath("revision\\major")));
    form->spinBoxminor->setValue(DecimalOrZero(GetValueByPath("revision\\minor")));
    form->labelday->setText(ToWidgetText(GetValueByPath("revision\\date\\day")));
    form->labelmonth->setText(ToWidgetText(GetValueByPath("revision\\date\\month")));
    form->labelyear->setText(ToWidgetText(GetValueByPath("revision\\date\\year")));
    form->lineEditedited_by->setText(ToWidgetText(GetValueByPath("revision\\edited_by")));
    form->lineEditm1_lift->setText(CoefficientText(GetValueByPath(CoefficientPaths[0])));
    form->lineEditm1_sense->setText(CoefficientText(GetValueByPath(CoefficientPaths[1])));
}

void RootNode::Collect(Form* form)
{
    if (!form)
        return;
    // Runs before the base collect, so the rebuilt m0_option is already among children_ when
    // MultipleNode::Collect runs.
    RebuildOptions(form);
    MultipleNode::Collect(form);
    // The general page is written after the base collect, so its values are the last ones set on
    // these paths.
    CollectGeneralPage(form);
    // With button support off, the buttons element is removed, so Write leaves it out of the saved
    // document.
    if (!form->actionButtonSupport->isChecked()) {
        const auto buttons = FindChild("buttons");
        if (buttons != children_.end())
            children_.erase(buttons);
    }
    AddOffset(form);
    MatchWaterCommand(form);
}

void RootNode::RebuildOptions(Form* form)
{
    // Any m0_option read from the file or built by an earlier collect is dropped before the tables
    // are looked at.
    const auto old = FindChild("m0_option");
    if (old != children_.end())
        children_.erase(old);
    // Looked up only after the erase, since erasing can invalidate iterators taken before it. When
    // local_pattern is missing this is end(), and m0_option is appended.
    const auto insertAt = FindChild("local_pattern");
    boost::shared_ptr<MultipleNode> options(new MultipleNode("m0_option"));
    const std::pair<QTableWidget*, const char*> tables[] = {{form->tableXMethod, "m0_x_axis"},
                                                            {form->tableYMethod, "m0_y_axis"},
                                                            {form->tableXWater, "m0_x_water"},
                                                            {form->tableYWater, "m0_y_water"}};
    for (const auto& [table, axis] : tables) {
        // A table with no columns adds no axis; for example, with only the X method table filled,
        // m0_option holds just m0_x_axis.
        if (table->columnCount() > 0)
            options->Children().push_back(NodePtr(new IndexNode(axis)));
    }
    if (!options->Children().empty())
        children_.insert(insertAt, options);
}

void RootNode::CollectGeneralPage(Form* form)
{
    StoreLineEdit("project", form->lineEditproject);
    StoreLineEdit("project\\customer", form->lineEditcustomer);
    StoreLineEdit("project\\tp_module_maker", form->lineEditTPSupplierName);
    StoreLineEdit("project\\sensor_maker", form->lineEditSensorMaker);
    StoreCombo("project\\tuned_fw_version", form->comboBoxFWVersion);
    StoreCombo("project\\number_of_fingers", form->comboBoxFingerNumber, "F");
    StoreCombo("project\\project_property", form->comboBoxProductProperty);
    StoreLineEdit("project\\cust_proj_name", form->lineEditProjectNickname);
    StoreLineEdit("author", form->lineEditauthor);
    Store("revision\\major", form->spinBoxmajor->text());
    Store("revision\\minor", form->spinBoxminor->text());
    Store("revision\\date\\day", form->labelday->text());
    Store("revision\\date\\month", form->labelmonth->text());
    Store("revision\\date\\year", form->labelyear->text());
    StoreLineEdit("revision\\edited_by", form->lineEditedited_by);
    Store(CoefficientPaths[0], form->lineEditm1_lift->text());
    Store(CoefficientPaths[1], form->lineEditm1_sense->text());
}

void RootNode::AddOffset(Form* form)
{
    const std::string text = ToDocumentText(form->textBrowserOffset->toPlainText());
    // An offset element already present, whether read from the file or added by an earlier
    // collect, is left as it is.
    if (text.empty() || FindChild("offset") != children_.end())
        return;
    boost::shared_ptr<MultipleNode> option(new MultipleNode("option"));
    option->Children().push_back(NewLeaf("name", "EEP_OFFSETS_M0_M1"));
    option->Children().push_back(NewLeaf("value", text));
    boost::shared_ptr<MultipleNode> offset(new MultipleNode("offset"));
    offset->Children().push_back(option);
    children_.push_back(offset);
}

void RootNode::MatchWaterCommand(Form* form)
{
    const auto setup = FindChild("setup_command_default");
    if (setup == children_.end())
        return;
    const auto commands = boost::dynamic_pointer_cast<MultipleNode>(*setup);
    if (!commands)
        return;
    QTableWidget* table = form->tableSetupCommand;
    const auto water = commands->FindChild("m0_water_cmd");
    // A hidden water column means no water command, so an existing one is removed.
    if (table->isColumnHidden(WaterColumn)) {
        if (water != commands->Children().end())
            commands->Children().erase(water);
        return;
    }
    std::string fields[7];
    bool chosen[7];
    // Rows 0 to 6 follow SetupCommandNode::Fields, and a box with no current item leaves chosen
    // false for its row.
    for (int row = 0; row < 7; ++row)
        chosen[row] =
            CurrentComboText(qobject_cast<QComboBox*>(table->cellWidget(row, WaterColumn)), &fields[row]);
    // SetupCommandNode::Collect skips the water column, so its values are written here. An
    // existing command keeps the stored value of each unchosen field.
    if (water != commands->Children().end()) {
        for (int row = 0; row < 7; ++row) {
            const std::string path =
                std::string("setup_command_default\\m0_water_cmd\\") + SetupCommandNode::Fields[row];
            if (chosen[row])
                SetValueByPath(path.c_str(), fields[row].c_str());
        }
        return;
    }
    // A new command holds only the chosen fields, in Fields order; for example, with rows 0 and 6
    // chosen it gets cr and g. It is a plain MultipleNode appended after the other commands.
    boost::shared_ptr<MultipleNode> command(new MultipleNode("m0_water_cmd"));
    for (int row = 0; row < 7; ++row) {
        if (chosen[row])
            command->Children().push_back(NewLeaf(SetupCommandNode::Fields[row], fields[row]));
    }
    commands->Children().push_back(command);
}

} // namespace morvel_gui
