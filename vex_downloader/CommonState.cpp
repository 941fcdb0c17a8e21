/*
 * Base reply state: the pattern given at construction is searched in each line, and a match stores
 * the whole matched text. The first match goes to OnFirst, later ones to OnUpdate. first_ changes
 * only through the base OnFirst, so an override that does not call it keeps getting OnFirst.
 */
#include "CommonState.h"

namespace morvel_gui {

CommonState::CommonState(VexWindowImp* window, QIODevice* device, const std::string& pattern)
    : window_(window), device_(device)
{
    // An empty pattern leaves pattern_ empty, so Match is always false. With no_except, a bad
    // pattern sets a nonzero status instead of throwing.
    if (!pattern.empty())
        pattern_.assign(pattern, boost::regex::perl | boost::regex::no_except);
}

CommonState::~CommonState() = default;

void CommonState::HandleLine(const char* line)
{
    if (!Match(line))
        return;
    // str(0) is the full match, not a capture group.
    text_ = what_.str(0);
    if (first_)
        OnFirst();
    else
        OnUpdate();
}

void CommonState::OnUpdate() {}

void CommonState::OnFirst()
{
    first_ = false;
}

bool CommonState::Match(const char* line)
{
    if (pattern_.empty() || pattern_.status() != 0)
        return false;
    return boost::regex_search(line, what_, pattern_);
}

} // namespace morvel_gui
