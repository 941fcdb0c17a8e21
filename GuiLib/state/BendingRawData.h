#pragma once

#include "state/State.h"

#include <string>
#include <vector>

namespace morvel_gui {

// The bending view: X, Y, U and V lines; a set is complete when all four lists have their
// expected sizes at once. Every set starts afresh after it was drawn.
class BendingRawData : public State
{
public:
    explicit BendingRawData(WindowImp* window);
    const char* ClassName() const override { return "BendingRawData"; }
    void OnFirst() override;
    void OnUpdate() override;
    bool CollectLine();
    void ResetLists();

    std::vector<int> xValues;
    std::vector<int> yValues;
    std::vector<int> uValues;
    std::vector<int> vValues;
    std::string xLine;
    std::string yLine;
    std::string uLine;
    std::string vLine;
    boost::regex intPattern;
    int xExpected = 0;
    int yExpected = 0;
};

} // namespace morvel_gui
