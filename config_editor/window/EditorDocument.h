#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mxml.h>

namespace Ui {
class NimboConfigClass;
}

// The document behind the editor's pages: read from a loaded XML tree into the form,
// collected back from it and saved.
class EditorDocument
{
public:
    virtual ~EditorDocument() = default;

    // top: the tree's top node (the XML declaration). False when the document is refused.
    virtual bool Read(mxml_node_t* top, Ui::NimboConfigClass* form) = 0;
    virtual void Collect(Ui::NimboConfigClass* form) = 0;
    // Writes the document; false (the old file kept) when it cannot be written, *problem then
    // saying why where it is known (empty else).
    virtual bool Save(const QString& path, QString* problem) = 0;
};

using DocumentFactory = std::function<std::unique_ptr<EditorDocument>()>;

// The document the editor builds for every load.
std::unique_ptr<EditorDocument> MakeConfigurationDocument();
