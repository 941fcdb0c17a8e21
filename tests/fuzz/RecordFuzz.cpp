// A record file as the replay viewer reads it: the header picks the state and carries the
// geometry, then every recorded line goes to that state.
#include "FuzzTarget.h"

#include "LogHeader.h"
#include "RecordLines.h"
#include "ReplayStates.h"
#include "fakes/RecordingWindowImp.h"
#include "state/State.h"

NIMBO_FUZZ_TARGET(Record)
{
    // Read as the viewer reads it: counted, then the header, then every line from the first.
    const fuzz::InputFile input(data, size, ".log");
    platform::UserFile in;
    if (replay::OpenRecord(in, QString::fromLocal8Bit(input.path())) != platform::UserFile::Status::Ok)
        return 0;
    replay::CountRecordLines(in);
    if (!in.Rewind())
        return 0;
    const replay::LogHeader parsed = replay::ReadLogHeader(in);
    fakes::RecordingWindowImp window;
    for (const ConfigParameter& setting : parsed.settings)
        window.settings.InsertOrReplace(setting);
    const replay::ReplayState& kind = parsed.state ? *parsed.state : replay::StartState();
    boost::shared_ptr<morvel_gui::State> state = kind.make(&window);
    if (!in.Rewind())
        return 0;
    std::string line;
    while (replay::ReadRecordLine(in, line)) {
        state->HandleLine(line.c_str());
        window.Clear();
    }
    return 0;
}
