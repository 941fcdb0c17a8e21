#pragma once

#include "config_editor/model/MultipleNode.h"

#include <utility>
#include <vector>

namespace morvel_gui {

class PatternNode;

// A sensing or lift method (method_0, method_1, small, large): step, length and its patterns.
// method_0's patterns are free texts in a table; the others carry coefficients edited in line edits.
class MethodNode : public MultipleNode
{
public:
    using Coefficients = std::vector<std::pair<std::string, boost::shared_ptr<PatternNode>>>;

    MethodNode(int patternCount, bool freePatterns);
    MethodNode(const MethodNode&) = default;

    NodePtr Clone() override;
    void Collect(Form* form) override;
    void Show(Form* form) override;

    const Coefficients& CoefficientList() const { return coefficients_; }

private:
    void ShowFreePatterns(Form* form);
    void CollectFreePatterns(Form* form);

    Coefficients coefficients_;
    bool freePatterns_;
};

// sense or lift: a required first method and an optional second one.
class LocalPatternNode : public MultipleNode
{
public:
    LocalPatternNode(const char* firstName, const char* secondName, int firstCount, int secondCount);
    LocalPatternNode(const LocalPatternNode&) = default;

    NodePtr Clone() override;
};

} // namespace morvel_gui
