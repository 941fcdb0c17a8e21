// The S-record loader of the bootloader downloader and the batches it sends.
#include "FuzzTarget.h"

#include "DownloadBatches.h"
#include "SlaveBootloaderImages.h"

NIMBO_FUZZ_TARGET(SRecord)
{
    const fuzz::InputFile file(data, size, ".S");
    morvel_gui::SlaveBootloaderImages image;
    if (!image.Load(file.path()))
        return 0;
    std::vector<std::string> lines;
    image.GetLines(lines);
    static_cast<void>(morvel_gui::IsImageText(lines));
    unsigned next = 0;
    std::vector<std::string> batch;
    while (morvel_gui::TakeBatch(lines, next, batch))
        batch.clear();
    return 0;
}
