/*
 * Reads the process's own resident memory, CPU time and kernel time from Linux interfaces; each
 * returns 0 when its source cannot be read.
 */
#include "ProcessMeters.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

double ResidentKb()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // The second field of statm counts resident pages: 1000 pages of 4096 bytes give 4000 kB.
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ProcessKernelSeconds()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
}
