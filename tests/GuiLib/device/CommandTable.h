#pragma once

// The device command table fixture: a device on a pseudo-terminal whose pauses cost no
// time, and the same commands against the simulated bridge. Each command family adds its
// own rows in its own test file.
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "sim/PtyPair.h"
#include "state/CloseState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace device_test {

using fakes::RecordingWindowImp;
using morvel_gui::CloseState;
using morvel_gui::StateHolder;
using morvel_gui::TuneInitDevice;
using Events = std::vector<std::string>;

inline std::string W(const std::string& bytes)
{
    return "w:" + bytes;
}
inline std::string P(int ms)
{
    return "p:" + std::to_string(ms);
}
// The blank scene, shown while the old state is still installed.
inline const char kBlank[] = "ShowScene";

// A device on a pseudo-terminal whose pauses cost no time. One event list records, in
// order, the bytes that reached the line, each requested pause and each view call.
class DeviceOnPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        device.SetPauseHook([this](int ms) {
            Drain();
            events.push_back(P(ms));
        });
        win.onCall = [this](const std::string& call) {
            Drain();
            if (call == kBlank && holder.get() != initial)
                events.push_back("ShowScene after the state was replaced");
            else
                events.push_back(call);
        };
        device.setPortName(QString::fromStdString(pty.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings("460800");
    }

    // What the device wrote since the last look.
    void Drain()
    {
        std::string bytes = pty.Read(50);
        for (std::string more; !(more = pty.Read(2)).empty();)
            bytes += more;
        if (!bytes.empty())
            events.push_back(W(bytes));
    }

    PtyPair pty;
    RecordingWindowImp win;
    StateHolder holder{new CloseState(&win)};
    morvel_gui::State* const initial = holder.get();
    TuneInitDevice device{&win, &holder};
    Events events;
};

struct CommandCase
{
    const char* name;
    std::function<void(TuneInitDevice&)> run;
    Events events;
    const char* installs; // class name of the new state, or nullptr when the old one stays
};

class Commands : public DeviceOnPty, public ::testing::WithParamInterface<CommandCase>
{
};

// One command with its 50 ms, as most rows send.
inline Events Sent(std::initializer_list<const char*> commands, Events tail = {})
{
    Events out;
    for (const char* c : commands) {
        out.push_back(W(c));
        out.push_back(P(50));
    }
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

#define RUN(call) [](TuneInitDevice& d) { d.call; }

inline std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info)
{
    return info.param.name;
}

// The same table against the simulated bridge with the real pauses: the bridge receives
// every command on its own, in order, and the state is installed after the last one.
class CommandsOnBridge : public ::testing::TestWithParam<CommandCase>
{
protected:
    BridgeSim sim;
    RecordingWindowImp win;
    StateHolder holder{new CloseState(&win)};
    morvel_gui::State* const initial = holder.get();
    TuneInitDevice device{&win, &holder};
};

} // namespace device_test
