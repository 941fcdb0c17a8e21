#pragma once

#include "config_editor/model/NimboNode.h"

#include <map>
#include <string>

namespace morvel_gui {

// Element path -> nodes filed under it, in filing order.
using PathRegistry = std::multimap<std::string, NodePtr>;

// "\": joins the element names of a path.
const std::string& PathSeparator();

// Content nodes and every other node filed by a container.
PathRegistry& ContentRegistry();
PathRegistry& ContainerRegistry();
// Empties both registries; the editor calls it before every read.
void ClearRegistries();

// Appends (path, node); nodes filed earlier under the same path stay first.
void FileNode(PathRegistry& registry, const std::string& path, const NodePtr& node);
// The first node filed under exactly this path; empty when there is none.
NodePtr FirstNode(const PathRegistry& registry, const std::string& path);

std::string GetValueByPath(const char* path);
void SetValueByPath(const char* path, const char* value);
NodePtr GetNodeByPath(const char* path);

// Set before each read; cleared by the first pin block read.
extern bool FirstPinNodePending;

} // namespace morvel_gui
