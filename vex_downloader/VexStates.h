#pragma once

#include "CommonState.h"

namespace morvel_gui {

// "VEX firmware version: Morvel...": the first reply shows the version.
class VexVersionState : public CommonState
{
public:
    VexVersionState(VexWindowImp* window, QIODevice* device);
    void OnFirst() override;
};

// The first erase-mode reply goes to the window.
class VexEraseState : public CommonState
{
public:
    VexEraseState(VexWindowImp* window, QIODevice* device);
    void OnFirst() override;
};

// The FLASH listing: its header and every row, each cut to what the pattern matched.
class VexFlashState : public CommonState
{
public:
    VexFlashState(VexWindowImp* window, QIODevice* device);
    void OnFirst() override;
};

// Download replies: dropped until "power on"; afterwards each goes to the window, asking
// for the next batch after "Erasing device OK!" and after progress dots.
class VexDownloadState : public CommonState
{
public:
    VexDownloadState(VexWindowImp* window, QIODevice* device);
    void OnFirst() override;
    void OnUpdate() override;
};

} // namespace morvel_gui
