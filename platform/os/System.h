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

// Opens a file for binary reading, without waiting for it; child processes do not inherit it. Null on failure and for
// a directory. The path is 8-bit text as a host's strings convert to: on Linux ISO 8859-1, for a name in UTF-8.
File OpenForReading(const std::string& path) noexcept;

// Nothing for what has no size of its own, such as a device or a pipe.
std::optional<std::uint64_t> SizeOf(std::FILE& file) noexcept;

} // namespace vantorix::os
