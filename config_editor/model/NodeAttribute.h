#pragma once

#include "config_editor/model/NimboNode.h"

namespace morvel_gui {

// One schema entry of a container: how often the element must appear and the node cloned for it.
struct NodeAttribute
{
    NodeAttribute(int severity, int expected, int found, const NodePtr& prototype)
        : severity(severity), expected(expected), found(found), prototype(prototype)
    {
    }
    virtual ~NodeAttribute() = default;
    NodeAttribute(const NodeAttribute&) = default;
    NodeAttribute& operator=(const NodeAttribute&) = default;

    int severity; // log kind of a failed count check; 0: not counted
    int expected; // 0: at least one; n > 0: exactly n
    int found;    // elements of this name read so far
    NodePtr prototype;
};

} // namespace morvel_gui
