/*
 * Declares the concrete device behind the user, I2C and information panels. It fills in Device's
 * mode sequences and session handshake and adds one method per panel action. Each action sends
 * fixed commands and, for most, installs the state that reads the answer.
 */
#pragma once

#include "device/Device.h"

namespace morvel_gui {

// The command set of the user, I2C and information panels.
class CoreDevice : public Device
{
    Q_OBJECT
public:
    CoreDevice(WindowImp* view, StateHolder* holder);

    void UserModeSequence() override;
    void I2cModeSequence() override;
    void CloseSession() override;
    // direct selects the short open handshake, which has no leading "V".
    void OpenSession(bool direct) override;

    void EnterUserMode();
    void EnterI2cMode();
    void EnterSlaveBootloader();
    void LeaveSlaveBootloader();
    void ReadSlaveBootloaderInfo();
    void QueryInformation();
    void ReadOffset();
    void UserResetPulse();
    void UserCheckMasterVersion();
    void UserCheckSlaveVersion();
    void UserReadCrcChecksum();
    void UserReadProjectInformation();
    void UserReadEepromStructVersion();
    void ReadControlRegister();
    void UserReadEeprom();
    void UserReadButtons();
    void UserCheckSlaveCrc();
    // These methods append text to their command letter; a null text sends the letter alone.
    void UserSetRegister(const char* text);
    void UserClearRegister(const char* text);
    void UserSetIntMode(const char* text);
    void UserSetPowerMode(const char* text);
    void UserSetIntWidth(const char* text);
    void UserSetSleepFrequency(const char* text);
    void UserSetSleepDelay(const char* text);
    void I2cWriteSlave(const char* text);
    void I2cReadSlave(const char* text);
    void I2cSetTimeOut(const char* text);

    // Raw-data flags (install nothing).
    void SetRawdataMode(int mode);
    void ChangeRawdataFlags(int type, int mode);
    void ChangeNormalAttb(int attribute);

    // Touch views.
    void ShowNormal();
    void ShowNormalFlag();
    void ShowPictureView();
    void EnterPenMode();

private:
    // Sends the texts in order, each with SendCommand's pause.
    void SendAll(std::initializer_list<const char*> texts);
    // Sends the letter followed by the caller's text as one command.
    void SendWithText(const char* letter, const char* text);

public:
    // Raw-data and raster views.
    void ShowDebug();
    // Sends "b" without a view change and installs its own button raw-data state.
    void UserReadButtonRawData();
    void ShowRaster();
    void ShowRasterLiftY();
};

} // namespace morvel_gui
