#pragma once

#include "adapter/module/Place.h"
#include "platform/os/Socket.h"

#include <string>

namespace vantorix {

// Call it straight after the socket call that failed.
inline void LogLastSocketError(const Place& place)
{
    const int error = os::LastSocketError();
    place.Log(L_ERROR, "WSAGetLastError: " + std::to_string(error));
}

} // namespace vantorix
