/*
 * Reads another process's figures from /proc. `read` takes the first and third counts of a
 * schedstat file, `allThreads` sums them over the entries of the task folder, and `mainThread`
 * reads the task whose id equals the pid. `statusKiB` scans the status file for a named line. A
 * file that cannot be read or parsed gives zeros, or -1.
 */
#include "proc_figures.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>

namespace screen {

namespace {

Scheduled read(const std::string& path) {
    Scheduled s;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        unsigned long long run = 0, wait = 0, slices = 0;
        // All three counts must parse. The wait time is read only to reach the slices, then
        // dropped.
        if (std::fscanf(file, "%llu %llu %llu", &run, &wait, &slices) == 3)
            s = {run, slices};
        std::fclose(file);
    }
    return s;
}

} // namespace

Scheduled allThreads(pid_t pid) {
    Scheduled sum;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            // Skips the "." and ".." entries.
            if (entry->d_name[0] == '.')
                continue;
            const Scheduled s = read(tasks + '/' + entry->d_name + "/schedstat");
            sum.cpuNs += s.cpuNs;
            sum.slices += s.slices;
        }
        closedir(dir);
    }
    return sum;
}

Scheduled mainThread(pid_t pid) {
    return read("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
}

long statusKiB(pid_t pid, const char* field) {
    long value = -1;
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char line[256];
        const size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, file)) {
            // The colon keeps a field from matching a longer name that starts with it. For
            // "VmHWM", the line "VmHWM:   5120 kB" yields 5120.
            if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
                std::sscanf(line + length + 1, "%ld", &value);
                break;
            }
        }
        std::fclose(file);
    }
    return value;
}

} // namespace screen
