#pragma once

#include <QString>

#include <string>

namespace morvel_gui {

// Whether a controller image fits the bootloader that answered, and where its download starts.
struct SlaveVersionCheck
{
    bool accepted = false;
    int firstFrame = 0;
    // The warning shown when the image is refused.
    QString title;
    QString text;
};

// version and target are the image's (target empty for a plain image); secondVersionFrame is
// the first frame of the image an upgrade file leads to.
SlaveVersionCheck CheckSlaveVersion(const std::string& version, const std::string& target, bool upgrade,
                                    int secondVersionFrame, const std::string& bootloader);

} // namespace morvel_gui
