/*
 * Keeps process-wide state shared by the nodes: the first-pin flag and the path separator. It also
 * holds two registries that map element paths to nodes, one for values and one for containers,
 * with lookups by path.
 */
#include "config_editor/model/PathRegistry.h"

#include "config_editor/model/ContentNode.h"

namespace morvel_gui {

// Starts true, so the first NimboPinNode read takes the X widgets.
bool FirstPinNodePending = true;

const std::string& PathSeparator()
{
    static const std::string separator("\\");
    return separator;
}

PathRegistry& ContentRegistry()
{
    // Function statics, created on first use and shared by every document until ClearRegistries
    // empties them.
    static PathRegistry registry;
    return registry;
}

PathRegistry& ContainerRegistry()
{
    static PathRegistry registry;
    return registry;
}

void ClearRegistries()
{
    ContentRegistry().clear();
    ContainerRegistry().clear();
}

void FileNode(PathRegistry& registry, const std::string& path, const NodePtr& node)
{
    // Hinting at upper_bound keeps nodes under one path in filing order, so FirstNode finds the
    // earliest.
    registry.emplace_hint(registry.upper_bound(path), path, node);
}

NodePtr FirstNode(const PathRegistry& registry, const std::string& path)
{
    const auto it = registry.lower_bound(path);
    if (it == registry.end() || it->first != path)
        return NodePtr();
    return it->second;
}

std::string GetValueByPath(const char* path)
{
    const boost::shared_ptr<ContentNode> node =
        boost::dynamic_pointer_cast<ContentNode>(FirstNode(ContentRegistry(), path ? path : ""));
    // A missing node, or one that is not a ContentNode, gives an empty string.
    return node ? node->Value() : std::string();
}

void SetValueByPath(const char* path, const char* value)
{
    const boost::shared_ptr<ContentNode> node =
        boost::dynamic_pointer_cast<ContentNode>(FirstNode(ContentRegistry(), path ? path : ""));
    if (node)
        node->SetValue(value ? value : "");
}

NodePtr GetNodeByPath(const char* path)
{
    return FirstNode(ContainerRegistry(), path ? path : "");
}

} // namespace morvel_gui
