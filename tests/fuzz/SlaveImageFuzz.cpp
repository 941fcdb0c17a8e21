// The controller image reader (.mrv) and both frame builders.
#include "FuzzTarget.h"

#include "images/SlaveImages.h"

NIMBO_FUZZ_TARGET(SlaveImage)
{
    const fuzz::InputFile file(data, size, ".mrv");
    morvel_gui::SlaveImages image;
    if (!image.Load(file.path()))
        return 0;
    std::vector<std::string> frames;
    image.BuildFrames(frames);
    morvel_gui::SlaveImages fast;
    fast.Load(file.path());
    fast.BuildFramesFast(frames);
    return 0;
}
