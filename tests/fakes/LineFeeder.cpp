/*
 * Pump drains the port into an 8192-byte buffer, splits off complete lines, records each one and
 * hands it to the current state; PumpUntil repeats Pump between rounds of Qt events.
 */
#include "fakes/LineFeeder.h"

#include "state/TextHelpers.h"

#include <QTest>

namespace fakes {

LineFeeder::LineFeeder(QIODevice& port, boost::shared_ptr<morvel_gui::State>& holder)
    : port_(port), holder_(holder), buffer_(8192)
{
}

int LineFeeder::Pump()
{
    int handled = 0;
    for (;;) {
        const qint64 n = port_.read(buffer_.data() + count_, qint64(buffer_.size()) - count_);
        if (n <= 0)
            break;
        count_ += int(n);
        std::vector<std::string> complete;
        SplitLines(buffer_.data(), count_, complete);
        // Without the reset, a full buffer would ask the next read for zero bytes, which returns 0
        // and would stop every later Pump from reading.
        if (count_ == int(buffer_.size()))
            count_ = 0; // an endless line: drop it
        for (const std::string& line : complete) {
            lines.push_back(line);
            // A copy, so the state lives through HandleLine even when that call replaces the state
            // in holder_.
            const boost::shared_ptr<morvel_gui::State> state = holder_;
            if (state)
                state->HandleLine(line.c_str());
            ++handled;
        }
    }
    return handled;
}

bool LineFeeder::PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            Pump();
            return done();
        },
        timeoutMs);
}

} // namespace fakes
