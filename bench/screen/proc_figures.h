#pragma once
// Figures of a running process read from /proc, from outside: CPU time and times on the CPU (wake-ups) of
// all its threads, and its memory.

#include <sys/types.h>

#include <cstdint>

namespace screen {

struct Scheduled {
    uint64_t cpuNs = 0;  // time on a CPU, nanoseconds
    uint64_t slices = 0; // times the thread was put on a CPU: each wake-up counts one
};

// The sum over the threads alive now (a thread that ended takes its figures with it).
Scheduled allThreads(pid_t pid);
// The main thread only: the one that handles input, timers and painting in the programs measured.
Scheduled mainThread(pid_t pid);

// A line of /proc/PID/status in KiB ("VmHWM", "VmRSS"); -1 when it cannot be read.
long statusKiB(pid_t pid, const char* field);

} // namespace screen
