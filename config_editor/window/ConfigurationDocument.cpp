#include "config_editor/window/EditorDocument.h"

std::unique_ptr<EditorDocument> MakeConfigurationDocument()
{
    // No schema is linked in yet: every document is refused.
    return nullptr;
}
