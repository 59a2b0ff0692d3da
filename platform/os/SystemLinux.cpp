#include "platform/os/System.h"

#include <ctime>
#include <unistd.h>

namespace vantorix::os {

LocalTime CurrentLocalTime() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>(now.tv_nsec / 1'000'000)};
}

std::optional<std::int64_t> ReadPerformanceCounter() noexcept
{
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return std::nullopt;
    return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

std::uint32_t CurrentThreadId() noexcept
{
    return static_cast<std::uint32_t>(gettid());
}

// On Linux every thread has a nice value of its own.
void LowerThreadPriority() noexcept
{
    constexpr int kSteps = 2;
    [[maybe_unused]] const int value = nice(kSteps);
}

void WriteToDebugger(const char* message) noexcept
{
    std::fprintf(stderr, "%s\n", message);
}

File OpenForAppending(const std::string& path) noexcept
{
    return File(std::fopen(path.c_str(), "a+e"));
}

} // namespace vantorix::os
