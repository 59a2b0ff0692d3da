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

} // namespace vantorix::test
