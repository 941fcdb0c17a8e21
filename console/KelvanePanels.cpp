// The user and I2C command panels: the two function tables and the command slots behind
// every button of the two pages.
#include "console/Kelvane.h"

#include "device/TuneInitDevice.h"
#include "state/TextHelpers.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QPushButton>
#include <QTableWidget>

#include <iostream>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// One table row: the button caption and a no-argument Kelvane slot that its click calls.
struct CommandRow
{
    const char* text;
    void (Kelvane::*slot)();
};

// The array order is the row order in the user table, top to bottom; captions go through tr.
const CommandRow kUserRows[] = {
    {"Read EEPRom", &Kelvane::UserReadEeprom},
    {"Read Buttons", &Kelvane::UserReadButtons},
    {"Read Button Raw Data", &Kelvane::UserReadButtonRawData},
    {"Check Master Version", &Kelvane::UserCheckMasterVersion},
    {"Check Slave Customer Version", &Kelvane::UserCheckSlaveVersion},
    {"Check Slave FW CRC / FW Version", &Kelvane::UserCheckSlaveCrc},
    {"Read EEPRom Structure Version From App.", &Kelvane::UserReadEepromStructVersion},
    {"Read Project Information", &Kelvane::UserReadProjectInformation},
    {"Read CRC Checksum Result", &Kelvane::UserReadCrcChecksum},
    {"Reset Pulse", &Kelvane::UserResetPulse},
};

const CommandRow kI2cRows[] = {
    {"Reset Polarity", &Kelvane::I2cResetPulse},
    {"Read Bootloader Info", &Kelvane::ReadSlaveBootloaderInfo},
    {"Send Reset", &Kelvane::I2cSendReset},
};

// Formats a value with IntToHexString at width 2; the I2C operands join two such texts.
std::string Hex2(int value)
{
    return IntToHexString(value, 2);
}

// The combo texts are sent as they stand: the items are the bridge's own operands.
std::string Operand(const QComboBox* high, const QComboBox* low = nullptr)
{
    // The high combo's text comes first, then the low one's; for example, "0A" and "3F" give
    // "0A3F".
    QString text = high->currentText();
    if (low)
        text += low->currentText();
    return text.toLocal8Bit().toStdString();
}
} // namespace

// N is deduced from the array, so the table always gets exactly one row per entry. Each row holds
// a button in column 0 whose click calls that row's member slot. setCellWidget hands the button to
// the table.
template <size_t N>
static void FillCommandTable(Kelvane* window, QTableWidget* table, const CommandRow (&rows)[N])
{
    table->setRowCount(static_cast<int>(N));
    for (size_t row = 0; row < N; ++row) {
        auto* button = new QPushButton(Kelvane::tr(rows[row].text), window);
        QObject::connect(button, &QPushButton::clicked, window, rows[row].slot);
        table->setCellWidget(static_cast<int>(row), 0, button);
    }
    table->resizeRowsToContents();
}

void Kelvane::BuildUserCommandPanel()
{
    FillCommandTable(this, ui.tableUserFunctions, kUserRows);
    // qOverload picks the int form of currentIndexChanged; the index also changes when items are
    // set in code, which fires these slots too.
    connect(ui.comboFlags, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Kelvane::changeRawdataFlags);
    connect(ui.comboNormal, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Kelvane::changeNormalAttb);

    connect(ui.buttonReadRegister, &QPushButton::clicked, this, &Kelvane::ReadControlRegister);
    connect(ui.buttonSetRegister, &QPushButton::clicked, this, &Kelvane::UserSetRegister);
    connect(ui.buttonClearRegister, &QPushButton::clicked, this, &Kelvane::UserClearRegister);
    connect(ui.buttonSetIntMode, &QPushButton::clicked, this, &Kelvane::UserSetIntMode);
    connect(ui.buttonSetPowerMode, &QPushButton::clicked, this, &Kelvane::UserSetPowerMode);
    connect(ui.buttonIntWidthSet, &QPushButton::clicked, this, &Kelvane::UserSetIntWidth);
    connect(ui.buttonSleepFrequency, &QPushButton::clicked, this, &Kelvane::UserSetSleepFrequency);
    connect(ui.buttonSleepDelay, &QPushButton::clicked, this, &Kelvane::UserSetSleepDelay);
}

void Kelvane::BuildI2cCommandPanel()
{
    FillCommandTable(this, ui.tableI2cFunctions, kI2cRows);
    connect(ui.buttonWriteSlave, &QPushButton::clicked, this, &Kelvane::I2cWriteSlave);
    connect(ui.buttonReadSlave, &QPushButton::clicked, this, &Kelvane::I2cReadSlave);
    connect(ui.buttonSetTime, &QPushButton::clicked, this, &Kelvane::I2cSetTimeOut);
}

// Hides the options of the raw-data and normal views, since a plain command uses neither.
void Kelvane::BeginPlainCommand(const char* message)
{
    ui.comboNormal->hide();
    ui.comboFlags->hide();
    LOG4CPLUS_INFO(Log(), message);
}

void Kelvane::UserReadEeprom()
{
    BeginPlainCommand("Read eeprom");
    device->UserReadEeprom();
}

void Kelvane::UserReadButtons()
{
    BeginPlainCommand("Read buttons");
    device->UserReadButtons();
}

void Kelvane::UserCheckMasterVersion()
{
    BeginPlainCommand("Read master version");
    device->UserCheckMasterVersion();
}

void Kelvane::UserCheckSlaveVersion()
{
    BeginPlainCommand("Read slave version");
    device->UserCheckSlaveVersion();
}

void Kelvane::UserCheckSlaveCrc()
{
    BeginPlainCommand("Slave CRC check");
    device->UserCheckSlaveCrc();
}

void Kelvane::UserReadEepromStructVersion()
{
    BeginPlainCommand("Read eeprom structure version");
    device->UserReadEepromStructVersion();
}

void Kelvane::UserReadProjectInformation()
{
    BeginPlainCommand("Read Project Information");
    device->UserReadProjectInformation();
}

void Kelvane::UserReadCrcChecksum()
{
    BeginPlainCommand("Read CRC checksum result");
    device->UserReadCrcChecksum();
}

void Kelvane::UserResetPulse()
{
    BeginPlainCommand("Reset Pulse In User Mode");
    device->UserResetPulse();
}

void Kelvane::EnterPenMode()
{
    BeginPlainCommand("Pen draw mode");
    device->EnterPenMode();
}

void Kelvane::normalFlag()
{
    BeginPlainCommand("Normal display");
    device->ShowNormalFlag();
}

void Kelvane::ReadControlRegister()
{
    // Unlike the plain commands, this leaves both view options as they are and logs nothing.
    device->ReadControlRegister();
}

void Kelvane::UserSetRegister()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Set RAW_CTRL register"));
    // The spin value is sent as uppercase hex without leading zeros, so 26 becomes "1A". The c_str
    // pointer belongs to a temporary string and is valid only until the call returns.
    device->UserSetRegister(QString::number(ui.spinRegister->value(), 16).toUpper().toStdString().c_str());
}

void Kelvane::UserClearRegister()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Clear RAW_CTRL register"));
    device->UserClearRegister(QString::number(ui.spinRegister->value(), 16).toUpper().toStdString().c_str());
}

void Kelvane::UserSetIntMode()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Set INT. mode"));
    // Operand returns a temporary, so the pointer is valid only during the call.
    device->UserSetIntMode(Operand(ui.comboIntMode).c_str());
}

void Kelvane::UserSetPowerMode()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Set power mode"));
    device->UserSetPowerMode(Operand(ui.comboPowerMode).c_str());
}

void Kelvane::UserSetIntWidth()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Set INT. width"));
    device->UserSetIntWidth(Operand(ui.comboIntWidthHigh, ui.comboIntWidthLow).c_str());
}

void Kelvane::UserSetSleepFrequency()
{
    // Sent without a log line or hiding the view options; the same holds for the sleep delay
    // below.
    device->UserSetSleepFrequency(Operand(ui.comboSleepFrequencyHigh, ui.comboSleepFrequencyLow).c_str());
}

void Kelvane::UserSetSleepDelay()
{
    device->UserSetSleepDelay(Operand(ui.comboSleepDelayHigh, ui.comboSleepDelayLow).c_str());
}

void Kelvane::I2cWriteSlave()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Write to slave"));
    // The address text comes first, then the value text.
    const std::string operand =
        Hex2(ui.spinWriteSlaveAddress->value()) + Hex2(ui.spinWriteSlaveValue->value());
    device->I2cWriteSlave(operand.c_str());
}

void Kelvane::I2cReadSlave()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Read from slave"));
    const std::string operand =
        Hex2(ui.spinReadSlaveAddress->value()) + Hex2(ui.spinReadSlaveLength->value());
    // The operand is also printed to standard output.
    std::cout << operand << std::endl;
    device->I2cReadSlave(operand.c_str());
}

void Kelvane::I2cSetTimeOut()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Time out setting"));
    device->I2cSetTimeOut(Hex2(ui.spinTimeOutSetting->value()).c_str());
}

void Kelvane::I2cResetPulse()
{
    // A single-letter raw command; Send Reset below works the same way with "k".
    device->SendCommand("p");
}

void Kelvane::ReadSlaveBootloaderInfo()
{
    device->ReadSlaveBootloaderInfo();
}

void Kelvane::I2cSendReset()
{
    device->SendCommand("k");
}

// The check-box slots: 2 is Qt::Checked, 0 Qt::Unchecked; a partly checked box sends nothing.
void Kelvane::CheckStateCommand(int state, const char* checked, const char* unchecked,
                                const char* checkedMessage, const char* uncheckedMessage)
{
    if (state != Qt::Checked && state != Qt::Unchecked)
        return;
    const bool on = state == Qt::Checked;
    const char* message = on ? checkedMessage : uncheckedMessage;
    // A null message, as passed by the algorithm and sensitivity slots, skips the log line but
    // still sends the command. For example, UserCoordinates(2) logs "With driftcompensation" and
    // sends "y", while UserCoordinates(0) sends "Y".
    if (message)
        LOG4CPLUS_INFO(Log(), message);
    device->SendCommand(on ? checked : unchecked);
}

void Kelvane::UserAlgorithm(int state)
{
    // Logs nothing in either state.
    CheckStateCommand(state, "g", "G", nullptr, nullptr);
}

void Kelvane::UserSensitivity(int state)
{
    CheckStateCommand(state, "j", "J", nullptr, nullptr);
}

void Kelvane::UserCoordinates(int state)
{
    CheckStateCommand(state, "y", "Y", "With driftcompensation", "Without driftcompensation");
}

void Kelvane::UserSynchronize(int state)
{
    CheckStateCommand(state, "H", "L", "Enable ATTB synchronize", "Disable ATTB synchronize");
}

void Kelvane::UserHighLow(int state)
{
    CheckStateCommand(state, "h", "l", "Set synchronize ATTB high", "Set synchronize ATTB low");
}
