#include "tests/support/Usage.h"

#include <filesystem>
#include <malloc.h>

// A sanitizer brings an allocator of its own, and this function with it.
extern "C" [[gnu::weak, gnu::visibility("default")]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace vantorix::test {
namespace {

std::int64_t EntriesOf(const char* folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

std::size_t HeapBytes()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace

const bool kUsageStillWhileBusy = true;
const std::int64_t kHandlesMadeOnDemand = 0;

Usage CurrentUsage()
{
    return {EntriesOf("/proc/self/task"), EntriesOf("/proc/self/fd"), static_cast<std::int64_t>(HeapBytes())};
}

} // namespace vantorix::test
