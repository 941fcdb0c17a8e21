#pragma once

#include <thread>

namespace sim {

// The simulators end a batch of records, or a command whose own bytes cannot end it, at the
// quiet gap after it, so their reader must wake as soon as bytes arrive, even on a machine
// busy with other work: give it real-time priority where the system allows it (a reader that
// blocks in poll() takes little), and leave it as it is where not.
void MakeUrgent(std::thread& thread);

} // namespace sim
