#pragma once

#include <string>
#include <vector>

// What the simulated bridge says in return for one command or frame.
struct SimAnswer
{
    std::vector<std::string> lines; // each goes out with its CR
    bool oneWrite = false;          // all lines in a single write
    int delayMs = 0;                // wait this long before the first byte
    int stepMs = 0;                 // and this long between lines (not with oneWrite)
};
