// A record file as the replay viewer reads it: the header picks the state and carries the
// geometry, then every recorded line goes to that state.
#include "FuzzTarget.h"

#include "LogHeader.h"
#include "RecordLines.h"
#include "ReplayStates.h"
#include "fakes/RecordingWindowImp.h"
#include "state/RecordHeader.h"
#include "state/State.h"

#include <QBuffer>

NIMBO_FUZZ_TARGET(Record)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    std::vector<std::string> header;
    std::string line;
    while (int(header.size()) < record_header::kLineCount && replay::ReadRecordLine(in, line))
        header.push_back(line);
    const replay::LogHeader parsed = replay::ParseLogHeader(header);
    fakes::RecordingWindowImp window;
    for (const ConfigParameter& setting : parsed.settings)
        window.settings.InsertOrReplace(setting);
    const replay::ReplayState& kind = parsed.state ? *parsed.state : replay::StartState();
    boost::shared_ptr<morvel_gui::State> state = kind.make(&window);
    while (replay::ReadRecordLine(in, line)) {
        state->HandleLine(line.c_str());
        window.Clear();
    }
    return 0;
}
