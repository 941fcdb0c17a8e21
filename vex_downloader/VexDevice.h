#pragma once

#include "serial/Win_SerialPort.h"

#include <QString>

namespace morvel_gui {

// The serial link to the controller's bootloader: 115200 baud, 8 data bits, no parity,
// two stop bits, no XON/XOFF, the hardware handshake as the driver has it, and its
// one-letter commands.
class VexDevice : public Win_SerialPort
{
public:
    VexDevice();
    ~VexDevice() override;

    // Opens and configures the port; false when it cannot be opened.
    bool OpenPort(const QString& name);
    // Writes the text as it stands, without terminator or pause: the byte count, or -1.
    qint64 Write(const char* text);

    void SendVersionCommand();
    void SendEraseModeCommand();
    void SendReadFlashCommand();

private:
    void SendCommand(const char* letter);
};

} // namespace morvel_gui
