#include "platform/os/Random.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <limits>

namespace vantorix::os {

bool FillRandom(std::span<std::byte> bytes) noexcept
{
    while (!bytes.empty()) {
        const ULONG size = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), std::numeric_limits<ULONG>::max()));
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(bytes.data()), size,
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        bytes = bytes.subspan(size);
    }
    return true;
}

} // namespace vantorix::os
