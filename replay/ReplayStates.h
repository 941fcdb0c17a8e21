#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace morvel_gui {
class State;
class WindowImp;
} // namespace morvel_gui

namespace replay {

// A state whose records the viewer plays: the class name its header line carries, whether
// stepping backward makes sense for it, and how the viewer builds it.
struct ReplayState
{
    const char* className;
    bool stepBackward;
    boost::shared_ptr<morvel_gui::State> (*make)(morvel_gui::WindowImp* window);
};

// The first known state whose class name occurs in line; null when none does.
const ReplayState* StateNamedIn(const std::string& line);

// The state the viewer starts with.
const ReplayState& StartState();

} // namespace replay
