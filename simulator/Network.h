#pragma once

#include "platform/os/Network.h"

#include <stdexcept>

namespace vantorix::simulator {

// Keeps the network started for as long as it lives.
struct Network {
    Network()
    {
        if (!os::StartNetwork())
            throw std::runtime_error("Cannot start the network");
    }

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    ~Network() { os::StopNetwork(); }
};

} // namespace vantorix::simulator
