#pragma once

#include "serial/Win_SerialPort.h"
#include "state/State.h"

#include <boost/shared_ptr.hpp>

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace morvel_gui {

class WindowImp;

using StateHolder = boost::shared_ptr<State>;
using MasterPages = std::vector<std::vector<unsigned char>>;

// The bridge's serial device: sends commands with their fixed pauses (the protocol's only
// flow control besides XON/XOFF) and installs the state that parses the answer.
class Device : public Win_SerialPort
{
    Q_OBJECT
public:
    // view and holder are not owned; holder is the window's current-state holder.
    Device(WindowImp* view, StateHolder* holder);
    ~Device() override;

    // Writes the text (no terminator), then pauses 50 ms.
    void SendCommand(const char* text);
    void SendCommand(const std::string& text) { SendCommand(text.c_str()); }
    // Clears the display, sets the view mode, then SendCommand.
    void SendViewCommand(const char* text, int viewMode);
    // Writes the text without a pause.
    qint64 SendCommandNoWait(const char* text);
    void Pause(int milliseconds);
    void SendNormalMode();
    void SendV();

    // Opens the port with the bridge's line settings and sends the open handshake.
    bool OpenLink(const QString& portName, const QString& rateText, bool direct);
    void ApplyLineSettings(const QString& rateText);
    void CloseLink();

    virtual void UserModeSequence() = 0;
    virtual void I2cModeSequence() = 0;
    virtual void CloseSession() = 0;
    virtual void OpenSession(bool direct);

    // Bridge image download: resets the page index, computes the image CRC and sends the
    // first frame. Refuses (false, nothing sent) an image the bridge cannot take.
    bool StartMasterImage(const MasterPages& pages);
    // Sends the next frame (kind 0 or 1), the kind-3 frame or a frame of zeros; pauses 20 ms.
    bool SendMasterFrame(const MasterPages& pages, int kind);

    // Every pause goes through this hook; by default it sleeps the calling thread.
    void SetPauseHook(std::function<void(int ms)> hook);
    const std::function<void(int ms)>& PauseHook() const { return pause_; }

    int pageIndex = 0;
    unsigned short imageCrc = 0;

protected:
    // Makes a blank scene current, then lets the new state replace the old one.
    void Install(State* state);
    template <typename T> void Install() { Install(new T(view_)); }

    WindowImp* view_;
    StateHolder* holder_;

private:
    std::function<void(int)> pause_;
};

} // namespace morvel_gui
