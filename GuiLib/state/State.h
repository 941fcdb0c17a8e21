#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/regex.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

namespace morvel_gui {

class WindowImp;

// A response state: recognises the report lines meant for it with one pattern, keeps what
// it parsed in public members and reaches the screen only through its WindowImp.
class State : public boost::enable_shared_from_this<State>
{
public:
    State(WindowImp* window, const char* pattern);
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State();

    // The one entry for received lines. Never throws: a line that cannot be handled is dropped.
    virtual void HandleLine(const char* line);
    virtual void OnUpdate();
    // Leaves the first phase: blank scene, recording stopped, log and view cleared.
    virtual void OnFirst();
    virtual void SpareOperation();
    // The record-file header of this state.
    virtual std::string Describe();
    // Searches the line (not a full match); fills match.
    virtual bool Match(const char* line);
    // Class name without namespace, fixed text for the record header.
    virtual const char* ClassName() const = 0;

    // Appends every number of text found by numberPattern. A number that does not fit 32
    // bits makes it append nothing and return false.
    bool ParseInts(std::vector<int>& out, const boost::regex& numberPattern);

    boost::cmatch match;
    std::string text;
    boost::regex pattern;
    WindowImp* window;
    bool first = true;
};

} // namespace morvel_gui
