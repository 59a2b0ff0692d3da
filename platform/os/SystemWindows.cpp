#include "platform/os/System.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace vantorix::os {
namespace {

File Open(const std::string& path, int flags, const char* mode) noexcept
{
    // Not every version of msvcrt.dll knows fopen's "N".
    const int descriptor = _open(path.c_str(), flags | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    File file(_fdopen(descriptor, mode));
    if (!file)
        _close(descriptor);
    return file;
}

} // namespace

LocalTime CurrentLocalTime() noexcept
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::optional<std::int64_t> ReadPerformanceCounter() noexcept
{
    LARGE_INTEGER ticks;
    if (!QueryPerformanceCounter(&ticks))
        return std::nullopt;
    return ticks.QuadPart;
}

std::uint32_t CurrentThreadId() noexcept
{
    return GetCurrentThreadId();
}

void LowerThreadPriority() noexcept
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}

void WriteToDebugger(const char* message) noexcept
{
    OutputDebugStringA(message);
}

File OpenForAppending(const std::string& path) noexcept
{
    return Open(path, _O_RDWR | _O_APPEND | _O_CREAT | _O_TEXT, "a+");
}

File OpenForReading(const std::string& path) noexcept
{
    return Open(path, _O_RDONLY | _O_BINARY, "rb");
}

std::optional<std::uint64_t> SizeOf(std::FILE& file) noexcept
{
    struct _stati64 status {};
    if (_fstati64(_fileno(&file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace vantorix::os
