#include "platform/os/Network.h"

#include <winsock2.h>

namespace vantorix::os {

bool StartNetwork() noexcept
{
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void StopNetwork() noexcept
{
    WSACleanup();
}

} // namespace vantorix::os
