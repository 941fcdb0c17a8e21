#pragma once

#include <boost/shared_ptr.hpp>
#include <mxml.h>
#include <string>

namespace Ui {
class NimboConfigClass;
}

namespace morvel_gui {

// The editor's form: nodes reach the widgets through it by object name.
using Form = Ui::NimboConfigClass;

class NimboNode;
using NodePtr = boost::shared_ptr<NimboNode>;

// One node of the configuration document tree.
class NimboNode
{
public:
    NimboNode() = default;
    NimboNode(const NimboNode&) = default;
    NimboNode& operator=(const NimboNode&) = default;
    virtual ~NimboNode();

    virtual bool Read(mxml_node_t* element, Form* form) = 0;
    virtual void Write(mxml_node_t* parent) = 0;
    virtual NodePtr Clone() = 0;
    virtual void Collect(Form* form) = 0;
    virtual bool IsComment() { return false; }
    virtual bool IsContent() { return false; }
    virtual bool Check() { return true; }
    virtual void Show(Form* form);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool IsInline() const { return inline_ != 0; }

    // The element names from below system_environment_configuration down to node,
    // joined by the path separator. A text node contributes its text.
    static std::string ElementPath(mxml_node_t* node);
    // One line of the validation log; only kind 1 uses count.
    static void LogMessage(int kind, const std::string& text, int count = 0);

protected:
    std::string name_;
    int inline_ = 0;
};

// Name of an element or the text of a text node; empty for anything else.
std::string NodeText(mxml_node_t* node);

// True when name is a whole comment ("!--" ... "--"), line breaks included.
bool IsCommentName(const std::string& name);

// True when every byte is a blank (below 33 as a signed character).
bool IsBlankText(const std::string& text);

} // namespace morvel_gui
