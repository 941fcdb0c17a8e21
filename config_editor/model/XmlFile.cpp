#include "config_editor/model/XmlFile.h"

#include "config_editor/model/ValidationLog.h"
#include "config_editor/model/XmlShape.h"
#include "platform/AtomicWrite.h"
#include "platform/UserFile.h"

#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>

namespace morvel_gui {

namespace {
std::string& LastXmlError()
{
    static std::string error;
    return error;
}

// Mini-XML accepts a document whose outermost element is never closed; the stream
// reader checks the whole text. Empty when the text is well-formed.
std::string WellFormedError(const QByteArray& bytes)
{
    // Decoded here, so the check follows Mini-XML's reading of the text as UTF-8.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return std::string();
    return reader.errorString().toStdString() + " on line " + std::to_string(reader.lineNumber()) + ".";
}

void OnXmlError(const char* message)
{
    const std::string text = message ? message : "";
    if (IsValidationLogOpen())
        WriteLogLine(6, text, std::string());
    LastXmlError() = text;
}

// A refused document leaves its reason in the validation log, even before a read opened it.
void LogRefusal(const std::string& text)
{
    if (IsValidationLogOpen()) {
        WriteLogLine(6, text, std::string());
        return;
    }
    if (OpenValidationLog()) {
        WriteLogLine(6, text, std::string());
        CloseValidationLog();
    }
}

// The whole file when it is a regular file within the size and shape limits; else false, with
// *refusal saying why when the file is refused for its size or shape.
bool ReadWithinLimits(const QString& path, QByteArray* bytes, std::string* refusal)
{
    const platform::UserFile::Status status = platform::ReadUserFile(path, MaxXmlFileBytes, bytes);
    if (status == platform::UserFile::Status::TooLarge) {
        *refusal = "The document is larger than " + std::to_string(MaxXmlFileBytes) + " bytes.";
        return false;
    }
    if (status != platform::UserFile::Status::Ok)
        return false;
    *refusal = XmlShapeError(*bytes);
    return refusal->empty();
}
// Without a top node, Mini-XML leaves what it made before a parse error, and top-level
// nodes after the first, without an owner. A holder of ours owns them all; the tree handed
// out is the one Mini-XML gives without a top: the first processing instruction holding
// everything after it, or else the first node.
XmlTree LoadOwned(FILE* file)
{
    const XmlTree holder(mxmlNewElement(MXML_NO_PARENT, "document"));
    if (!holder || !mxmlLoadFile(holder.get(), file, MXML_OPAQUE_CALLBACK))
        return XmlTree();
    mxml_node_t* top = mxmlGetFirstChild(holder.get());
    for (mxml_node_t* node = top; node; node = mxmlGetNextSibling(node)) {
        const char* name = mxmlGetType(node) == MXML_ELEMENT ? mxmlGetElement(node) : nullptr;
        if (name && name[0] == '?') {
            top = node;
            while (mxml_node_t* next = mxmlGetNextSibling(top)) {
                mxmlRemove(next);
                mxmlAdd(top, MXML_ADD_AFTER, MXML_ADD_TO_PARENT, next);
            }
            break;
        }
    }
    if (!top)
        return XmlTree();
    mxmlRemove(top);
    return XmlTree(top);
}
} // namespace

void RouteXmlErrors()
{
    mxmlSetErrorCallback(OnXmlError);
    mxmlSetWrapMargin(0);
}

XmlTree LoadXmlFile(const QString& path, std::string* error, bool* refused)
{
    RouteXmlErrors();
    LastXmlError().clear();
    if (refused)
        *refused = false;
    QByteArray bytes;
    std::string refusal;
    if (!ReadWithinLimits(path, &bytes, &refusal)) {
        if (refusal.empty()) {
            if (error)
                *error = "cannot open " + path.toStdString();
            return XmlTree();
        }
        LogRefusal(refusal);
        LastXmlError() = refusal;
        if (error)
            *error = refusal;
        if (refused)
            *refused = true;
        return XmlTree();
    }
    // Parsed from the bytes already read: the path is not opened a second time.
    FILE* file = ::fmemopen(bytes.data(), size_t(bytes.size()), "rb");
    if (!file) {
        if (error)
            *error = "cannot open " + path.toStdString();
        return XmlTree();
    }
    XmlTree tree = LoadOwned(file);
    std::fclose(file);
    if (!tree) {
        if (error)
            *error = LastXmlError().empty() ? std::string("not an XML document") : LastXmlError();
        return tree;
    }
    const std::string malformed = WellFormedError(bytes);
    if (!malformed.empty()) {
        OnXmlError(malformed.c_str());
        if (error)
            *error = malformed;
        tree.reset();
    }
    return tree;
}

std::string SaveXmlString(mxml_node_t* tree)
{
    RouteXmlErrors();
    if (!tree)
        return std::string();
    char* text = mxmlSaveAllocString(tree, MXML_NO_CALLBACK);
    if (!text)
        return std::string();
    std::string bytes(text);
    std::free(text);
    return bytes;
}

bool SaveXmlFile(mxml_node_t* tree, const QString& path, QString* problem)
{
    if (problem)
        problem->clear();
    if (!tree)
        return false;
    const std::string bytes = SaveXmlString(tree);
    // Nothing to write means Mini-XML failed; the old file stays.
    if (bytes.empty())
        return false;
    return platform::WriteFileAtomically(path, QByteArray(bytes.data(), static_cast<int>(bytes.size())),
                                         problem);
}

} // namespace morvel_gui
