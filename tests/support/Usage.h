#pragma once

#include <cstdint>

namespace vantorix::test {

// What this process holds at one moment.
struct Usage {
    std::int64_t threads = 0;
    std::int64_t descriptors = 0;
    std::int64_t heapBytes = 0; // Allocated and not yet freed, which unlike the resident size can shrink again.
};

Usage CurrentUsage();

// Whether the measure holds still while sessions are at work. Under Wine a mutex keeps an event from the first time
// that a thread had to wait for it, and the heap keeps some of what busy threads made it grow, so the count of handles
// rises and falls by up to about twenty and the heap by some KiB, with no growth over hundreds of outages.
extern const bool kUsageStillWhileBusy;

// How many handles may come to stay even once sessions are idle: a lock that lives as long as the process (the log's,
// the camera list's, the simulator's) gets its event the first time two threads meet at it, which may happen in any
// cycle of a long run. A session that leaks one handle per cycle goes far beyond this.
extern const std::int64_t kHandlesMadeOnDemand;

} // namespace vantorix::test
