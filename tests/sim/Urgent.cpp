#include "sim/Urgent.h"

#include <pthread.h>
#include <sched.h>

namespace sim {

void MakeUrgent(std::thread& thread)
{
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    // Refused without the right to raise priority: the reader then runs as any other thread.
    pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &param);
}

} // namespace sim
