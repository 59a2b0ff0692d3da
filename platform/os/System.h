#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace vantorix::os {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

struct LocalTime {
    int year;
    int month; // 1 to 12
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};

LocalTime CurrentLocalTime() noexcept;

// The ticks of the system's steady clock, as a host reads them itself: nanoseconds of CLOCK_MONOTONIC on Linux.
std::optional<std::int64_t> ReadPerformanceCounter() noexcept;

// The number by which the system's own tools know the calling thread.
std::uint32_t CurrentThreadId() noexcept;

// Lets the calling thread give way to the others, for the rest of its life.
void LowerThreadPriority() noexcept;

// Sends one message to the debugger; on Linux it becomes a line of standard error.
void WriteToDebugger(const char* message) noexcept;

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens or creates a text file that child processes do not inherit. Null on failure.
File OpenForAppending(const std::string& path) noexcept;

} // namespace vantorix::os
