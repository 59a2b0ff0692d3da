#pragma once

#include "platform/os/Network.h"

namespace vantorix::rtsc {

// Keeps the network started, since a client or a lookup may outlive the object that asked for it. A start that fails
// shows in the first call that needs the network.
class NetworkUse {
public:
    NetworkUse() noexcept : m_started(os::StartNetwork()) {}
    NetworkUse(const NetworkUse&) = delete;
    NetworkUse& operator=(const NetworkUse&) = delete;

    ~NetworkUse()
    {
        if (m_started)
            os::StopNetwork();
    }

private:
    const bool m_started;
};

} // namespace vantorix::rtsc
