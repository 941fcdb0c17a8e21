#include "state/State.h"

#include "state/RecordHeader.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

#include <exception>

namespace morvel_gui {

State::State(WindowImp* window, const char* pattern) : window(window)
{
    try {
        this->pattern.assign(pattern);
    } catch (const std::exception&) {
        // Left empty: Match answers false.
    }
}

State::~State() = default;

void State::HandleLine(const char* line)
{
    // The view can install a new state while this one runs (the window answers at once):
    // keep this one alive until the handler returns.
    const boost::shared_ptr<State> keep = weak_from_this().lock();
    try {
        if (!Match(line))
            return;
        text = match[0].str();
        if (first)
            OnFirst();
        else
            OnUpdate();
    } catch (const std::exception&) {
        // A number out of range or a pattern too complex to run: the line is dropped.
    }
}

void State::OnUpdate() {}

void State::OnFirst()
{
    first = false;
    window->ShowScene();
    window->StopRecord();
    window->ClearDisplay();
}

void State::SpareOperation() {}

std::string State::Describe()
{
    return record_header::Build(ClassName(), window->settings);
}

bool State::Match(const char* line)
{
    if (pattern.empty() || pattern.status() != 0 || !line)
        return false;
    return boost::regex_search(line, match, pattern);
}

bool State::ParseInts(std::vector<int>& out, const boost::regex& numberPattern)
{
    const size_t before = out.size();
    if (ParseIntegers(text, out, numberPattern))
        return true;
    out.resize(before);
    return false;
}

} // namespace morvel_gui
