#pragma once

#include "state/State.h"

#include <map>
#include <string>

namespace morvel_gui {

// Single answers of the bridge and the controller, shown in the log or passed to the window.

class CoreMasterVersion : public State
{
public:
    explicit CoreMasterVersion(WindowImp* window);
    const char* ClassName() const override { return "CoreMasterVersion"; }
    void OnFirst() override;
};

class CoreSlaveVersion : public State
{
public:
    explicit CoreSlaveVersion(WindowImp* window);
    const char* ClassName() const override { return "CoreSlaveVersion"; }
    void OnFirst() override;
};

class CoreSlaveCrc : public State
{
public:
    explicit CoreSlaveCrc(WindowImp* window);
    const char* ClassName() const override { return "CoreSlaveCrc"; }
    void OnFirst() override;

    // CRC text as captured ("AB CD ") to the firmware release it belongs to.
    std::map<std::string, std::string> releaseNames;
};

class CoreControlRegister : public State
{
public:
    explicit CoreControlRegister(WindowImp* window);
    const char* ClassName() const override { return "CoreControlRegister"; }
    void OnFirst() override;
};

class CoreReadSlave : public State
{
public:
    explicit CoreReadSlave(WindowImp* window);
    const char* ClassName() const override { return "CoreReadSlave"; }
    void OnFirst() override;
};

// The first EEPROM line replaces the log, every later one is appended.
class EepromState : public State
{
public:
    explicit EepromState(WindowImp* window);
    const char* ClassName() const override { return "EepromState"; }
    void OnFirst() override;
    void OnUpdate() override;
};

// The first button answer only clears the view; every later one is shown.
class ButtonState : public State
{
public:
    explicit ButtonState(WindowImp* window);
    const char* ClassName() const override { return "ButtonState"; }
    void OnUpdate() override;
};

} // namespace morvel_gui
