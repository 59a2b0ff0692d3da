#include "tests/support/Usage.h"

#include <iterator>
#include <stdexcept>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace vantorix::test {
namespace {

std::int64_t Threads()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        throw std::runtime_error("Cannot list the process's threads");
    std::int64_t count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

// Wine reports no handles at all, so there they are counted one by one, up to a long run of values that are not in
// use: its handles lie close together.
std::int64_t Handles()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0)
        return count;
    constexpr std::uintptr_t kStep = 4, kGap = 4096 * kStep;
    std::uintptr_t last = 0;
    for (std::uintptr_t value = kStep; value <= last + kGap; value += kStep) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            last = value;
        }
    }
    return count;
}

// Every heap of the process, the C runtime's among them.
std::int64_t HeapBytes()
{
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
    std::int64_t bytes = 0;
    for (DWORD i = 0; i < count && i < std::size(heaps); ++i) {
        if (!HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

} // namespace

const bool kUsageStillWhileBusy = false;
// Seen in two 32-bit runs of 3000 sessions: one Event more after 1000 or 2000 of them, and two after 3000 in one.
const std::int64_t kHandlesMadeOnDemand = 4;

Usage CurrentUsage()
{
    return {Threads(), Handles(), HeapBytes()};
}

} // namespace vantorix::test
