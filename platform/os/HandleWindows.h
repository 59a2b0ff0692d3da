/*
 * Closes a Windows handle when its owner goes; a failed CreateEventW gives an empty Handle, for
 * which the closer is not called.
 */
#pragma once

#include <memory>
#include <windows.h>

namespace vantorix::os {

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

inline Handle CreateManualResetEvent() noexcept
{
    return Handle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

} // namespace vantorix::os
