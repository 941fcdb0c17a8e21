#include "Dialog/SlaveVersionCheck.h"

namespace morvel_gui {

namespace {

// The chips this program knows; any two of them can take each other's images.
bool Listed(const std::string& version)
{
    return version == "48" || version == "49";
}

SlaveVersionCheck Refused(const char* title, const char* text)
{
    SlaveVersionCheck check;
    check.title = QString::fromLatin1(title);
    check.text = QString::fromLatin1(text);
    return check;
}

SlaveVersionCheck Accepted(int firstFrame)
{
    SlaveVersionCheck check;
    check.accepted = true;
    check.firstFrame = firstFrame;
    return check;
}

} // namespace

SlaveVersionCheck CheckSlaveVersion(const std::string& version, const std::string& target, bool upgrade,
                                    int secondVersionFrame, const std::string& bootloader)
{
    if (version == bootloader)
        return Accepted(0);
    if (upgrade) {
        if (target != bootloader && !(Listed(target) && Listed(bootloader)))
            return Refused("Check version fail", "Please select the correct version");
        // The bootloader can take the upgrade's target: only the image it leads to is sent.
        if (secondVersionFrame == 0)
            return Refused("ignore", "This kind of bootloader upgrade is not possible. Please use correct "
                                     "upgrader/downgrader file.");
        return Accepted(secondVersionFrame);
    }
    if (Listed(version) && Listed(bootloader))
        return Accepted(0);
    return Refused("Check fail",
                   "The version of the MRV file is not compatible to the version of the bootloader.");
}

} // namespace morvel_gui
