#include "images/TuningExport.h"

#include "images/ConfSettings.h"
#include "images/EepromDefines.h"
#include "images/MorvelGenerator.h"
#include "platform/AtomicWrite.h"
#include "platform/UserFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtDebug>
#include <cstdlib>
#include <memory>
#include <mxml.h>

namespace morvel_gui {

namespace {
const char* const SectionName = "eprom_param";

struct XmlTreeDeleter
{
    void operator()(mxml_node_t* node) const { mxmlDelete(node); }
};
using XmlTree = std::unique_ptr<mxml_node_t, XmlTreeDeleter>;

void OnXmlError(const char* message)
{
    qWarning("Mini-XML: %s", message ? message : "");
}

// Mini-XML takes a document whose outermost element is never closed; the stream reader checks
// the whole text, decoded as UTF-8 as Mini-XML reads it.
bool IsWellFormed(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Parameters renamed in later tool chains; the old name is kept only while the source defines it.
std::string CurrentName(const std::string& name, const std::set<std::string>& header)
{
    if (header.count(name) != 0)
        return name;
    if (name == "DICHO_ACCURACY")
        return "M1_DICHO_ACCURACY";
    if (name == "DICHO_MEDIANE")
        return "M1_DICHO_MEDIAN";
    return name;
}

// A name or value element counts when it holds text or nothing at all (empty text);
// one that starts with another element or a comment is passed over.
bool TextOf(mxml_node_t* element, std::string* text)
{
    mxml_node_t* child = mxmlGetFirstChild(element);
    if (!child) {
        text->clear();
        return true;
    }
    if (mxmlGetType(child) != MXML_OPAQUE)
        return false;
    const char* opaque = mxmlGetOpaque(child);
    *text = opaque ? opaque : "";
    return true;
}

void SetText(mxml_node_t* element, const std::string& text)
{
    mxml_node_t* child = mxmlGetFirstChild(element);
    if (child && mxmlGetType(child) == MXML_OPAQUE)
        mxmlSetOpaque(child, text.c_str());
    else
        mxmlNewOpaque(element, text.c_str());
}

// Sets the value of the option named optionName below section when it differs. False when the
// section has no such option.
bool SetOption(mxml_node_t* section, const std::string& optionName, const std::string& optionValue)
{
    bool found = false;
    bool haveName = false;
    bool haveValue = false;
    std::string name;
    std::string value;
    mxml_node_t* valueElement = nullptr;
    for (mxml_node_t* node = mxmlWalkNext(section, section, MXML_DESCEND); node;
         node = mxmlWalkNext(node, section, MXML_DESCEND)) {
        if (mxmlGetType(node) == MXML_ELEMENT) {
            const std::string element = mxmlGetElement(node);
            std::string text;
            if (element == "name" && TextOf(node, &text)) {
                name = text;
                haveName = true;
                haveValue = false;
            } else if (element == "value" && TextOf(node, &text)) {
                value = text;
                haveValue = true;
                valueElement = node;
            }
        }
        if (haveName && haveValue && name == optionName) {
            found = true;
            if (value != optionValue) {
                SetText(valueElement, optionValue);
                return true;
            }
        }
    }
    return found;
}

// A new option, indented for the document's two spaces per level.
void AppendOption(mxml_node_t* section, const std::string& name, const std::string& value, bool first)
{
    mxmlNewOpaque(section, first ? "  " : "\n    ");
    mxml_node_t* option = mxmlNewElement(section, "option");
    mxmlNewOpaque(option, "\n      ");
    mxmlNewOpaque(mxmlNewElement(option, "name"), name.c_str());
    mxmlNewOpaque(option, "\n      ");
    mxmlNewOpaque(mxmlNewElement(option, "value"), value.c_str());
    mxmlNewOpaque(option, "\n    ");
}

void ApplyValues(mxml_node_t* section, const std::set<std::string>& header,
                 const std::map<std::string, std::string>& values)
{
    bool appended = false;
    for (const auto& [key, value] : values) {
        const std::string optionName = "EEP_" + CurrentName(key, header);
        if (SetOption(section, optionName, value))
            continue;
        AppendOption(section, optionName, value, !appended);
        appended = true;
    }
    // Keeps the section's end tag indented.
    if (appended)
        mxmlNewOpaque(section, "\n  ");
}

bool SaveDocument(mxml_node_t* tree, const std::string& outputPath)
{
    mxmlSetWrapMargin(0);
    char* text = mxmlSaveAllocString(tree, MXML_NO_CALLBACK);
    if (!text)
        return false;
    const QByteArray bytes(text);
    std::free(text);
    return platform::WriteFileAtomically(QFile::decodeName(outputPath.c_str()), bytes);
}
} // namespace

bool ScanEepromHeader(std::set<std::string>& names)
{
    return ReadEepromSource([&names](const EepromDefine& define) { names.insert(define.name.substr(4)); });
}

bool ApplyTuningToXml(const std::string& inputPath, const std::map<std::string, std::string>& values,
                      const std::string& outputPath)
{
    std::set<std::string> header;
    if (!ScanEepromHeader(header))
        return false;

    // The pattern was checked when tuning started; by now it may be anything, a FIFO included.
    QByteArray bytes;
    if (platform::ReadUserFile(QFile::decodeName(inputPath.c_str()), MorvelGenerator::kMaxXmlSize, &bytes) !=
            platform::UserFile::Status::Ok ||
        !IsWellFormed(bytes))
        return false;
    mxmlSetErrorCallback(OnXmlError);
    const XmlTree tree(mxmlLoadString(nullptr, bytes.constData(), MXML_OPAQUE_CALLBACK));
    if (!tree)
        return false;

    // The first section in document order: the document-level one, which stands before buttons.
    // A document without one has nowhere to take the values: saving it unchanged would lose them.
    mxml_node_t* section =
        mxmlFindElement(tree.get(), tree.get(), SectionName, nullptr, nullptr, MXML_DESCEND);
    if (!section)
        return false;
    ApplyValues(section, header, values);
    return SaveDocument(tree.get(), outputPath);
}

} // namespace morvel_gui
