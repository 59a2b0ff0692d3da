#include "platform/os/Network.h"

namespace vantorix::os {

bool StartNetwork() noexcept
{
    return true;
}

void StopNetwork() noexcept {}

} // namespace vantorix::os
