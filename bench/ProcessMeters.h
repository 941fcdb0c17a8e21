#pragma once

// What the benchmarks that stream read off their own process.

// Resident memory of the process in kB.
double ResidentKb();
// CPU time of the whole process, every thread, in seconds.
double ProcessCpuSeconds();
// Of that, the time spent in the kernel on the process's behalf, in seconds.
double ProcessKernelSeconds();
