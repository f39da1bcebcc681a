// How much of the machine a benchmark process holds (Linux): resident now, and at its peak.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace zentile::bench {

// Resident set now, in KiB (from /proc/self/statm); 0 when unknown.
inline long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak resident set so far, in KiB.
inline long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace zentile::bench
