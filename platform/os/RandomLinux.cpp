#include "platform/os/Random.h"

#include <cerrno>
#include <sys/random.h>

namespace vantorix::os {

// Without flags it waits until the kernel's pool has been seeded once after boot, and then never again.
bool FillRandom(std::span<std::byte> bytes) noexcept
{
    while (!bytes.empty()) {
        const ssize_t filled = getrandom(bytes.data(), bytes.size(), 0);
        if (filled < 0 && errno != EINTR)
            return false;
        if (filled > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(filled));
    }
    return true;
}

} // namespace vantorix::os
