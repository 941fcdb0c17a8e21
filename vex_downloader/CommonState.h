#pragma once

#include <boost/regex.hpp>

#include <string>

class QIODevice;

namespace morvel_gui {

class VexWindowImp;

// Base of the bootloader reply states: one pattern; the first matching line goes to
// OnFirst, later ones to OnUpdate once a state has left its first phase.
class CommonState
{
public:
    CommonState(VexWindowImp* window, QIODevice* device, const std::string& pattern);
    virtual ~CommonState();
    CommonState(const CommonState&) = delete;
    CommonState& operator=(const CommonState&) = delete;

    virtual void HandleLine(const char* line);
    virtual void OnUpdate();
    virtual void OnFirst();
    // Searches the line for the pattern; false for an empty or broken pattern.
    virtual bool Match(const char* line);

    const std::string& ReplyText() const { return text_; }
    bool IsFirst() const { return first_; }

protected:
    boost::cmatch what_;
    std::string text_;
    boost::regex pattern_;
    VexWindowImp* window_;
    QIODevice* device_;
    bool first_ = true;
};

} // namespace morvel_gui
