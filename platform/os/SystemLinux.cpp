#include "platform/os/System.h"

#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vantorix::os {
namespace {

std::string Latin1ToUtf8(const std::string& text)
{
    std::string result;
    for (const unsigned char character : text) {
        if (character < 0x80)
            result += static_cast<char>(character);
        else
            result += {static_cast<char>(0xC0 | character >> 6), static_cast<char>(0x80 | (character & 0x3F))};
    }
    return result;
}

} // namespace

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

File OpenForReading(const std::string& path) noexcept
try {
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const int descriptor = open(Latin1ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    const bool isDirectory = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
    File file(isDirectory ? nullptr : fdopen(descriptor, "rb"));
    if (!file)
        close(descriptor);
    return file;
} catch (const std::bad_alloc&) {
    return nullptr;
}

std::optional<std::uint64_t> SizeOf(std::FILE& file) noexcept
{
    struct stat status {};
    if (fstat(fileno(&file), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace vantorix::os
