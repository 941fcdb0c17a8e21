#pragma once

#include "images/DeviceImages.h"

#include <string>
#include <vector>

namespace morvel_gui {

// A controller image (.mrv): a version header and page lines, each page sent as one frame text
// ("w" + the page + 'l' or 's'); a delay line gives an empty frame.
class SlaveImages : public DeviceImages
{
public:
    SlaveImages();

    // A line of white space alone ends the image.
    bool IsImageEnd(const char* line) override;

    // Append the frames of the loaded lines to `frames` and read the version fields. False when a
    // "$" line is not a page line (wrong length or characters): such a file must not be sent.
    // BuildFramesFast builds the same frames; the dialogs pick it for the faster line rate.
    bool BuildFrames(std::vector<std::string>& frames);
    bool BuildFramesFast(std::vector<std::string>& frames);

    std::string Version() const { return version; }
    std::string TargetVersion() const { return targetVersion; }
    // The 1-based line of the first malformed page line; 0 when there is none.
    int MalformedLine() const { return malformedLine; }

    // True when the header reads "! VERSION xx_to_yy".
    bool IsUpgradeImage = false;
    // Index of the first frame of the second image of a merged file; 0 for a single image.
    int SecondVersionFrame = 0;

private:
    std::string version;
    std::string targetVersion;
    int malformedLine = 0;
};

} // namespace morvel_gui
