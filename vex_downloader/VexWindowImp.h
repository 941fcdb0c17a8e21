#pragma once

#include <string>

namespace morvel_gui {

// What the reply states tell the downloader window.
class VexWindowImp
{
public:
    virtual ~VexWindowImp() = default;

    virtual void ShowFirmwareVersion(const std::string& text) = 0;
    virtual void OnEraseModeReply(const std::string& text) = 0;
    virtual void OnFlashContentLine(std::string row) = 0;
    virtual void OnDownloadReply(const std::string& text, bool send) = 0;
};

} // namespace morvel_gui
