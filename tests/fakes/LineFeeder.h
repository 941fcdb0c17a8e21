#pragma once

#include "state/State.h"

#include <QIODevice>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace fakes {

// The console's read loop in small: reads the port, splits complete lines at CR and hands
// each to the state current at that moment, holding its own reference during the call.
class LineFeeder
{
public:
    LineFeeder(QIODevice& port, boost::shared_ptr<morvel_gui::State>& holder);

    // Handles what has arrived; returns the number of complete lines.
    int Pump();
    // Pumps (processing events) until done() holds or timeoutMs passed; returns done().
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 30000);

    // Every complete line handed over so far.
    std::vector<std::string> lines;

private:
    QIODevice& port_;
    boost::shared_ptr<morvel_gui::State>& holder_;
    std::vector<char> buffer_;
    int count_ = 0;
};

} // namespace fakes
